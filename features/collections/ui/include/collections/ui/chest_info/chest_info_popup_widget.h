#pragma once
// The chest-info popup: a dimmed screen with a card in its middle that shows the chest's title
// and picture, then its rewards, its guaranteed items and the chances of its drops, each under
// its heading (an empty section is left out); the close button on the card's corner and a tap
// beside the card go back. Main thread.

#include <QWidget>

#include "collections/views/chest_info/chest_info_popup_view.h"

namespace kit::ui {
class Card;
class CloseButton;
}  // namespace kit::ui

namespace collections::ui {

inline constexpr const char* kChestInfoBackName = "ChestInfoBack";

class ChestInfoPopupWidget final : public QWidget, public views::IChestInfoPopupView {
 public:
  explicit ChestInfoPopupWidget(QWidget* parent = nullptr);

  void SetDelegate(views::IChestInfoPopupViewDelegate* delegate) override { delegate_ = delegate; }
  void Show(const views::ChestInfoPopupViewData& data) override;
  const views::ChestInfoPopupViewData& Data() const { return data_; }
  kit::ui::Card& Sheet() const { return *card_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  class Content;
  void Layout();
  void Back();

  views::IChestInfoPopupViewDelegate* delegate_ = nullptr;
  views::ChestInfoPopupViewData data_;
  kit::ui::Card* card_;
  Content* content_;
  kit::ui::CloseButton* close_;
};

}  // namespace collections::ui
