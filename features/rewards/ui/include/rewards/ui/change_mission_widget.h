#pragma once
// The change-mission popup: a card over the dimmed missions screen with the title, the
// question, the close button and the confirm button (the coin before the price, or the advert
// icon after its text). A press on the dimmed area closes it too. Main thread.

#include <QString>
#include <QWidget>

#include "rewards/views/missions/change_mission_view.h"

namespace kit::ui {
class Card;
class CloseButton;
class GameButton;
class IconView;
class TextLabel;
}  // namespace kit::ui

namespace rewards::ui {

inline constexpr const char* kConfirmChangeName = "ConfirmChange";
inline constexpr const char* kCloseChangeName = "CloseChange";

class ChangeMissionWidget final : public QWidget, public views::IChangeMissionView {
 public:
  explicit ChangeMissionWidget(QWidget* parent = nullptr);

  void SetDelegate(views::IChangeMissionViewDelegate* delegate) override { delegate_ = delegate; }
  void SetTexts(const views::ChangeMissionTexts& texts) override;
  void SetupConfirmButton(const views::ConfirmButtonData& data) override;

  // Tests and screenshots.
  kit::ui::GameButton& ConfirmButton() const { return *confirm_; }
  QWidget& CloseButton() const;
  QString Caption() const;
  // Whether the currency icon stands left of the caption, as laid out.
  bool IconFirst() const;
  QString IconPath() const { return icon_path_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Layout();

  views::IChangeMissionViewDelegate* delegate_ = nullptr;
  bool icon_first_ = false;
  QString icon_path_;
  kit::ui::Card* card_;
  kit::ui::TextLabel* title_;
  kit::ui::TextLabel* message_;
  kit::ui::CloseButton* close_;
  kit::ui::GameButton* confirm_;
  kit::ui::TextLabel* caption_;
  kit::ui::IconView* icon_;
};

}  // namespace rewards::ui
