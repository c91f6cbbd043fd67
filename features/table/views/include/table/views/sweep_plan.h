#pragma once
// When each bone of a sweep leaves: the farthest from the destination first, the others in
// order of distance, all arriving at about the same moment. Pure; any thread.

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <vector>

namespace game::views {

struct SweepStart {
  std::size_t index = 0;  // into the caller's list
  float delay = 0;        // seconds; the bone then flies for duration - delay
};

// `squared_distances[i]`: bone i's squared distance to the destination. The result is in
// leaving order. A sweep where every bone already lies on the destination (the farthest
// distance 0) has no spread to share: every bone leaves at once instead of dividing by zero.
inline std::vector<SweepStart> PlanSweep(const std::vector<float>& squared_distances,
                                         float duration) {
  std::vector<SweepStart> plan;
  if (squared_distances.empty()) return plan;
  std::vector<std::size_t> order(squared_distances.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Keys are minus the distances; ascending keys put the farthest first, ties in list order.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return -squared_distances[a] < -squared_distances[b];
  });
  const float min = -squared_distances[order.front()];
  const float max = -squared_distances[order.back()];
  const float count = static_cast<float>(order.size());
  const float step = min == 0.0f ? 0.0f : ((max - min) / (-min) * duration) / count;
  float delay = 0.0f;
  for (std::size_t index : order) {
    plan.push_back({index, delay});
    delay += step;
  }
  return plan;
}

}  // namespace game::views
