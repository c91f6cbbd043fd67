/*
 * Keeps the work times of frames that ended within the last window_ and sums them up as median,
 * 95th percentile and worst; only Record drops old samples, so Summary covers what the latest
 * Record left.
 */
#include "engine/host/frame_time_stats.h"

#include <algorithm>
#include <vector>

namespace engine {

using std::chrono::nanoseconds;

void FrameTimeStats::Record(nanoseconds ended_at, nanoseconds work) {
  samples_.push_back({ended_at, std::max(work, nanoseconds(0))});
  while (!samples_.empty() && ended_at - samples_.front().ended_at > window_) {
    samples_.pop_front();
  }
}

FrameTimeSummary FrameTimeStats::Summary() const {
  FrameTimeSummary summary;
  summary.frames = samples_.size();
  if (samples_.empty()) return summary;
  std::vector<nanoseconds> works;
  works.reserve(samples_.size());
  for (const Sample& sample : samples_) works.push_back(sample.work);
  std::sort(works.begin(), works.end());
  // Nearest rank: the smallest value with at least p of the samples at or below it.
  const auto rank = [&works](std::size_t percent) {
    const std::size_t count = works.size();
    // Rounds up: with 10 samples, rank(95) gives (950 + 99) / 100 = 10, the largest, and rank(50)
    // gives 5.
    const std::size_t index = (percent * count + 99) / 100;
    return works[std::max<std::size_t>(index, 1) - 1];
  };
  summary.median = rank(50);
  summary.p95 = rank(95);
  summary.worst = works.back();
  return summary;
}

}  // namespace engine
