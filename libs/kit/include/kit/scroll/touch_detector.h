#pragma once
// Notices a touch anywhere on the screen without a blocker over the interface (so the touch
// still reaches what lies under it): a screen closes a tooltip or popup on it. A touch while an
// ignored object is selected (the button that opens the tooltip) does not count; a held finger
// fires once per pause, not once per frame. Frame loop: Update() once per frame.

#include <chrono>
#include <functional>
#include <vector>

namespace kit::scroll {

class NonBlockingTouchDetector {
 public:
  // Objects are compared by identity; the detector never dereferences them.
  using Object = const void*;

  explicit NonBlockingTouchDetector(
      std::chrono::duration<double> input_delay = std::chrono::duration<double>(0.2))
      : input_delay_(input_delay.count()) {}

  void SetOnPointerDown(std::function<void()> callback) { on_pointer_down_ = std::move(callback); }
  void SetInteractive(bool interactive) { interactive_ = interactive; }
  bool Interactive() const { return interactive_; }
  // Duplicates are kept; removing takes out the first one.
  void AddObjectToIgnoreList(Object object) { ignored_.push_back(object); }
  void RemoveObjectFromIgnoreList(Object object);

  // One frame of `frame_seconds`: `touching` while a finger (the mouse button) is down,
  // `selected` the interface object the input currently rests on (none: nullptr).
  void Update(double frame_seconds, bool touching, Object selected);
  // True when the pause is over; otherwise spends one frame of it.
  bool ReduceDelayAndReturnReady(double frame_seconds);
  double CurrentDelay() const { return current_delay_; }

 private:
  std::function<void()> on_pointer_down_;
  std::vector<Object> ignored_;
  bool interactive_ = true;
  double input_delay_;
  double current_delay_ = 0;
};

}  // namespace kit::scroll
