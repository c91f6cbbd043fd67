#pragma once
// FrameTimeStats: how long each frame's work took (the tick, the events and the paint it caused)
// over the last few seconds, as median, 95th percentile and worst. Frame loop only.
//
// The frame driver records one sample per frame with the time it ended; samples older than the
// window (counted back from the newest) are dropped, so the figures follow what the player sees
// now. Percentiles are nearest-rank over the samples in the window; with no sample every figure
// is zero.

#include <chrono>
#include <deque>

namespace engine {

struct FrameTimeSummary {
  std::chrono::nanoseconds median{0};
  std::chrono::nanoseconds p95{0};
  std::chrono::nanoseconds worst{0};
  std::size_t frames = 0;
};

class FrameTimeStats {
 public:
  explicit FrameTimeStats(std::chrono::nanoseconds window = std::chrono::seconds(5))
      : window_(window) {}

  // One frame that ended at `ended_at` (any steady timeline) after `work` of work. A negative
  // work (a clock that stepped back) counts as zero.
  void Record(std::chrono::nanoseconds ended_at, std::chrono::nanoseconds work);

  FrameTimeSummary Summary() const;
  std::chrono::nanoseconds Window() const { return window_; }

 private:
  struct Sample {
    std::chrono::nanoseconds ended_at;
    std::chrono::nanoseconds work;
  };
  std::chrono::nanoseconds window_;
  std::deque<Sample> samples_;
};

}  // namespace engine
