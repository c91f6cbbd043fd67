#pragma once
// Counters and badges: the red disc with a number that marks news on a button or tab, and the
// rounded tag with a short word ("NEW", "VIP", "x2"). Main thread.

#include <QColor>
#include <QPainter>
#include <QWidget>

#include "kit/ui/look/palette.h"

namespace kit::ui {

// The number a counter shows: the count, or "99+" above 99.
QString CounterText(int count);
// Draws a counter into `rect` (a disc, widened to a pill for long numbers).
void PaintCounter(QPainter& painter, const QRectF& rect, int count, const Palette& palette,
                  double unit);

// A counter as a widget of its own; hidden while the count is 0 or less.
class CounterBadge : public QWidget {
 public:
  explicit CounterBadge(QWidget* parent = nullptr);
  void SetCount(int count);
  int Count() const { return count_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int count_ = 0;
};

enum class BadgeKind { Accent, Alert, Success };

class Badge : public QWidget {
 public:
  Badge(BadgeKind kind, const QString& text, QWidget* parent = nullptr);
  void SetText(const QString& text);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  BadgeKind kind_;
  QString text_;
};

}  // namespace kit::ui
