// A soft shadow asked for again comes from the kit's cache of pictures: it must look like the
// drawn one wherever it lands (whole and fractional positions, pixel ratios 1 and 1.5), and a
// scaled painter still draws it.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <string>

#include "kit/ui/look/painting.h"
#include "kit/ui/testing/view_harness.h"

namespace kit::ui {
namespace {

QImage Shadowed(qreal ratio, QPointF at, double scale = 1) {
  QImage image(QSize(240, 160) * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(scale, scale);
  PaintSoftShadow(p, QRectF(at, QSizeF(120, 60)), 18, 10, 5, QColor(0, 0, 0, 120));
  return image;
}

int LargestDifference(const QImage& a, const QImage& b) {
  int largest = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qAlpha(p) - qAlpha(q))});
    }
  }
  return largest;
}

TEST(SoftShadow, TheCachedPictureLooksLikeTheDrawnOne) {
  testing::EnsureApplication();
  for (qreal ratio : {1.0, 1.5}) {
    for (QPointF at : {QPointF(40, 30), QPointF(40.4, 30.6)}) {
      SCOPED_TRACE("ratio " + std::to_string(ratio) + " at " + std::to_string(at.x()));
      const QImage drawn = Shadowed(ratio, at);  // the first time: drawn
      QImage cached;
      for (int i = 0; i < 2; ++i) cached = Shadowed(ratio, at);  // then from the cache
      // Half a pixel of shift at most, on a shadow that fades over ten.
      EXPECT_LE(LargestDifference(drawn, cached), 24);
      EXPECT_LT(qRed(cached.pixel(QPoint(100, 60) * ratio)), 255) << "no shadow under the shape";
    }
  }
  // Under a scaled painter the shadow scales with the shape.
  const QImage scaled = Shadowed(1.0, QPointF(20, 15), 2.0);
  EXPECT_LT(qRed(scaled.pixel(150, 90)), 255);
}

}  // namespace
}  // namespace kit::ui
