#pragma once
// The two tournament popups over the dimmed screen. The leaderboard: a card with the title, a
// close button and a scrolling list of rows (a medal for the first three places, the avatar,
// the name and the score, each row's colour by place). The end popup: the tournament's name,
// a podium of the three winners (gold in the middle), the player's rank, score and prizes, and
// the claim button; the close button takes presses only while the claim button is idle. Rows
// come from a pool. Main thread (the frame loop's).

#include <QWidget>
#include <array>
#include <vector>

#include "engine/tween/tween_manager.h"
#include "tournaments/views/tournament_popups_view.h"

class QScrollArea;

namespace kit::ui {
class AvatarView;
class Card;
class CloseButton;
class RequestButton;
class TextLabel;
class ToggleSwitch;
}  // namespace kit::ui

namespace tournaments::ui {

class RewardsBlockWidget;

class LeaderboardRowWidget final : public QWidget {
 public:
  explicit LeaderboardRowWidget(QWidget* parent = nullptr);
  void SetRow(const views::LeaderboardRow& row);
  const views::LeaderboardRow& Row() const { return row_; }
  bool MedalShown() const { return row_.place_index < 3; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  views::LeaderboardRow row_;
  kit::ui::AvatarView* avatar_;
};

class TournamentLeaderboardWidget final : public QWidget, public views::ITournamentLeaderboardView {
 public:
  explicit TournamentLeaderboardWidget(QWidget* parent = nullptr);
  ~TournamentLeaderboardWidget() override;

  void SetDelegate(views::ILeaderboardDelegate* delegate) override { delegate_ = delegate; }
  void SetTitle(const std::string& title) override;
  void AddItem(const views::LeaderboardRow& row) override;
  void ClearItems() override;

  const std::vector<LeaderboardRowWidget*>& Rows() const { return rows_; }
  kit::ui::CloseButton* BackButton() const { return back_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Relayout();

  views::ILeaderboardDelegate* delegate_ = nullptr;
  kit::ui::Card* card_;
  kit::ui::TextLabel* title_;
  kit::ui::CloseButton* back_;
  QScrollArea* scroll_;
  QWidget* content_;
  std::vector<LeaderboardRowWidget*> rows_;
  std::vector<LeaderboardRowWidget*> pool_;
};

class PodiumPlaceWidget final : public QWidget {
 public:
  PodiumPlaceWidget(int place_index, QWidget* parent = nullptr);
  void SetSlot(const views::LeaderSlot& slot);
  const views::LeaderSlot& Slot() const { return slot_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  int place_index_;
  views::LeaderSlot slot_;
  kit::ui::AvatarView* avatar_;
  QWidget* medal_;
};

class TournamentEndPopupWidget final : public QWidget, public views::ITournamentEndPopupView {
 public:
  // The tween manager outlives the widget.
  explicit TournamentEndPopupWidget(engine::TweenManager& tweens, QWidget* parent = nullptr);
  ~TournamentEndPopupWidget() override;

  void SetDelegate(views::IEndPopupDelegate* delegate) override { delegate_ = delegate; }
  void SetTexts(const views::EndPopupTexts& texts) override;
  void SetTournamentName(const std::string& name) override;
  void SetLeaders(const std::array<views::LeaderSlot, 3>& leaders) override;
  void SetMyRankAndRewards(const views::RankRewards& mine) override;
  void SetClaimRequesting(bool requesting) override;
  void SetSwitcherActive(bool active) override;

  const std::array<PodiumPlaceWidget*, 3>& Podium() const { return podium_; }
  RewardsBlockWidget* MyRewards() const { return mine_; }
  kit::ui::RequestButton* ClaimButton() const { return claim_; }
  kit::ui::CloseButton* BackButton() const { return back_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Relayout();

  views::IEndPopupDelegate* delegate_ = nullptr;
  kit::ui::Card* card_;
  kit::ui::TextLabel* title_;
  kit::ui::TextLabel* name_;
  kit::ui::TextLabel* result_heading_;
  kit::ui::CloseButton* back_;
  std::array<PodiumPlaceWidget*, 3> podium_{};
  RewardsBlockWidget* mine_;
  kit::ui::RequestButton* claim_;
  kit::ui::ToggleSwitch* share_;
};

}  // namespace tournaments::ui
