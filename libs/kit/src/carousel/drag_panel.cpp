/*
 * Follows one drag of a panel from Begin to End. Begin stores the pointer and panel positions that
 * Drag and End measure from, so it must come first, while Tick adds up the time that decides
 * between swipe and drag.
 */
#include "kit/carousel/drag_panel.h"

namespace kit::carousel {

DragPanel::DragPanel(DragPanelSettings settings, int screen_width_px)
    : settings_(settings), drag_distance_(SwipeDistance(screen_width_px)) {}

void DragPanel::Begin(PointerPosition pointer, double panel_x) {
  begin_ = pointer;
  start_x_ = panel_x;
  drag_time_ = 0;
  dragging_ = true;
}

double DragPanel::Drag(PointerPosition pointer, double panel_width) const {
  return DragPanelX(start_x_, pointer.x - begin_.x, settings_.offset, panel_width);
}

DragRelease DragPanel::End(PointerPosition pointer) {
  dragging_ = false;
  return ClassifyRelease(pointer.x - begin_.x, pointer.y - begin_.y, drag_time_, drag_distance_);
}

void DragPanel::Tick(double frame_seconds) {
  // Frames outside a drag don't count, so End judges only the time since Begin.
  if (dragging_) drag_time_ += frame_seconds;
}

}  // namespace kit::carousel
