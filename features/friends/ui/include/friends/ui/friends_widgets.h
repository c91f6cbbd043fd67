#pragma once
// The friends screens' widgets. Main thread (the frame loop's).
//
// FriendRowWidget: one person: a square avatar, the name, the level and the status (a green
// mark "online", an amber one "playing", nothing offline), and on the right the one button
// group its type selects (accept and decline, remove, invite, or challenge).
// FriendColumnWidget: a scrolling column of rows that keeps removed rows hidden for reuse.
// FriendsWidget: the friends screen between the lobby's bars: the requests card on the left,
// the friends card on the right (with the edit button), each with its empty notice, and the
// back, add-friends and play-with-friends buttons along the bottom; a spinner while fetching.
// FriendsPopupWidget: the edit and the invite popups: a card with a title, a close button and
// a column of rows over a dimmed screen; a press on the dimmed part closes it too.

#include <QString>
#include <QWidget>
#include <vector>

#include "friends/views/friends_views.h"

namespace kit::ui {
class AvatarView;
class Card;
class CloseButton;
class GameButton;
class Spinner;
class TextLabel;
}  // namespace kit::ui

class QScrollArea;
class QVBoxLayout;

namespace friends::ui {

class FriendRowWidget final : public QWidget, public views::IFriendRowView {
 public:
  explicit FriendRowWidget(QWidget* parent = nullptr);

  void SetName(const std::string& name) override;
  void SetLevel(const std::string& text) override;
  void SetItemType(views::FriendItemType type) override;
  void SetAvatar(const std::string& url) override;
  void SetStatus(views::FriendRowStatus status) override;

  // Who the buttons report for; a null delegate reports nothing.
  void Bind(int id, views::IFriendRowDelegate* delegate);
  void SetTexts(const views::FriendRowTexts& texts);
  int Id() const { return id_; }
  views::FriendRowStatus Status() const { return status_; }
  // Whether the request's pair shows as a tick and a cross (tests).
  bool RequestIconsShown() const { return request_icons_; }
  // The shown group's buttons (tests).
  kit::ui::GameButton& AcceptButton() const { return *accept_; }
  kit::ui::GameButton& DeclineButton() const { return *decline_; }
  kit::ui::GameButton& RemoveButton() const { return *remove_; }
  kit::ui::GameButton& InviteButton() const { return *invite_; }
  kit::ui::GameButton& ChallengeButton() const { return *challenge_; }
  QString Name() const { return name_text_; }
  const kit::ui::TextLabel& NameLabel() const { return *name_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowStatusTextIfItFits();
  // The request's accept and decline as a tick and a cross without labels, or labelled.
  void ShowRequestIcons(bool icons);
  void Place();

  int id_ = 0;
  views::IFriendRowDelegate* delegate_ = nullptr;
  views::FriendRowStatus status_ = views::FriendRowStatus::Offline;
  views::FriendRowTexts texts_;
  bool request_icons_ = false;
  QString name_text_;
  kit::ui::AvatarView* avatar_;
  kit::ui::TextLabel* name_;
  kit::ui::TextLabel* level_;
  kit::ui::TextLabel* status_text_;
  kit::ui::GameButton* accept_;
  kit::ui::GameButton* decline_;
  kit::ui::GameButton* remove_;
  kit::ui::GameButton* invite_;
  kit::ui::GameButton* challenge_;
};

class FriendColumnWidget final : public QWidget, public views::IFriendRowsView {
 public:
  explicit FriendColumnWidget(QWidget* parent = nullptr);

  views::IFriendRowView& AddRow(int id, views::IFriendRowDelegate& delegate) override;
  void RemoveRow(views::IFriendRowView& row) override;
  void SetRowTexts(const views::FriendRowTexts& texts) override;

  // The rows shown, top to bottom (tests).
  std::vector<FriendRowWidget*> Rows() const { return shown_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QScrollArea* scroll_;
  QWidget* box_;
  QVBoxLayout* column_;
  views::FriendRowTexts texts_;
  std::vector<FriendRowWidget*> shown_;
  std::vector<FriendRowWidget*> spare_;
};

class FriendsWidget final : public QWidget, public views::IFriendsView {
 public:
  explicit FriendsWidget(QWidget* parent = nullptr);

  void SetDelegate(views::IFriendsViewDelegate* delegate) override { delegate_ = delegate; }
  void SetTexts(const views::FriendsTexts& texts) override;
  views::IFriendRowsView& Requests() override { return *requests_; }
  views::IFriendRowsView& Friends() override { return *friends_; }
  void ShowRequestsEmpty(bool show) override;
  void ShowFriendsEmpty(bool show) override;
  void ShowLoading(bool show) override;

  FriendColumnWidget& RequestsColumn() const { return *requests_; }
  FriendColumnWidget& FriendsColumn() const { return *friends_; }
  bool RequestsEmptyShown() const;
  bool FriendsEmptyShown() const;
  bool LoadingShown() const;
  kit::ui::GameButton& EditButton() const { return *edit_; }
  kit::ui::GameButton& AddButton() const { return *add_; }
  kit::ui::GameButton& BackButton() const { return *back_; }
  kit::ui::GameButton& PlayButton() const { return *play_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  views::IFriendsViewDelegate* delegate_ = nullptr;
  kit::ui::Card* requests_card_;
  kit::ui::Card* friends_card_;
  kit::ui::TextLabel* requests_title_;
  kit::ui::TextLabel* friends_title_;
  kit::ui::TextLabel* requests_empty_;
  kit::ui::TextLabel* friends_empty_;
  FriendColumnWidget* requests_;
  FriendColumnWidget* friends_;
  kit::ui::GameButton* edit_;
  kit::ui::GameButton* add_;
  kit::ui::GameButton* back_;
  kit::ui::GameButton* play_;
  kit::ui::Spinner* spinner_;
};

class FriendsPopupWidget final : public QWidget, public views::IFriendsPopupView {
 public:
  explicit FriendsPopupWidget(QWidget* parent = nullptr);

  void SetDelegate(views::IFriendsPopupViewDelegate* delegate) override { delegate_ = delegate; }
  void SetTexts(const views::FriendsPopupTexts& texts) override;
  views::IFriendRowsView& Rows() override { return *rows_; }
  void ShowEmpty(bool show) override;

  FriendColumnWidget& Column() const { return *rows_; }
  bool EmptyShown() const;
  kit::ui::CloseButton& Close() const { return *close_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  views::IFriendsPopupViewDelegate* delegate_ = nullptr;
  kit::ui::Card* card_;
  kit::ui::TextLabel* title_;
  kit::ui::TextLabel* empty_;
  kit::ui::CloseButton* close_;
  FriendColumnWidget* rows_;
};

}  // namespace friends::ui
