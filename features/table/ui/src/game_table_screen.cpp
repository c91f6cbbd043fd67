#include "table/ui/game_table_screen.h"

#include <QGraphicsScene>
#include <algorithm>

#include "kit/ui/look/metrics.h"

namespace game::ui {

GameTableScreen::GameTableScreen(engine::TweenManager& tweens, Timing timing, QWidget* parent)
    : QWidget(parent), tweens_(tweens) {
  setObjectName("GameTableScreen");
  // The table view covers the screen whole: the scenes beneath (the lobby) are not drawn.
  setAttribute(Qt::WA_OpaquePaintEvent);
  table_ = new TableWidget(tweens, timing.table, this);
  table_->setObjectName("TableWidget");
  top_bar_ = new TopBarWidget(this);
  banner_ = new ConnectionBanner(tweens, timing.banner, this);
  chat_ = new ChatPanelWidget(this);
  for (std::size_t seat = 0; seat < bubbles_.size(); ++seat) {
    bubbles_[seat] = std::make_unique<BubbleItem>(tweens, timing.bubble, true);
    table_->scene()->addItem(bubbles_[seat].get());
  }
  reveal_ = std::make_unique<RevealRowsItem>(*table_, tweens, timing.reveal);
  table_->scene()->addItem(reveal_.get());
  resize(1280, 720);
}

GameTableScreen::~GameTableScreen() {
  // The reveal's bones belong to the table's pool: they go back before the rows go.
  reveal_->StopAnimation();
  table_->scene()->removeItem(reveal_.get());
  reveal_.reset();
  for (auto& bubble : bubbles_) {
    table_->scene()->removeItem(bubble.get());
    bubble.reset();
  }
}

void GameTableScreen::SetTheme(kit::ui::Theme theme) {
  kit::ui::SetLookTheme(*this, theme);
  table_->SetTheme(theme);
}

void GameTableScreen::SetCount(int count) {
  players_ = std::clamp(count + 1, 2, 4);
  table_->SetPlayerCount(players_);
  PlaceSeatPieces();
}

void GameTableScreen::resizeEvent(QResizeEvent*) {
  table_->setGeometry(rect());
  top_bar_->setGeometry(0, 0, width(), top_bar_->BarHeight());
  banner_->Place(top_bar_->BarHeight());
  chat_->setGeometry(rect());
  PlaceSeatPieces();
}

void GameTableScreen::PlaceSeatPieces() {
  const double u = kit::ui::UnitFor(width(), height());
  const double w = width(), h = height();
  // Bubbles over their panel (the score anchor is inside the panel's card); a seat in the
  // upper half speaks downwards, under its panel, so the bubble stays on the screen.
  for (int seat = 0; seat < 4; ++seat) {
    BubbleItem& bubble = *bubbles_[static_cast<std::size_t>(seat)];
    const views::TablePoint anchor = table_->Panel(seat).ScoreAnchor();
    const QPointF centre(anchor.x + 20 * u, anchor.y - 12 * u);
    const bool upper = centre.y() < h * 0.3;
    bubble.setVisible(seat < players_);
    bubble.SetTailDown(!upper);
    bubble.Place(upper ? centre + QPointF(0, 36 * u) : centre - QPointF(0, 36 * u), u);
  }
  // The reveal rows: the local one above the hand, the others inside their pile.
  reveal_->SetRowPlace(0, {w / 2, h - 190 * u}, false, u);
  if (players_ == 2) {
    reveal_->SetRowPlace(1, {w / 2, 130 * u}, false, u);
  } else {
    reveal_->SetRowPlace(1, {140 * u, h * 0.42}, true, u);
    reveal_->SetRowPlace(2, {w / 2, 130 * u}, false, u);
    reveal_->SetRowPlace(3, {w - 140 * u, h * 0.42}, true, u);
  }
}

}  // namespace game::ui
