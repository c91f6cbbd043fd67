// The spin's integer angles, its course over time and the pointer's lean.

#include "rewards/views/wheel/spin_maths.h"

#include <gtest/gtest.h>

namespace rewards::views {
namespace {

TEST(SpinMaths, SectorHalfAndTargetAreWholeDegrees) {
  struct Case {
    int count, index, sector, half, target;
  };
  for (const Case c : {Case{8, 3, 45, 22, 1935}, Case{7, 2, 51, 25, 1902}, Case{8, 0, 45, 22, 1800},
                       Case{0, 3, 0, 0, 1800}}) {
    // The sector is 360 / count cut to whole degrees, its half is cut again, and the target adds
    // index sectors to five full turns: for 7 and 2 that is 51, 25 and 1800 + 2 * 51 = 1902. A
    // count of 0 must give a sector of 0, not a division by zero.
    const SpinPlan plan = PlanSpin(c.count, c.index);
    EXPECT_EQ(plan.sector, c.sector) << c.count << "/" << c.index;
    EXPECT_EQ(plan.half, c.half) << c.count << "/" << c.index;
    EXPECT_EQ(plan.target, c.target) << c.count << "/" << c.index;
  }
}

TEST(SpinMaths, TheWheelWindsBackSpinsPastAndSettlesOnTheTarget) {
  const SpinPlan plan = PlanSpin(8, 3);
  EXPECT_DOUBLE_EQ(SpinnerAngleAt(plan, 0), 0);
  // Both overshoots equal the plan's half: 22 degrees back before the spin, then 1935 + 22 = 1957
  // before it settles.
  EXPECT_DOUBLE_EQ(SpinnerAngleAt(plan, kWindBackEnd), -22);
  EXPECT_DOUBLE_EQ(SpinnerAngleAt(plan, kLongSpinEnd), 1957);
  EXPECT_DOUBLE_EQ(SpinnerAngleAt(plan, kSettleEnd), 1935);
  EXPECT_DOUBLE_EQ(SpinnerAngleAt(plan, kFlashEnd), 1935);
  double previous = SpinnerAngleAt(plan, kWindBackEnd);
  for (double t = kWindBackEnd + 0.1; t <= kLongSpinEnd; t += 0.1) {
    const double angle = SpinnerAngleAt(plan, t);
    EXPECT_GE(angle, previous) << t;  // forward only during the long spin
    previous = angle;
  }
}

TEST(SpinMaths, ThePointerLeansAcrossEachSectorAndSpringsBackAtItsMiddle) {
  struct Case {
    double angle, lean;
  };
  for (const Case c : {Case{0, -20}, Case{22.5, 0}, Case{33.75, -10}, Case{45, -20}, Case{-22.5, 0},
                       Case{360 + 11.25, -30}}) {
    // The cases fit -40 times the share of a sector passed since the last middle: 33.75 is a
    // quarter of 45 past 22.5, so -10.
    EXPECT_NEAR(PointerLean(c.angle, 8), c.lean, 1e-9) << c.angle;
  }
  EXPECT_EQ(PointerLean(100, 0), 0);
}

TEST(SpinMaths, LightsChaseOneAfterAnotherAndFlashFourTimesTogether) {
  struct Case {
    double t;
    int light;
    double alpha;
  };
  // 16 lights: a round of the chase takes 0.8 s; light 0 starts at 0.05 s, light 3 at 0.2 s.
  for (const Case c : {Case{0.0, 0, 0}, Case{0.1, 0, 0.5}, Case{0.2, 0, 1}, Case{0.3, 0, 0.5},
                       Case{0.35, 0, 0}, Case{0.25, 3, 0.5}, Case{0.19, 3, 0}, Case{0.95, 0, 1}}) {
    // Light 0 is full at 0.2 s and dark by 0.35 s; 0.95 s is 0.15 s into its second round, so it
    // is full again.
    EXPECT_NEAR(ChaseLightAlpha(c.t, c.light, 16), c.alpha, 1e-9) << c.t << " " << c.light;
  }
  EXPECT_EQ(ChaseLightAlpha(0.2, 0, 0), 0);
  EXPECT_NEAR(FlashLightAlpha(0.15), 1, 1e-9);
  // Each flash takes 0.3 s, so 0.95 s is 0.05 s into the fourth.
  EXPECT_NEAR(FlashLightAlpha(0.3 * 3 + 0.05), 0.5, 1e-9);  // the fourth toggle
  EXPECT_NEAR(FlashLightAlpha(1.2), 0, 1e-9);               // done after four
}

}  // namespace
}  // namespace rewards::views
