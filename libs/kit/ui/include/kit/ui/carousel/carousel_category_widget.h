#pragma once
// One carousel of offers: a snapping strip with page dots below and page arrows at both
// sides. Offers are put in with SetOffer; once shown it sets five dots, reports the centred
// item to the dots and hands its items to the snapping. Main thread.

#include <QWidget>

#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/scroll/index_catcher.h"
#include "kit/ui/carousel/snap_scroll_widget.h"

namespace kit::ui {

class ArrowButton;
class PageDotsWidget;

class CarouselCategoryWidget : public QWidget {
 public:
  CarouselCategoryWidget(engine::FrameLoop& loop, engine::TweenManager& tweens,
                         SnapScrollWidget::Metrics metrics, QWidget* parent = nullptr);

  // The index is not used: offers line up in the order they are put in.
  void SetOffer(QWidget* offer, int index);
  // What the scene does when it starts (done on the first show as well).
  void Start();

  SnapScrollWidget& Scroll() { return *scroll_; }
  PageDotsWidget& Dots() { return *dots_; }
  ArrowButton& ArrowLeft() { return *left_; }
  ArrowButton& ArrowRight() { return *right_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ReportCentredItem();

  SnapScrollWidget* scroll_;
  PageDotsWidget* dots_;
  ArrowButton* left_;
  ArrowButton* right_;
  kit::scroll::CurrentScrollItemReporter reporter_;
  bool started_ = false;
};

}  // namespace kit::ui
