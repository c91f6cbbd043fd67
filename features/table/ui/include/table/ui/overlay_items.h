#pragma once
// The small painted marks over the table: a badge (a rounded pill with a bold number and an
// outline, so it reads on any cloth) and the ring round a playable half (a gold ring with a
// dark edge, so it shows by shape as well as by hue). Main thread.

#include <QColor>
#include <QGraphicsItem>
#include <QString>

namespace game::ui {

class BadgeItem final : public QGraphicsItem {
 public:
  BadgeItem(QString text, QColor fill, QColor ink, double size, QGraphicsItem* parent);
  void SetText(const QString& text);
  QRectF boundingRect() const override;
  void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;

 private:
  QString text_;
  QColor fill_, ink_;
  double size_;
};

class RingItem final : public QGraphicsItem {
 public:
  RingItem(double cell, QGraphicsItem* parent) : QGraphicsItem(parent), cell_(cell) {}
  QRectF boundingRect() const override;
  void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;

 private:
  double cell_;
};

}  // namespace game::ui
