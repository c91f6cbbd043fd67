/*
 * Turns linear progress into eased progress and names each curve for display. Evaluate is the way
 * in: it settles both ends itself and hands just the open interval (0, 1) to Raw, which picks the
 * formula; the bounce curves share OutBounce. Each result depends on the arguments alone, so calls
 * need no order. Back and elastic curves leave [0, 1] on the way.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr double kPi = std::numbers::pi;
// Makes InBack dip to about -0.1 near t = 0.42.
constexpr double kBack = 1.70158;  // overshoot of the back eases
// InOutBack halves its curve, so the larger factor keeps the dip near -0.1 after halving.
constexpr double kBackInOut = kBack * 1.525;
// Multiplies 10 t inside the sine, so one swing takes 0.3 of the progress; the in-out version,
// with 20 t, takes 0.225.
constexpr double kElastic = 2.0 * kPi / 3.0;  // period of the elastic eases
constexpr double kElasticInOut = 2.0 * kPi / 4.5;

// Four parabolas that meet at height 1. Since n equals d * d, the first reaches 1 exactly at t = 1
// / d; each later one is centred on its own low point and raised to suit. For t = 0.5 the second
// applies: t becomes -0.125 / d, giving 0.015625 + 0.75 = 0.765625.
double OutBounce(double t) {
  constexpr double n = 7.5625;
  constexpr double d = 2.75;
  if (t < 1.0 / d) return n * t * t;
  if (t < 2.0 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

// Needs t strictly between 0 and 1. The in-out cases play the In curve at double speed and half
// height, then its mirror image: InOutQuad gives 0.125 at 0.25 and 0.875 at 0.75.
double Raw(Ease ease, double t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0 - std::cos(t * kPi / 2.0);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.0);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.0) / 2.0;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.0 - (1.0 - t) * (1.0 - t);
    case Ease::InOutQuad:
      return t < 0.5 ? 2.0 * t * t : 1.0 - std::pow(-2.0 * t + 2.0, 2) / 2.0;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1.0 - std::pow(1.0 - t, 3);
    case Ease::InOutCubic:
      return t < 0.5 ? 4.0 * t * t * t : 1.0 - std::pow(-2.0 * t + 2.0, 3) / 2.0;
    case Ease::InQuart:
      return std::pow(t, 4);
    case Ease::OutQuart:
      return 1.0 - std::pow(1.0 - t, 4);
    case Ease::InOutQuart:
      return t < 0.5 ? 8.0 * std::pow(t, 4) : 1.0 - std::pow(-2.0 * t + 2.0, 4) / 2.0;
    case Ease::InQuint:
      return std::pow(t, 5);
    case Ease::OutQuint:
      return 1.0 - std::pow(1.0 - t, 5);
    case Ease::InOutQuint:
      return t < 0.5 ? 16.0 * std::pow(t, 5) : 1.0 - std::pow(-2.0 * t + 2.0, 5) / 2.0;
    case Ease::InExpo:
      // Tends to 2^-10, not 0, as t nears 0; Evaluate supplies the exact end.
      return std::pow(2.0, 10.0 * t - 10.0);
    case Ease::OutExpo:
      return 1.0 - std::pow(2.0, -10.0 * t);
    case Ease::InOutExpo:
      return t < 0.5 ? std::pow(2.0, 20.0 * t - 10.0) / 2.0
                     : (2.0 - std::pow(2.0, -20.0 * t + 10.0)) / 2.0;
    case Ease::InCirc:
      // The root is real just while t stays within [-1, 1], which Evaluate's range check ensures.
      return 1.0 - std::sqrt(1.0 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
    case Ease::InOutCirc:
      return t < 0.5 ? (1.0 - std::sqrt(1.0 - 4.0 * t * t)) / 2.0
                     : (std::sqrt(1.0 - std::pow(-2.0 * t + 2.0, 2)) + 1.0) / 2.0;
    case Ease::InBack:
      return (kBack + 1.0) * t * t * t - kBack * t * t;
    case Ease::OutBack:
      return 1.0 + (kBack + 1.0) * std::pow(t - 1.0, 3) + kBack * std::pow(t - 1.0, 2);
    case Ease::InOutBack:
      return t < 0.5 ? (std::pow(2.0 * t, 2) * ((kBackInOut + 1.0) * 2.0 * t - kBackInOut)) / 2.0
                     : (std::pow(2.0 * t - 2.0, 2) *
                            ((kBackInOut + 1.0) * (t * 2.0 - 2.0) + kBackInOut) +
                        2.0) /
                           2.0;
    case Ease::InElastic:
      // The 10.75 offset puts the sine at -1 when t reaches 1, so the curve lands on 1.
      return -std::pow(2.0, 10.0 * t - 10.0) * std::sin((t * 10.0 - 10.75) * kElastic);
    case Ease::OutElastic:
      return std::pow(2.0, -10.0 * t) * std::sin((t * 10.0 - 0.75) * kElastic) + 1.0;
    case Ease::InOutElastic:
      // At t = 0.5 the sine is -1 in both branches, so they join at 0.5.
      return t < 0.5 ? -(std::pow(2.0, 20.0 * t - 10.0) *
                         std::sin((20.0 * t - 11.125) * kElasticInOut)) /
                           2.0
                     : (std::pow(2.0, -20.0 * t + 10.0) *
                        std::sin((20.0 * t - 11.125) * kElasticInOut)) /
                               2.0 +
                           1.0;
    case Ease::InBounce:
      return 1.0 - OutBounce(1.0 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5 ? (1.0 - OutBounce(1.0 - 2.0 * t)) / 2.0
                     : (1.0 + OutBounce(2.0 * t - 1.0)) / 2.0;
  }
  // Reached by a value outside the enumerators, which then eases linearly.
  return t;
}

}  // namespace

// The ends are returned as exact constants because some formulas miss them: OutExpo at 1 would
// give about 0.999, leaving a finished tween short of its end value.
double Evaluate(Ease ease, double t) {
  if (!(t > 0.0)) return 0.0;  // also NaN
  if (t >= 1.0) return 1.0;
  return Raw(ease, t);
}

// The views point at string literals, so they stay valid for the whole program.
std::string_view EaseName(Ease ease) {
  switch (ease) {
    case Ease::Linear:
      return "Linear";
    case Ease::InSine:
      return "InSine";
    case Ease::OutSine:
      return "OutSine";
    case Ease::InOutSine:
      return "InOutSine";
    case Ease::InQuad:
      return "InQuad";
    case Ease::OutQuad:
      return "OutQuad";
    case Ease::InOutQuad:
      return "InOutQuad";
    case Ease::InCubic:
      return "InCubic";
    case Ease::OutCubic:
      return "OutCubic";
    case Ease::InOutCubic:
      return "InOutCubic";
    case Ease::InQuart:
      return "InQuart";
    case Ease::OutQuart:
      return "OutQuart";
    case Ease::InOutQuart:
      return "InOutQuart";
    case Ease::InQuint:
      return "InQuint";
    case Ease::OutQuint:
      return "OutQuint";
    case Ease::InOutQuint:
      return "InOutQuint";
    case Ease::InExpo:
      return "InExpo";
    case Ease::OutExpo:
      return "OutExpo";
    case Ease::InOutExpo:
      return "InOutExpo";
    case Ease::InCirc:
      return "InCirc";
    case Ease::OutCirc:
      return "OutCirc";
    case Ease::InOutCirc:
      return "InOutCirc";
    case Ease::InBack:
      return "InBack";
    case Ease::OutBack:
      return "OutBack";
    case Ease::InOutBack:
      return "InOutBack";
    case Ease::InElastic:
      return "InElastic";
    case Ease::OutElastic:
      return "OutElastic";
    case Ease::InOutElastic:
      return "InOutElastic";
    case Ease::InBounce:
      return "InBounce";
    case Ease::OutBounce:
      return "OutBounce";
    case Ease::InOutBounce:
      return "InOutBounce";
  }
  return "?";
}

}  // namespace engine
