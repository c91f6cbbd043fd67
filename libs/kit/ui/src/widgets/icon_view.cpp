/*
 * Shows one SVG as a centred square sized in look units and lets mouse events through. The image
 * is loaded again at each paint, and one that fails to load draws nothing.
 */
#include "kit/ui/widgets/icon_view.h"

#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>

#include "kit/ui/look/metrics.h"

namespace kit::ui {

IconView::IconView(const QString& svg, double size_units, QWidget* parent)
    : QWidget(parent), svg_(svg), size_units_(size_units) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IconView::SetPath(const QString& svg) {
  svg_ = svg;
  update();
}

QSize IconView::sizeHint() const {
  const int side = static_cast<int>(size_units_ * UnitOf(this));
  return {side, side};
}

void IconView::paintEvent(QPaintEvent*) {
  QSvgRenderer renderer(svg_);
  if (!renderer.isValid()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double side = std::min(width(), height());
  // In a 40 by 24 widget the icon is 24 wide and starts at x 8, y 0.
  renderer.render(&painter, QRectF((width() - side) / 2, (height() - side) / 2, side, side));
}

}  // namespace kit::ui
