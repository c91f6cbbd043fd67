#pragma once
// A window's lasting picture of one widget, painted region by region: every repaint the
// widget asks for is drawn into one image at the screen's pixel ratio, inside the asked region
// only, as a backing store does. Compared with a fresh render at the end, anything left over
// is a stale line, a smear or a ghost.

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

#include "kit/ui/testing/view_harness.h"

namespace kit::ui::testing {

class ScreenBuffer final : public QObject {
 public:
  ScreenBuffer(QWidget& widget, const ScreenSize& size)
      : widget_(widget), image_(size.device, QImage::Format_ARGB32_Premultiplied) {
    image_.setDevicePixelRatio(size.ratio);
    image_.fill(Qt::black);
    Paint(QRegion(widget_.rect()));
    widget_.installEventFilter(this);
  }
  ~ScreenBuffer() override { widget_.removeEventFilter(this); }

  // Lets the widget post its repaints and paints what they ask for.
  void Flush() {
    for (int pass = 0; pass < 2; ++pass) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
    }
    if (pending_.isEmpty()) return;
    const QRegion region = pending_;
    pending_ = QRegion();
    Paint(region);
  }
  QImage Image() const {
    QImage copy = image_;
    copy.setDevicePixelRatio(1.0);
    return copy.convertToFormat(QImage::Format_ARGB32);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painting_) {
      pending_ += static_cast<QPaintEvent*>(event)->region();
    }
    return false;
  }

 private:
  void Paint(const QRegion& region) {
    painting_ = true;
    widget_.render(&image_, region.boundingRect().topLeft(), region, QWidget::DrawChildren);
    painting_ = false;
  }

  QWidget& widget_;
  QImage image_;
  QRegion pending_;
  bool painting_ = false;
};

// Pixels that differ between two images of one size; `diff` shows them in magenta.
inline int DifferingPixels(const QImage& a, const QImage& b, QImage* diff) {
  int count = 0;
  *diff = QImage(a.size(), QImage::Format_ARGB32);
  diff->fill(Qt::black);
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) == b.pixel(x, y)) continue;
      ++count;
      diff->setPixel(x, y, qRgb(255, 0, 255));
    }
  }
  return count;
}

}  // namespace kit::ui::testing
