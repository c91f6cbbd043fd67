/*
 * Lays out a translucent bar with one white back button, scaled by the kit's unit. The button is
 * built once in the constructor and placed again on each resize.
 */
#include "lobby/ui/top_bar_search.h"

#include "kit/ui/look/metrics.h"
#include "kit/ui/widgets/game_button.h"

namespace lobby::ui {

TopBarSearch::TopBarSearch(const QString& back, QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  back_ = new kit::ui::GameButton(kit::ui::ButtonKind::White, back, this);
  back_->setObjectName("ButtonBack");
  back_->SetIconPath(":/lobby/back.svg");
}

QSize TopBarSearch::sizeHint() const {
  const double unit = kit::ui::UnitOf(this);
  return {static_cast<int>(1280 * unit), static_cast<int>(96 * unit)};
}

void TopBarSearch::resizeEvent(QResizeEvent*) {
  const double unit = kit::ui::UnitOf(this);
  // The same inset from the edge as the other bars' outer buttons.
  const int margin = static_cast<int>(28 * unit);
  const int h = static_cast<int>(kit::ui::kTouchMin * unit);
  // Half the spare height goes above the button to centre it. At a unit of 1.5 it starts 42 from
  // the left and is 255 wide.
  back_->setGeometry(margin, (height() - h) / 2, static_cast<int>(170 * unit), h);
}

}  // namespace lobby::ui
