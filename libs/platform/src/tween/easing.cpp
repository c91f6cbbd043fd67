/*
 * Turns progress into an eased value using the form it holds: an Ease, a curve or a function. An
 * empty curve or function returns t unchanged.
 */
#include "engine/tween/easing.h"

namespace engine {

double Easing::operator()(double t) const {
  if (const Ease* ease = std::get_if<Ease>(&impl_)) return Evaluate(*ease, t);
  if (const AnimationCurve* curve = std::get_if<AnimationCurve>(&impl_)) {
    if (curve->Empty()) return t;
    const double clamped = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
    // For a curve from time 2 to 6, t = 0.25 reads time 3.
    return curve->Evaluate(curve->StartTime() + clamped * (curve->EndTime() - curve->StartTime()));
  }
  const auto& function = std::get<std::function<double(double)>>(impl_);
  return function ? function(t) : t;
}

}  // namespace engine
