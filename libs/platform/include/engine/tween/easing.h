#pragma once
// How a tween maps its progress: a standard ease, a designer curve or any function.
// Any thread: an immutable value.

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"

namespace engine {

class Easing {
 public:
  Easing() : Easing(Ease::Linear) {}
  Easing(Ease ease) : impl_(ease) {}  // NOLINT: implicit on purpose, SetEase(Ease::OutQuad)
  // The curve is stretched over the tween: progress 0..1 reads the curve from its first key's
  // time to its last; the values are used as drawn (a curve may end elsewhere than 1).
  // An empty curve is linear.
  Easing(AnimationCurve curve) : impl_(std::move(curve)) {}  // NOLINT
  template <class F>
  requires(std::is_invocable_r_v<double, F&, double> && !std::same_as<std::decay_t<F>, Easing>)
      Easing(F function)
      : impl_(std::function<double(double)>(std::move(function))) {}  // NOLINT

  // Progress t in [0, 1] to eased progress.
  double operator()(double t) const;

 private:
  std::variant<Ease, AnimationCurve, std::function<double(double)>> impl_;
};

}  // namespace engine
