#pragma once
// The scrolling of a plain list by the wheel (one step moves it 80 units) and by dragging it
// with the pointer, for a widget that filters its viewport's events. Offsets are in layout
// units. Main thread.

#include <functional>
#include <optional>

class QEvent;

namespace kit::ui {

class DragScroll {
 public:
  // What the event does to a list now at `offset` with `unit` pixels to the unit; a new offset
  // goes to `scroll_to`. Whether the event was taken, or none for an event it leaves alone.
  std::optional<bool> Filter(QEvent* event, double offset, double unit,
                             const std::function<void(double)>& scroll_to);

 private:
  bool dragging_ = false;
  double press_y_ = 0;
  double press_offset_ = 0;
};

}  // namespace kit::ui
