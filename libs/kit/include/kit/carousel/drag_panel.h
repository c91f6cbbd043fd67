#pragma once
// A panel the pointer drags sideways: it follows the pointer within its bounds, and on release
// it tells a quick, long, mostly horizontal stroke (a swipe to the left or right) from a plain
// drag. Frame loop: Tick() every frame.

#include "kit/carousel/carousel_maths.h"

namespace kit::carousel {

struct DragPanelSettings {
  double offset = -433;  // the first page's resting x; the panel never goes past it
};

struct PointerPosition {
  double x = 0, y = 0;
};

class DragPanel {
 public:
  // `screen_width_px`: the screen's width in pixels, which sets the swipe distance.
  DragPanel(DragPanelSettings settings, int screen_width_px);

  void Begin(PointerPosition pointer, double panel_x);
  // The panel's new x for the pointer at `pointer`, `panel_width` wide.
  double Drag(PointerPosition pointer, double panel_width) const;
  DragRelease End(PointerPosition pointer);
  void Tick(double frame_seconds);

  bool IsDragging() const { return dragging_; }
  double DragTime() const { return drag_time_; }
  int SwipeDistancePx() const { return drag_distance_; }

 private:
  DragPanelSettings settings_;
  int drag_distance_;
  bool dragging_ = false;
  double drag_time_ = kSwipeSeconds;
  PointerPosition begin_;
  double start_x_ = 0;
};

}  // namespace kit::carousel
