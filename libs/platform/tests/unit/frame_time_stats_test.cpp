// The frame-time statistic: nearest-rank percentiles and the window that follows the newest frame.

#include "engine/host/frame_time_stats.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

struct PercentileCase {
  std::vector<int> works_ms;  // in the order they are recorded
  int median_ms;
  int p95_ms;
  int worst_ms;
};

TEST(FrameTimeStats, MedianP95AndWorstByNearestRank) {
  std::vector<int> hundred;
  for (int i = 100; i >= 1; --i) hundred.push_back(i);  // recorded out of order
  const PercentileCase cases[] = {
      {{}, 0, 0, 0},
      {{7}, 7, 7, 7},
      {{1, 2}, 1, 2, 2},
      {{3, 1, 2}, 2, 3, 3},
      {hundred, 50, 95, 100},
      // One long frame among twenty quick ones shows in worst, not in the median or p95.
      {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 30}, 1, 1, 30},
  };
  for (const auto& c : cases) {
    FrameTimeStats stats;
    nanoseconds at{0};
    for (int work : c.works_ms) {
      at += milliseconds(16);
      stats.Record(at, milliseconds(work));
    }
    const FrameTimeSummary summary = stats.Summary();
    SCOPED_TRACE(testing::PrintToString(c.works_ms));
    EXPECT_EQ(summary.frames, c.works_ms.size());
    EXPECT_EQ(summary.median, milliseconds(c.median_ms));
    EXPECT_EQ(summary.p95, milliseconds(c.p95_ms));
    EXPECT_EQ(summary.worst, milliseconds(c.worst_ms));
  }
}

TEST(FrameTimeStats, ForgetsFramesOlderThanTheWindow) {
  FrameTimeStats stats(milliseconds(1000));
  stats.Record(milliseconds(0), milliseconds(40));  // a hitch at start-up
  stats.Record(milliseconds(500), milliseconds(2));
  stats.Record(milliseconds(1000), milliseconds(3));  // the hitch is exactly one window old: kept
  EXPECT_EQ(stats.Summary().worst, milliseconds(40));
  stats.Record(milliseconds(1001), milliseconds(1));
  const FrameTimeSummary summary = stats.Summary();
  EXPECT_EQ(summary.frames, 3u);
  EXPECT_EQ(summary.worst, milliseconds(3));
  // After a long pause only the newest frame is left; a clock step back counts as no work.
  stats.Record(milliseconds(60'000), milliseconds(-5));
  EXPECT_EQ(stats.Summary().frames, 1u);
  EXPECT_EQ(stats.Summary().worst, nanoseconds(0));
}

}  // namespace
}  // namespace engine
