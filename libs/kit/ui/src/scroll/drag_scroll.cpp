/*
 * Turns wheel and mouse events into vertical offsets for scroll_to, which gets them unclamped. It
 * returns true for an event it used, false for a move without a press, and nothing for other
 * types.
 */
#include "kit/ui/scroll/drag_scroll.h"

#include <QMouseEvent>
#include <QWheelEvent>

namespace kit::ui {

std::optional<bool> DragScroll::Filter(QEvent* event, double offset, double unit,
                                       const std::function<void(double)>& scroll_to) {
  switch (event->type()) {
    case QEvent::Wheel:
      // One wheel notch is 120, so it scrolls by 80 units.
      scroll_to(offset - static_cast<QWheelEvent*>(event)->angleDelta().y() / 120.0 * 80.0);
      return true;
    case QEvent::MouseButtonPress:
      dragging_ = true;
      press_y_ = static_cast<QMouseEvent*>(event)->scenePosition().y();
      press_offset_ = offset;
      return true;
    case QEvent::MouseMove:
      if (!dragging_) return false;
      // Measured from the press, not the last move, so errors do not add up. Dragging down 30
      // pixels at unit 1.5 lowers the offset by 20.
      scroll_to(press_offset_ -
                (static_cast<QMouseEvent*>(event)->scenePosition().y() - press_y_) / unit);
      return true;
    case QEvent::MouseButtonRelease:
      dragging_ = false;
      return true;
    default:
      return std::nullopt;
  }
}

}  // namespace kit::ui
