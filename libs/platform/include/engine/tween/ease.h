#pragma once
// The standard easing functions. Any thread: pure functions.

#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// Eased progress for t in [0, 1]; t outside is clamped. Every ease gives exactly 0 at 0 and
// exactly 1 at 1; back and elastic leave [0, 1] in between.
double Evaluate(Ease ease, double t);

// "OutQuad" and so on, for logs and test names.
std::string_view EaseName(Ease ease);

}  // namespace engine
