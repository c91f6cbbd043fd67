/*
 * Draws a gold star with a "+N" on it, which pops up at its centre point, then flies to a target
 * while shrinking away. The item stays in the scene and is hidden between runs, so one star serves
 * repeated increments.
 */
#include "table/ui/star_item.h"

#include <QPainter>
#include <cmath>

#include "kit/ui/look/metrics.h"
#include "table/ui/table_motion.h"

namespace game::ui {

StarItem::StarItem(engine::TweenManager& tweens, QGraphicsItem* parent)
    : QGraphicsItem(parent), tweens_(tweens) {
  setVisible(false);
  setZValue(100);
}

void StarItem::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) {
  p->setRenderHint(QPainter::Antialiasing);
  QPolygonF star;
  for (int i = 0; i < 10; ++i) {
    const double r = i % 2 == 0 ? 36 : 16;
    // Ten corners, 36 degrees apart, alternate between radius 36 and 16. Starting at -90 degrees
    // puts the first tip straight up, since y grows downwards.
    const double a = M_PI / 5 * i - M_PI / 2;
    star << QPointF(r * std::cos(a), r * std::sin(a));
  }
  p->setPen(QPen(QColor(0x7a, 0x4a, 0x00), 3));
  p->setBrush(TableGold());
  p->drawPolygon(star);
  p->setPen(QColor(0x3a, 0x24, 0x00));
  p->setFont(kit::ui::LookFont(20, true));
  p->drawText(boundingRect(), Qt::AlignCenter, QStringLiteral("+%1").arg(text_));
}

float StarItem::AnimateIncrement(int increment, views::TablePoint to) {
  text_ = increment;
  // A new increment cancels the flight in progress, and the lines below put the star back at its
  // start, invisible through its zero scale.
  tweens_.Kill(engine::TweenId::ForObject(this));
  setPos(centre_);
  setVisible(true);
  setScale(0);
  const QPointF from = centre_;
  const QPointF end(to.x, to.y);
  auto seq = tweens_.CreateSequence();
  seq.Append(tweens_.To([this] { return scale(); }, [this](double s) { setScale(s); }, 1.0,
                        engine::Seconds(0.5)));
  seq.Append(tweens_.To([] { return 0.0; },
                        [this, from, end](double t) {
                          setPos(from + (end - from) * t);
                          setScale(1 - t);
                        },
                        1.0, engine::Seconds(0.5)));
  seq.AppendCallback([this] { setVisible(false); });
  seq.SetId(engine::TweenId::ForObject(this));
  // The length in seconds of the two half-second steps above; it has to change with them.
  return 1.0f;
}

}  // namespace game::ui
