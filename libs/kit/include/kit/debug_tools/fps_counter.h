#pragma once
// The debug overlay's frame-rate counter: an exponential moving average of the frame's real
// duration, weight 0.008 per frame, shown as frames per second with one decimal ("59.9").
// Frame loop only.
//
// Real (unscaled) durations are averaged, so a paused game (time scale 0) still shows its
// frame rate instead of a broken number.

#include <string>

namespace core::debug_tools {

class FpsCounter {
 public:
  static constexpr double kWeight = 0.008;

  // One frame of `unscaled_delta` seconds; returns the new text.
  const std::string& Update(double unscaled_delta);

  // The smoothed frame duration, seconds; 0 before the first frame.
  double AverageFrameSeconds() const { return avg_fps_; }
  const std::string& Text() const { return text_; }

 private:
  double avg_fps_ = 0.0;  // the smoothed frame duration in seconds, despite its name
  std::string text_;
};

}  // namespace core::debug_tools
