/*
 * Recognises a one-finger drag that starts near the top of the screen and toggles the debug view
 * when the finger lifts. Update keeps the press between frames, and IsShowHideGesture judges press
 * and release together.
 */
#include "kit/debug_tools/debug_gesture.h"

#include <cmath>

namespace core::debug_tools {

bool IsShowHideGesture(engine::Vec2 down, engine::Vec2 up, float screen_height,
                       const DebugGestureSettings& settings) {
  // Written as a negation so that a NaN height is refused as well as zero and negative ones.
  if (!(screen_height > 0.0f)) return false;
  // Here y grows upwards: with a height of 1000 and an area length of 0.1, the press must be above
  // 900.
  const bool in_top_band =
      (screen_height - down.y) < settings.normalized_drag_area_length * screen_height;
  const float distance = std::hypot(up.x - down.x, up.y - down.y);
  return in_top_band && distance > settings.normalized_drag_threshold * screen_height;
}

bool DebugToolsShowHideMechanism::Update(const std::vector<Touch>& touches, float screen_height) {
  if (touches.size() != 1) {
    // A second finger spoils the gesture, whereas a frame without touches keeps the press.
    if (touches.size() > 1) pointer_down_.reset();
    return false;
  }
  const Touch& touch = touches.front();
  if (touch.phase == TouchPhase::Began) {
    pointer_down_ = touch;
    return false;
  }
  if (touch.phase == TouchPhase::Canceled) {
    pointer_down_.reset();
    return false;
  }
  if (touch.phase != TouchPhase::Ended) return false;
  const std::optional<Touch> down = pointer_down_;
  // Forgotten before the checks, so a press is judged once at most, whatever the result.
  pointer_down_.reset();
  if (!down || down->id != touch.id) return false;
  if (!IsShowHideGesture(down->position, touch.position, screen_height, settings_)) return false;
  ToggleView();
  return true;
}

}  // namespace core::debug_tools
