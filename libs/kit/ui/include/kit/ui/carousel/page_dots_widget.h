#pragma once
// A centred row of page dots with a gold highlight on the current page
// (kit::carousel::PageDots keeps the state). A new count is laid out first and the highlight
// follows on the next frame. Main thread.

#include <QPointer>
#include <QWidget>

#include "engine/frame_loop.h"
#include "kit/carousel/page_dots.h"

namespace kit::ui {

class PageDotsWidget : public QWidget {
 public:
  explicit PageDotsWidget(engine::FrameLoop& loop, QWidget* parent = nullptr);

  void SetDotsCount(int count);
  void SetCurrentIndex(int index);
  // Puts the highlight on the current index's place now (no frame's wait).
  void UpdateDotPositionInstant();
  const kit::carousel::PageDots& State() const { return dots_; }
  // The highlight's centre in the widget, when it is shown and placed.
  std::optional<QPointF> HighlightCentre() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPointF PlaceCentre(int place) const;

  engine::FrameLoop& loop_;
  kit::carousel::PageDots dots_;
};

}  // namespace kit::ui
