/*
 * Evaluates a curve through keyframes with cubic Hermite interpolation. The constructor sorts the
 * keys by time, which the binary search in Evaluate relies on; Linear and EaseInOut only choose
 * the tangents and pass their keys through it.
 */
#include "engine/tween/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // Stable, so keys with equal times keep their given order; inside the curve such a pair makes a
  // jump to the later key's value.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(const std::vector<std::pair<double, double>>& points) {
  std::vector<std::pair<double, double>> sorted = points;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  auto slope = [&](std::size_t i) {  // slope of the segment from point i to point i + 1
    const double dt = sorted[i + 1].first - sorted[i].first;
    // Two points at the same time would divide by zero, so their slope counts as flat.
    return dt > 0.0 ? (sorted[i + 1].second - sorted[i].second) / dt : 0.0;
  };
  std::vector<Keyframe> keys;
  keys.reserve(sorted.size());
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    Keyframe k{sorted[i].first, sorted[i].second, 0.0, 0.0};
    if (i > 0) k.in_tangent = slope(i - 1);
    // Equal tangents at both ends turn the cubic into a straight line: from (0, 0) to (2, 4) the
    // slope is 2, and time 1 evaluates to 0.5 + 2 - 0.5 = 2.
    if (i + 1 < sorted.size()) k.out_tangent = slope(i);
    keys.push_back(k);
  }
  return AnimationCurve(std::move(keys));
}

AnimationCurve AnimationCurve::EaseInOut(double t0, double v0, double t1, double v1) {
  return AnimationCurve({{t0, v0, 0.0, 0.0}, {t1, v1, 0.0, 0.0}});
}

double AnimationCurve::Evaluate(double time) const {
  if (keys_.empty()) return 0.0;
  // Negated so that a NaN time gives the first value instead of reaching the search.
  if (!(time > keys_.front().time)) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // First key strictly after `time`; the segment runs from the key before it.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](double t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k1 = *next;
  const Keyframe& k0 = *(next - 1);
  const double dt = k1.time - k0.time;
  if (!(dt > 0.0)) return k1.value;
  // An infinite tangent on either side makes the segment a step that holds its first value until
  // the next key.
  if (std::isinf(k0.out_tangent) || std::isinf(k1.in_tangent)) return k0.value;
  const double s = (time - k0.time) / dt;
  const double s2 = s * s;
  const double s3 = s2 * s;
  const double h00 = 2.0 * s3 - 3.0 * s2 + 1.0;
  const double h10 = s3 - 2.0 * s2 + s;
  const double h01 = -2.0 * s3 + 3.0 * s2;
  const double h11 = s3 - s2;
  // Tangents are slopes over time while s runs from 0 to 1, hence the factor dt.
  return h00 * k0.value + h10 * dt * k0.out_tangent + h01 * k1.value + h11 * dt * k1.in_tangent;
}

}  // namespace engine
