/*
 * Paints a raised button with a chevron pointing to its side, sized from the touch minimum in look
 * units. Painting reads the pressed and enabled state from QPushButton, which still handles the
 * clicking, so the class stores nothing but its side.
 */
#include "kit/ui/carousel/arrow_button.h"

#include <QPainter>
#include <QPainterPath>

#include "kit/ui/look/metrics.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"

namespace kit::ui {

ArrowButton::ArrowButton(Side side, QWidget* parent) : QPushButton(parent), side_(side) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
}

QSize ArrowButton::sizeHint() const {
  const int side = static_cast<int>(kTouchMin * UnitOf(this));
  return {side, side};
}

void ArrowButton::paintEvent(QPaintEvent*) {
  const double u = UnitOf(this);
  const Palette& palette = PaletteOf(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double side = std::min(width(), height());
  const QRectF square((width() - side) / 2, (height() - side) / 2, side, side);
  const QRectF face = PaintRaisedFace(p, square.adjusted(2 * u, 2 * u, -2 * u, -2 * u), side / 2,
                                      4 * u, palette.white, isDown());
  // Set after the face is painted, so a disabled button fades its chevron and not its face.
  if (!isEnabled()) p.setOpacity(0.4);
  // The chevron: two strokes meeting at the side it points to.
  const double reach = face.width() * 0.16;
  const QPointF c = face.center();
  // The sign turns the chevron: its arms start at c.x - tip and meet at c.x + tip. A face 100 wide
  // gives a reach of 16 and a tip of 11.2 to either side.
  const double tip = side_ == Side::Left ? -reach * 0.7 : reach * 0.7;
  QPainterPath chevron;
  chevron.moveTo(c.x() - tip, c.y() - reach * 1.3);
  chevron.lineTo(c.x() + tip, c.y());
  chevron.lineTo(c.x() - tip, c.y() + reach * 1.3);
  QPen pen(palette.white.text, 5 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawPath(chevron);
}

}  // namespace kit::ui
