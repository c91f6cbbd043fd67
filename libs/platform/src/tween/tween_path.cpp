/*
 * Walks a list of waypoints at even speed. The constructor samples the curve into two parallel
 * tables, running length and curve parameter; PointAt looks up a distance in the first and gives
 * the matching parameter to Evaluate. The parameter counts segments, so 1.5 lies in the middle of
 * the second one.
 */
#include "engine/tween/tween_path.h"

#include <algorithm>
#include <cmath>

namespace engine {

TweenPath::TweenPath(std::vector<Vec3> waypoints, PathType type, int resolution)
    : points_(std::move(waypoints)), type_(type), resolution_(std::max(1, resolution)) {
  if (points_.size() < 2) return;
  const int segments = static_cast<int>(points_.size()) - 1;
  // A straight segment needs no inner samples; on a curve, 4 points at resolution 10 give 3 * 10 +
  // 1 = 31.
  const int steps = type_ == PathType::Linear ? 1 : resolution_;
  params_.reserve(static_cast<std::size_t>(segments * steps + 1));
  lengths_.reserve(params_.capacity());
  params_.push_back(0.0);
  lengths_.push_back(0.0);
  Vec3 previous = points_.front();
  for (int s = 0; s < segments; ++s) {
    for (int i = 1; i <= steps; ++i) {
      const double u = s + static_cast<double>(i) / steps;
      const Vec3 p = i == steps ? points_[static_cast<std::size_t>(s + 1)] : Evaluate(u);
      lengths_.push_back(lengths_.back() + engine::Length(p - previous));
      params_.push_back(u);
      previous = p;
    }
  }
}

Vec3 TweenPath::Evaluate(double u) const {
  const std::size_t n = points_.size();
  const double max_u = static_cast<double>(n - 1);
  u = std::clamp(u, 0.0, max_u);
  std::size_t seg = static_cast<std::size_t>(std::floor(u));
  // At the very end u floors to the last point; this keeps it in the last segment with t at 1.
  if (seg >= n - 1) seg = n - 2;
  const float t = static_cast<float>(u - static_cast<double>(seg));
  const Vec3 p1 = points_[seg];
  const Vec3 p2 = points_[seg + 1];
  if (type_ == PathType::Linear) return Lerp(p1, p2, t);
  // Beyond the ends the path continues straight: mirror the neighbour through the end point.
  const Vec3 p0 = seg > 0 ? points_[seg - 1] : p1 * 2.0f - p2;
  const Vec3 p3 = seg + 2 < n ? points_[seg + 2] : p2 * 2.0f - p1;
  const float t2 = t * t;
  const float t3 = t2 * t;
  return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
         0.5f;
}

Vec3 TweenPath::PointAt(double fraction) const {
  if (points_.empty()) return {};
  // Written as a negation so that NaN gives the first point too.
  if (points_.size() == 1 || !(fraction > 0.0)) return points_.front();
  if (fraction >= 1.0) return points_.back();
  const double total = Length();
  if (!(total > 0.0)) return points_.front();
  const double distance = fraction * total;
  // First sample at or beyond the distance; interpolate the curve parameter inside its step.
  const auto it = std::lower_bound(lengths_.begin(), lengths_.end(), distance);
  const std::size_t i =
      static_cast<std::size_t>(std::max<std::ptrdiff_t>(1, it - lengths_.begin()));
  const double l0 = lengths_[i - 1];
  const double l1 = lengths_[i];
  // Repeated waypoints add no length, so a step can be zero long and must not be divided by.
  const double k = l1 > l0 ? (distance - l0) / (l1 - l0) : 0.0;
  return Evaluate(params_[i - 1] + k * (params_[i] - params_[i - 1]));
}

}  // namespace engine
