#pragma once
// A path through waypoints, walked at constant speed along its length.
// Any thread: an immutable value once built.

#include <vector>

#include "engine/tween/tween_values.h"

namespace engine {

enum class PathType {
  Linear,      // straight segments between the waypoints
  CatmullRom,  // a smooth curve through every waypoint
};

class TweenPath {
 public:
  TweenPath() = default;
  // `resolution` is the number of samples per segment used to measure a curved path (at
  // least 1; straight paths are measured exactly). The curve leaves the first waypoint and
  // reaches the last as if the path went on straight beyond them.
  explicit TweenPath(std::vector<Vec3> waypoints, PathType type = PathType::CatmullRom,
                     int resolution = 10);

  // Length as measured with the resolution.
  double Length() const { return lengths_.empty() ? 0.0 : lengths_.back(); }
  // The point `fraction` of the length along the path (clamped to [0, 1]). 0 gives the first
  // waypoint and 1 the last, exactly. A path of one point, or of points that all coincide,
  // stays at its first point; an empty path gives the origin.
  Vec3 PointAt(double fraction) const;

  const std::vector<Vec3>& Waypoints() const { return points_; }
  PathType Type() const { return type_; }
  int Resolution() const { return resolution_; }

 private:
  // Position at curve parameter u in [0, segments]: segment floor(u), local u - floor(u).
  Vec3 Evaluate(double u) const;

  std::vector<Vec3> points_;
  PathType type_ = PathType::CatmullRom;
  int resolution_ = 10;
  std::vector<double> params_;   // curve parameter of each sample
  std::vector<double> lengths_;  // distance along the path at each sample
};

}  // namespace engine
