#pragma once
// A designer-drawn curve: keyframes joined by cubic Hermite segments.
// Any thread: an immutable value once built.

#include <utility>
#include <vector>

namespace engine {

// One key. Tangents are slopes (value per unit of time); an infinite tangent on either side
// of a segment holds the left key's value until the right key (a step).
struct Keyframe {
  double time = 0.0;
  double value = 0.0;
  double in_tangent = 0.0;
  double out_tangent = 0.0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are sorted by time; keys with equal times keep their order.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Straight segments through the points (time, value): each key's tangents are the slopes
  // of its neighbouring segments, which makes every Hermite segment exactly linear.
  static AnimationCurve Linear(const std::vector<std::pair<double, double>>& points);
  // From (t0, v0) to (t1, v1) with flat ends.
  static AnimationCurve EaseInOut(double t0, double v0, double t1, double v1);

  // The value at `time`; before the first key the first value, after the last the last.
  // An empty curve gives 0.
  double Evaluate(double time) const;

  bool Empty() const { return keys_.empty(); }
  double StartTime() const { return keys_.empty() ? 0.0 : keys_.front().time; }
  double EndTime() const { return keys_.empty() ? 0.0 : keys_.back().time; }
  const std::vector<Keyframe>& Keys() const { return keys_; }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
