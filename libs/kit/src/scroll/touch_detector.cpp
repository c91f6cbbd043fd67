/*
 * Polls the touch state each frame, calls on_pointer_down_ for a touch, then waits out
 * input_delay_ before looking again. Touches on ignored objects are passed over.
 */
#include "kit/scroll/touch_detector.h"

#include <algorithm>

namespace kit::scroll {

void NonBlockingTouchDetector::RemoveObjectFromIgnoreList(Object object) {
  const auto it = std::find(ignored_.begin(), ignored_.end(), object);
  if (it != ignored_.end()) ignored_.erase(it);
}

bool NonBlockingTouchDetector::ReduceDelayAndReturnReady(double frame_seconds) {
  if (current_delay_ <= 0) return true;
  current_delay_ -= frame_seconds;
  return false;
}

void NonBlockingTouchDetector::Update(double frame_seconds, bool touching, Object selected) {
  // The frame that uses up the delay still returns: 0.03 left at 0.02 a frame skips two frames.
  if (current_delay_ > 0) {
    current_delay_ -= frame_seconds;
    return;
  }
  if (!interactive_ || !touching) return;
  // An ignored object does not restart the pause, so the next frame looks again.
  if (selected != nullptr &&
      std::find(ignored_.begin(), ignored_.end(), selected) != ignored_.end())
    return;
  current_delay_ = input_delay_;
  if (on_pointer_down_) on_pointer_down_();
}

}  // namespace kit::scroll
