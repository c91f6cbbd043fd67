/*
 * Paints number counters and text badges. CounterText() and PaintCounter() are free functions, so
 * a widget such as a tab can draw a counter without a child widget, while CounterBadge wraps them
 * in a widget that appears for positive counts. Badge is a separate pill with a text, coloured by
 * its kind. Both widgets let mouse events through to what lies beneath.
 */
#include "kit/ui/widgets/counter_badge.h"

#include <QFontMetricsF>
#include <algorithm>

#include "kit/ui/look/metrics.h"
#include "kit/ui/look/painting.h"

namespace kit::ui {

// Limits both ends: -3 gives "0", 99 gives "99" and 100 gives "99+".
QString CounterText(int count) {
  return count > 99 ? QStringLiteral("99+") : QString::number(std::max(0, count));
}

void PaintCounter(QPainter& painter, const QRectF& rect, int count, const Palette& palette,
                  double unit) {
  // The painter belongs to the caller, who gets back the same pen, brush, font and hints at
  // restore().
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QString text = CounterText(count);
  QFont font = LookFont(rect.height() * 0.6, true);
  const double text_width = QFontMetricsF(font).horizontalAdvance(text);
  QRectF disc = rect;
  // Text wider than 62% of the height stretches the disc by the excess, half on each side. At
  // height 20 the limit is 12.4, so a text 16 wide moves each side out by 1.8.
  if (text_width > rect.height() * 0.62) {
    const double grow = text_width - rect.height() * 0.62;
    disc.adjust(-grow / 2, 0, grow / 2, 0);
  }
  PaintSoftShadow(painter, disc, disc.height() / 2, 2 * unit, 1 * unit, palette.shadow);
  painter.setPen(QPen(QColor(255, 255, 255), std::max(1.0, 2 * unit)));
  painter.setBrush(palette.badge);
  painter.drawRoundedRect(disc, disc.height() / 2, disc.height() / 2);
  painter.setFont(font);
  painter.setPen(palette.badge_text);
  painter.drawText(disc, Qt::AlignCenter, text);
  painter.restore();
}

CounterBadge::CounterBadge(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
}

void CounterBadge::SetCount(int count) {
  count_ = count;
  // Zero and negative counts hide the badge. The geometry is refreshed too, because going from 9
  // to 10 changes the size hint.
  setVisible(count > 0);
  updateGeometry();
  update();
}

QSize CounterBadge::sizeHint() const {
  const double unit = UnitOf(this);
  const int side = static_cast<int>(30 * unit);
  // Two digits or more ask for half as much width again: a side of 30 gives 45 by 30.
  return {count_ > 9 ? side * 3 / 2 : side, side};
}

void CounterBadge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const double unit = UnitOf(this);
  // The counter starts as a centred square, 2 units clear of the edges on the shorter side;
  // PaintCounter() widens it when the text needs it.
  const double side = std::min<double>(height(), width()) - 4 * unit;
  const QRectF rect(QRectF(this->rect()).center() - QPointF(side / 2, side / 2),
                    QSizeF(side, side));
  PaintCounter(painter, rect, count_, PaletteOf(this), unit);
}

Badge::Badge(BadgeKind kind, const QString& text, QWidget* parent)
    : QWidget(parent), kind_(kind), text_(text) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Badge::SetText(const QString& text) {
  text_ = text;
  updateGeometry();
  update();
}

QSize Badge::sizeHint() const {
  const double unit = UnitOf(this);
  const QFontMetricsF metrics(LookFont(TextStyle::Caption, unit));
  return QSize(static_cast<int>(metrics.horizontalAdvance(text_) + 2 * kSpaceM * unit),
               static_cast<int>(28 * unit));
}

void Badge::paintEvent(QPaintEvent*) {
  const double unit = UnitOf(this);
  const Palette& palette = PaletteOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor colour = palette.accent;
  // Kinds other than Alert and Success keep the accent colour with this dark text.
  QColor text = QColor(0x2a, 0x1c, 0x00);
  if (kind_ == BadgeKind::Alert) {
    colour = palette.badge;
    text = palette.badge_text;
  } else if (kind_ == BadgeKind::Success) {
    colour = palette.green.face;
    text = palette.green.text;
  }
  const QRectF body = QRectF(rect()).adjusted(1, 1, -1, -1);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Shade(colour, -0.25));
  painter.drawRoundedRect(body, body.height() / 2, body.height() / 2);
  painter.setBrush(colour);
  // The face ends 2 units above the body's bottom, so the shaded body shows as a lip. The text is
  // centred on the face, not on the body.
  painter.drawRoundedRect(body.adjusted(0, 0, 0, -2 * unit), body.height() / 2, body.height() / 2);
  QFont font = LookFont(TextStyle::Caption, unit);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(text);
  painter.drawText(body.adjusted(0, 0, 0, -2 * unit), Qt::AlignCenter, text_);
}

}  // namespace kit::ui
