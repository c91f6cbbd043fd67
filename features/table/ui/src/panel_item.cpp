/*
 * Draws a player's card with avatar, name and score, and the turn timer on a child item above it.
 * The card is cached as a pixmap, so setters that change its look call update(). The timer avoids
 * that: ShowTimer compares the new face with the last one and repaints only the panel's part of
 * each view, leaving the cached card as it is. Setting and counting the score share one tween id,
 * so one replaces the other.
 */
#include "table/ui/panel_item.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <cmath>

#include "kit/ui/look/metrics.h"
#include "kit/ui/look/palette.h"
#include "table/ui/table_motion.h"

namespace game::ui {

// Uncached, so it is painted afresh over the cached card. It is the panel's child, which lets Qt
// delete it and keeps the reference valid.
class PanelTimerItem final : public QGraphicsItem {
 public:
  explicit PanelTimerItem(PanelItem& panel) : QGraphicsItem(&panel), panel_(panel) {}
  // Lets the panel announce a change of the child's bounds, as prepareGeometryChange is protected
  // in QGraphicsItem.
  void Resize() { prepareGeometryChange(); }
  QRectF boundingRect() const override { return panel_.boundingRect(); }
  void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget* widget) override {
    panel_.PaintTimer(p, widget);
  }

 private:
  PanelItem& panel_;
};

PanelItem::PanelItem(engine::TweenManager& tweens, QGraphicsItem* parent)
    : QGraphicsItem(parent), tweens_(tweens), timer_item_(new PanelTimerItem(*this)) {
  setCacheMode(QGraphicsItem::DeviceCoordinateCache);
}

// Both items announce the change before the unit does change, because their bounds derive from it
// and the scene must still see the old ones.
void PanelItem::SetUnit(double unit) {
  prepareGeometryChange();
  timer_item_->Resize();
  unit_ = unit;
}

// Larger than the 208 x 60 card: the bottom edge at 46 units takes in the timer's bar, which ends
// at 42.
QRectF PanelItem::boundingRect() const {
  return {-110 * unit_, -34 * unit_, 220 * unit_, 80 * unit_};
}

void PanelItem::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget* widget) {
  const auto& palette = kit::ui::PaletteOf(widget);
  p->setRenderHint(QPainter::Antialiasing);
  const double u = unit_;
  const QRectF card(-104 * u, -30 * u, 208 * u, 60 * u);
  p->setPen(active_ ? QPen(TableGold(), 4 * u) : QPen(palette.outline, 1.5 * u));
  p->setBrush(palette.surface);
  p->drawRoundedRect(card, 16 * u, 16 * u);
  // Avatar: the kit's (the picture, else initials on a colour), or the state's sign.
  const QRectF avatar(-98 * u, -24 * u, 48 * u, 48 * u);
  if (state_ == views::AvatarState::Picture) {
    avatar_.Paint(*p, avatar, palette.outline, 0);
  } else {
    p->setPen(Qt::NoPen);
    p->setBrush(QColor(0x88, 0x88, 0x90));
    p->drawEllipse(avatar);
    p->setPen(Qt::white);
    p->setFont(kit::ui::LookFont(20 * u, true));
    p->drawText(
        avatar, Qt::AlignCenter,
        state_ == views::AvatarState::Disconnected ? QStringLiteral("…") : QStringLiteral("×"));
  }
  p->setPen(palette.text);
  p->setFont(kit::ui::LookFont(17 * u, true));
  // The name is cut at 96 units, though its box is wider: it ends at -42 + 96 = 54, short of the
  // timer's disc, which starts at 76 - 18 = 58.
  p->drawText(QRectF(-42 * u, -26 * u, 140 * u, 24 * u), Qt::AlignLeft | Qt::AlignVCenter,
              p->fontMetrics().elidedText(name_, Qt::ElideRight, static_cast<int>(96 * u)));
  // A factor of 100 leaves the accent as it is under light text; with dark text, 135 darkens it.
  p->setPen(palette.accent.darker(palette.text.lightness() > 128 ? 100 : 135));
  p->setFont(kit::ui::LookFont(22 * u, true));
  p->drawText(QRectF(-42 * u, -2 * u, 80 * u, 28 * u), Qt::AlignLeft | Qt::AlignVCenter,
              QString::number(shown_score_));
}

void PanelItem::PaintTimer(QPainter* p, QWidget* widget) const {
  if (!timer_.visible) return;
  const auto& palette = kit::ui::PaletteOf(widget);
  p->setRenderHint(QPainter::Antialiasing);
  const double u = unit_;
  // The number, and the bar under the card that empties as the turn runs out.
  const QColor bar = timer_.warning ? QColor(0xe5, 0x48, 0x3c) : QColor(0x3c, 0xb3, 0x71);
  p->setPen(Qt::NoPen);
  p->setBrush(bar);
  p->drawEllipse(QPointF(76 * u, 8 * u), 18 * u, 18 * u);
  p->setPen(Qt::white);
  p->setFont(kit::ui::LookFont(18 * u, true));
  p->drawText(QRectF(58 * u, -10 * u, 36 * u, 36 * u), Qt::AlignCenter,
              QString::number(timer_.seconds));
  p->setPen(Qt::NoPen);
  p->setBrush(palette.surface_sunken);
  p->drawRoundedRect(QRectF(-100 * u, 34 * u, 200 * u, 8 * u), 4 * u, 4 * u);
  p->setBrush(bar);
  // The left end is fixed, so the bar empties from the right: a fraction of 0.25 leaves 50 of the
  // 200 units.
  p->drawRoundedRect(QRectF(-100 * u, 34 * u, 200 * u * timer_.fraction, 8 * u), 4 * u, 4 * u);
}

void PanelItem::SetUsername(const std::string& name) {
  name_ = QString::fromStdString(name);
  // The avatar needs the name as well, for the initials it shows without a picture.
  avatar_.SetName(name_);
  update();
}

void PanelItem::SetAvatar(const std::string& url) {
  avatar_.Load(url);
  update();
}

void PanelItem::SetAvatarState(views::AvatarState state) {
  state_ = state;
  update();
}

void PanelItem::SetActive(bool active) {
  active_ = active;
  setScale(active ? 1.06 : 1.0);
  update();
}

void PanelItem::SetScore(int score) {
  // A count still running would overwrite the score set here.
  tweens_.Kill(engine::TweenId::ForObject(this));
  shown_score_ = score;
  update();
}

// Counts on from the number now shown, so a new target during a count does not jump back. Each
// step repaints the card.
void PanelItem::CountScoreTo(int target, float delay, float duration) {
  tweens_.Kill(engine::TweenId::ForObject(this));
  tweens_
      .To([this] { return shown_score_; },
          [this](int v) {
            shown_score_ = v;
            update();
          },
          target, engine::Seconds(duration))
      .SetDelay(engine::Seconds(delay))
      .SetId(engine::TweenId::ForObject(this));
}

// Tells whether a repaint would show anything new. With 400 steps, going from 0.500 to 0.501 stays
// on step 200, while 0.502 rounds to 201. Two hidden faces count as equal whatever else differs.
bool TimerLooksDifferent(const views::TimerFace& shown, const views::TimerFace& next,
                         double bar_steps) {
  if (shown.visible != next.visible) return true;
  if (!next.visible) return false;
  return shown.seconds != next.seconds || shown.warning != next.warning ||
         std::lround(shown.fraction * bar_steps) != std::lround(next.fraction * bar_steps);
}

void PanelItem::ShowTimer(const views::TimerFace& face) {
  // Half-pixel steps of the bar's 200 units: fine enough for a pixel ratio up to 2.
  const bool changed = TimerLooksDifferent(timer_, face, 400 * unit_);
  // Stored even when nothing visible changed. Since both fractions are rounded, small changes
  // cannot add up unnoticed: the call that crosses a step reports it.
  timer_ = face;
  if (changed) RepaintOwnArea();
}

void PanelItem::RepaintOwnArea() {
  // The view repaints whole for any item update (its partial updates left lines behind moving
  // bones); the timer changes only this panel, so only the panel's area of each view repaints.
  if (scene() == nullptr || !isVisible()) return;
  const QRectF area = sceneBoundingRect();
  for (QGraphicsView* view : scene()->views()) {
    // Goes to the viewport, not to the item's update(), which would discard the cached card. The 2
    // pixels on each side allow for rounding and smoothed edges.
    view->viewport()->update(view->mapFromScene(area).boundingRect().adjusted(-2, -2, 2, 2));
  }
}

// In scene coordinates, 20 units left of the panel's origin and 12 below; the enlargement of an
// active panel is not applied to this offset.
views::TablePoint PanelItem::ScoreAnchor() const {
  const QPointF at = scenePos() + QPointF(-20 * unit_, 12 * unit_);
  return {static_cast<float>(at.x()), static_cast<float>(at.y())};
}

}  // namespace game::ui
