/*
 * Checks progress-to-value functions without a frame loop or a manager. A table drives the
 * built-in eases through their quarter points and ends, hand-made keys probe the curve's segments
 * and tangents, and the last test puts both, and a plain lambda, behind the common Easing wrapper.
 * Exact comparison is used where a tween must land on its end value, a tolerance in between.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"
#include "engine/tween/easing.h"

namespace engine {
namespace {

// One row of the table: an ease and its expected values at progress 0.25, 0.5 and 0.75; the ends
// are the same for the whole table and are checked in the loop.
struct EaseCase {
  Ease ease;
  double quarter, half, three_quarters;
};

// Reference values of the standard formulas, computed independently.
const std::vector<EaseCase> kEases = {
    {Ease::Linear, 0.25, 0.5, 0.75},
    {Ease::InSine, 0.0761204674887, 0.292893218813, 0.617316567635},
    {Ease::OutSine, 0.382683432365, 0.707106781187, 0.923879532511},
    {Ease::InOutSine, 0.146446609407, 0.5, 0.853553390593},
    {Ease::InQuad, 0.0625, 0.25, 0.5625},
    {Ease::OutQuad, 0.4375, 0.75, 0.9375},
    {Ease::InOutQuad, 0.125, 0.5, 0.875},
    {Ease::InCubic, 0.015625, 0.125, 0.421875},
    {Ease::OutCubic, 0.578125, 0.875, 0.984375},
    {Ease::InOutCubic, 0.0625, 0.5, 0.9375},
    {Ease::InQuart, 0.00390625, 0.0625, 0.31640625},
    {Ease::OutQuart, 0.68359375, 0.9375, 0.99609375},
    {Ease::InOutQuart, 0.03125, 0.5, 0.96875},
    {Ease::InQuint, 0.0009765625, 0.03125, 0.2373046875},
    {Ease::OutQuint, 0.7626953125, 0.96875, 0.9990234375},
    {Ease::InOutQuint, 0.015625, 0.5, 0.984375},
    {Ease::InExpo, 0.00552427172802, 0.03125, 0.176776695297},
    {Ease::OutExpo, 0.823223304703, 0.96875, 0.994475728272},
    {Ease::InOutExpo, 0.015625, 0.5, 0.984375},
    {Ease::InCirc, 0.0317541634481, 0.133974596216, 0.338562172234},
    {Ease::OutCirc, 0.661437827766, 0.866025403784, 0.968245836552},
    {Ease::InOutCirc, 0.0669872981078, 0.5, 0.933012701892},
    {Ease::InBack, -0.0641365625, -0.0876975, 0.1825903125},
    {Ease::OutBack, 0.8174096875, 1.0876975, 1.0641365625},
    {Ease::InOutBack, -0.09968184375, 0.5, 1.09968184375},
    {Ease::InElastic, -0.00552427172802, -0.015625, 0.0883883476483},
    {Ease::OutElastic, 0.911611652352, 1.015625, 1.00552427173},
    {Ease::InOutElastic, 0.0119694444237, 0.5, 0.988030555576},
    {Ease::InBounce, 0.02734375, 0.234375, 0.52734375},
    {Ease::OutBounce, 0.47265625, 0.765625, 0.97265625},
    {Ease::InOutBounce, 0.1171875, 0.5, 0.8828125},
};

TEST(Ease, EveryEaseFollowsItsFormulaAndEndsExactlyAtZeroAndOne) {
  // Relies on InOutBounce being the last enumerator, counted from 0. An ease added before it
  // without a row makes the sizes differ and stops the test here.
  ASSERT_EQ(kEases.size(), static_cast<std::size_t>(Ease::InOutBounce) + 1);
  for (const auto& c : kEases) {
    SCOPED_TRACE(std::string(EaseName(c.ease)));
    EXPECT_EQ(Evaluate(c.ease, 0.0), 0.0);
    EXPECT_NEAR(Evaluate(c.ease, 0.25), c.quarter, 1e-9);
    EXPECT_NEAR(Evaluate(c.ease, 0.5), c.half, 1e-9);
    EXPECT_NEAR(Evaluate(c.ease, 0.75), c.three_quarters, 1e-9);
    EXPECT_EQ(Evaluate(c.ease, 1.0), 1.0);
    // Outside [0, 1], and NaN, progress is clamped.
    EXPECT_EQ(Evaluate(c.ease, -0.5), 0.0);
    EXPECT_EQ(Evaluate(c.ease, 2.0), 1.0);
    // NaN compares false with everything, so a plain pair of range checks would let it through; it
    // has to come out as 0.
    EXPECT_EQ(Evaluate(c.ease, std::numeric_limits<double>::quiet_NaN()), 0.0);
  }
}

TEST(AnimationCurve, LinearKeysGiveStraightSegmentsAndHoldTheEndValuesOutside) {
  // Keys are time and value. Once sorted, 0.25 lies between (0, 0) and (1, 2) and gives 0.5, while
  // 1.5 lies half-way down from 2 to 0 and gives 1.
  const auto curve = AnimationCurve::Linear({{1.0, 2.0}, {0.0, 0.0}, {2.0, 0.0}});  // unsorted
  EXPECT_DOUBLE_EQ(curve.Evaluate(0.25), 0.5);
  EXPECT_DOUBLE_EQ(curve.Evaluate(1.0), 2.0);
  EXPECT_DOUBLE_EQ(curve.Evaluate(1.5), 1.0);
  EXPECT_DOUBLE_EQ(curve.Evaluate(-3.0), 0.0);
  EXPECT_DOUBLE_EQ(curve.Evaluate(9.0), 0.0);
  // A curve without keys has no end value to hold and yields 0.
  EXPECT_EQ(AnimationCurve().Evaluate(0.5), 0.0);
}

TEST(AnimationCurve, TangentsShapeTheSegment) {
  // Flat ends: the smoothstep.
  const auto smooth = AnimationCurve::EaseInOut(0.0, 0.0, 1.0, 1.0);
  // The smoothstep 3t² - 2t³ at 0.25 is 0.1875 - 0.03125 = 0.15625.
  EXPECT_DOUBLE_EQ(smooth.Evaluate(0.25), 0.15625);
  EXPECT_DOUBLE_EQ(smooth.Evaluate(0.5), 0.5);
  // Rising out of the first key and falling into the second: a hop that lands where it began.
  const AnimationCurve hop({{0.0, 0.0, 0.0, 2.0}, {1.0, 0.0, -2.0, 0.0}});
  EXPECT_DOUBLE_EQ(hop.Evaluate(0.5), 0.5);
  EXPECT_DOUBLE_EQ(hop.Evaluate(1.0), 0.0);
  // An infinite tangent holds the left value: a step.
  const double inf = std::numeric_limits<double>::infinity();
  // The step lasts right up to the second key: 0.99 still reads 3, and time 1 reads that key's own
  // value, 7.
  const AnimationCurve step({{0.0, 3.0, 0.0, inf}, {1.0, 7.0, 0.0, 0.0}});
  EXPECT_DOUBLE_EQ(step.Evaluate(0.99), 3.0);
  EXPECT_DOUBLE_EQ(step.Evaluate(1.0), 7.0);
}

TEST(Easing, StretchesACurveOverTheTweenAndKeepsItsDrawnValues) {
  // Keys from time 2 to 4: progress 0.5 reads time 3.
  const Easing stretched(AnimationCurve::Linear({{2.0, 0.0}, {4.0, 1.0}}));
  EXPECT_DOUBLE_EQ(stretched(0.5), 0.5);
  EXPECT_DOUBLE_EQ(stretched(1.0), 1.0);
  // A designer curve need not end at 1.
  const Easing hop(AnimationCurve({{0.0, 0.0, 0.0, 2.0}, {1.0, 0.0, -2.0, 0.0}}));
  // The wrapper must not force the end to 1, or a hop would finish away from its starting place.
  EXPECT_DOUBLE_EQ(hop(1.0), 0.0);
  // This differs from the bare empty curve, which evaluates to 0 and would freeze a tween at its
  // start.
  EXPECT_DOUBLE_EQ(Easing(AnimationCurve())(0.3), 0.3);  // an empty curve eases linearly
  EXPECT_DOUBLE_EQ(Easing([](double t) { return t * 0.5; })(0.5), 0.25);
  EXPECT_DOUBLE_EQ(Easing(Ease::InQuad)(0.5), 0.25);
}

}  // namespace
}  // namespace engine
