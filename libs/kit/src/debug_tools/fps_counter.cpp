/*
 * Smooths the frame time and returns it as frames per second in text.
 */
#include "kit/debug_tools/fps_counter.h"

#include <cmath>
#include <cstdio>

namespace core::debug_tools {

const std::string& FpsCounter::Update(double unscaled_delta) {
  // A single NaN or infinite delta would otherwise stay in the running average for good.
  if (std::isfinite(unscaled_delta) && unscaled_delta >= 0.0) {
    avg_fps_ += (unscaled_delta - avg_fps_) * kWeight;
  }
  char buffer[32];
  // Avoids dividing by zero before the first measured frame.
  const double fps = avg_fps_ > 0.0 ? 1.0 / avg_fps_ : 0.0;
  std::snprintf(buffer, sizeof buffer, "%.1f", fps);
  text_ = buffer;
  return text_;
}

}  // namespace core::debug_tools
