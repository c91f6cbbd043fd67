/*
 * Two small items for marking bones: a pill-shaped badge with text and a ring. Both draw around
 * their own origin, so setPos centres them on a point.
 */
#include "table/ui/overlay_items.h"

#include <QPainter>

#include "kit/ui/look/metrics.h"
#include "table/ui/table_motion.h"

namespace game::ui {

BadgeItem::BadgeItem(QString text, QColor fill, QColor ink, double size, QGraphicsItem* parent)
    : QGraphicsItem(parent), text_(std::move(text)), fill_(fill), ink_(ink), size_(size) {}

// A repaint is enough, as the bounds follow from the size alone; longer text does not widen the
// badge.
void BadgeItem::SetText(const QString& text) {
  text_ = text;
  update();
}

QRectF BadgeItem::boundingRect() const {
  return {-size_, -size_ * 0.7, 2 * size_, 1.4 * size_};
}

void BadgeItem::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) {
  p->setRenderHint(QPainter::Antialiasing);
  // The inset leaves room for the outer half of the outline, 0.06 of the size, which fits up to a
  // size of 33.
  const QRectF r = boundingRect().adjusted(2, 2, -2, -2);
  p->setPen(QPen(QColor(0, 0, 0, 150), size_ * 0.12));
  p->setBrush(fill_);
  p->drawRoundedRect(r, r.height() / 2, r.height() / 2);
  p->setPen(ink_);
  p->setFont(kit::ui::LookFont(size_ * 0.9, true));
  p->drawText(r, Qt::AlignCenter, text_);
}

// The ring reaches 1.15 cells plus half its 0.32 pen, 1.31 in total, so 1.4 covers it.
QRectF RingItem::boundingRect() const {
  return {-cell_ * 1.4, -cell_ * 1.4, cell_ * 2.8, cell_ * 2.8};
}

void RingItem::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) {
  p->setRenderHint(QPainter::Antialiasing);
  p->setBrush(QColor(0xff, 0xc8, 0x3d, 60));
  p->setPen(QPen(QColor(0x3a, 0x24, 0x00), cell_ * 0.32));
  p->drawEllipse(QPointF(), cell_ * 1.15, cell_ * 1.15);
  // The narrower gold line leaves a dark rim of 0.06 cells on either side.
  p->setPen(QPen(TableGold(), cell_ * 0.2));
  p->drawEllipse(QPointF(), cell_ * 1.15, cell_ * 1.15);
}

}  // namespace game::ui
