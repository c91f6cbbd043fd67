/*
 * Draws a ring of eight dots whose rotation is set from outside through SetAngle(); there is no
 * timer here.
 */
#include "kit/ui/widgets/spinner.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "kit/ui/look/metrics.h"

namespace kit::ui {

Spinner::Spinner(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Spinner::SetAngle(double degrees) {
  angle_ = degrees;
  update();
}

void Spinner::SetColour(const QColor& colour) {
  colour_ = colour;
  update();
}

QSize Spinner::sizeHint() const {
  const int side = static_cast<int>(36 * UnitOf(this));
  return {side, side};
}

void Spinner::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double side = std::min(width(), height());
  painter.translate(QRectF(rect()).center());
  // The loader turns clockwise; its angle runs 0 to -360 with y up, so draw it mirrored.
  painter.rotate(-angle_);
  painter.setPen(Qt::NoPen);
  constexpr int kDots = 8;
  for (int i = 0; i < kDots; ++i) {
    QColor c = colour_;
    // Dots grow and become more solid along the ring, which shows the direction of travel: the
    // first has alpha 0.25 and a radius of 7% of the side, the last alpha 1 and 12%.
    c.setAlphaF(0.25 + 0.75 * i / (kDots - 1));
    painter.setBrush(c);
    const double a = 2 * M_PI * i / kDots;
    // The ring radius of 36% plus the largest dot of 12% makes 48%, just within half the side.
    const double r = side * 0.36;
    const double dot = side * (0.07 + 0.05 * i / (kDots - 1));
    painter.drawEllipse(QPointF(std::cos(a) * r, std::sin(a) * r), dot, dot);
  }
}

}  // namespace kit::ui
