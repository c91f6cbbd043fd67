/*
 * Runs the caller's painting into a shared scratch picture, then scales the edge pixels of each
 * row by the coverage of an antialiased rounded rectangle.
 */
#include "rounded_window.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace matchmaking::ui {

const QImage& RoundedWindow(QSizeF size, double radius, qreal ratio,
                            const std::function<void(QPainter&)>& paint) {
  static QImage scratch;
  static std::map<std::tuple<int, int, double, qreal>, QImage> masks;
  // At least one pixel each way, so an empty size still gives a valid picture to paint on.
  const QSize pixels(std::max(1, static_cast<int>(std::lround(size.width() * ratio))),
                     std::max(1, static_cast<int>(std::lround(size.height() * ratio))));
  if (scratch.size() != pixels || scratch.devicePixelRatio() != ratio) {
    scratch = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    scratch.setDevicePixelRatio(ratio);
  }
  // Clearing comes before the lookup, since it would leave the reference taken next dangling.
  if (masks.size() > 16) masks.clear();  // the intro's scaled seats each make one
  QImage& mask = masks[{pixels.width(), pixels.height(), radius, ratio}];
  if (mask.isNull()) {
    mask = QImage(pixels, QImage::Format_Alpha8);
    mask.setDevicePixelRatio(ratio);
    mask.fill(0);
    QPainter m(&mask);
    m.setRenderHint(QPainter::Antialiasing);
    m.setPen(Qt::NoPen);
    m.setBrush(Qt::white);
    m.drawRoundedRect(QRectF(QPointF(), size), radius, radius);
  }
  scratch.fill(Qt::transparent);
  {
    QPainter q(&scratch);
    q.setRenderHint(QPainter::Antialiasing);
    paint(q);
  }
  // Only the rounded ends of a row are cut; the mask covers the rest whole.
  const auto cut = [](QRgb& pixel, uint a) {
    // Rounded division by 255: 200 at coverage 128 gives 100. Colour channels shrink with alpha
    // because the pixels are premultiplied.
    const auto mul = [a](int v) {
      return static_cast<int>((static_cast<uint>(v) * a + 127) / 255);
    };
    pixel = qRgba(mul(qRed(pixel)), mul(qGreen(pixel)), mul(qBlue(pixel)), mul(qAlpha(pixel)));
  };
  for (int y = 0; y < pixels.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(scratch.scanLine(y));
    const uchar* cover = mask.constScanLine(y);
    int left = 0;
    for (; left < pixels.width() && cover[left] != 255; ++left) cut(row[left], cover[left]);
    // Stops short of `left`, so no pixel is cut twice; a row without full coverage is finished by
    // the first loop.
    for (int x = pixels.width() - 1; x > left && cover[x] != 255; --x) cut(row[x], cover[x]);
  }
  return scratch;
}

}  // namespace matchmaking::ui
