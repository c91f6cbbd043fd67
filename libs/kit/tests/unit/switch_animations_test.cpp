// A tab's switch between its looks and an on/off switch's slide, on the virtual clock.

#include <gtest/gtest.h>

#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/widgets/switch_motion.h"
#include "kit/widgets/tab_motion.h"

namespace kit {
namespace {

// Plays tab and switch motions against plain in-memory looks and checks the values written at
// chosen moments. One frame loop feeds both the virtual clock and the tween manager, so a motion
// advances only when a test calls Run. Each test makes a look, builds a motion over it, then
// alternates requests with Run and reads the look's fields.
class SwitchAnimationsTest : public ::testing::Test {
 protected:
  void Run(double seconds) { clock_.Advance(engine::Seconds(seconds)); }

  // Must stay declared first: the clock and the tween manager are built from it and destroyed
  // before it.
  engine::FrameLoop loop_;
  engine::VirtualClock clock_{loop_};
  engine::TweenManager tweens_{loop_};
};

struct FakeTab final : ITabLook {
  engine::Vec2 IconPosition() const override { return position; }
  void SetIconPosition(engine::Vec2 p) override { position = p; }
  double IconScale() const override { return scale; }
  void SetIconScale(double s) override { scale = s; }
  double DotAlpha() const override { return dot; }
  void SetDotAlpha(double a) override { dot = a; }
  void SetIconActive(bool a) override { active_icon = a; }
  // The start values differ from the inactive look, so checks made right after construction prove
  // that TabMotion wrote them.
  engine::Vec2 position{-1, -1};
  double scale = -1;
  double dot = -1;
  bool active_icon = true;
};

// Linear curves keep the expected values simple: at half the time y is 5 and the scale 1.1.
TabMotionSettings LinearTab() {
  TabMotionSettings s;
  s.position_active = {0, 10};
  s.position_inactive = {0, 0};
  s.scale_active = 1.2;
  s.move_curve = s.scale_curve = s.fade_curve = engine::Ease::Linear;
  return s;
}

TEST_F(SwitchAnimationsTest, TabStartsInactiveAndMovesScalesAndFadesOverTheDuration) {
  FakeTab tab;
  TabMotion motion(tweens_, tab, LinearTab());
  EXPECT_FLOAT_EQ(tab.position.y, 0.0f) << "the inactive look at once";
  EXPECT_DOUBLE_EQ(tab.scale, 1.0);
  EXPECT_DOUBLE_EQ(tab.dot, 0.0);
  EXPECT_FALSE(tab.active_icon);

  motion.SetActive(true);
  Run(0.1);
  EXPECT_TRUE(tab.active_icon) << "the picture swaps at the start";
  EXPECT_NEAR(tab.position.y, 5.0, 0.5);
  EXPECT_NEAR(tab.scale, 1.1, 0.01);
  EXPECT_NEAR(tab.dot, 0.5, 0.05);
  // Now 0.25 s in total, past the 0.2 s switch, so the end values can be compared exactly.
  Run(0.15);
  EXPECT_FLOAT_EQ(tab.position.y, 10.0f);
  EXPECT_DOUBLE_EQ(tab.scale, 1.2);
  EXPECT_DOUBLE_EQ(tab.dot, 1.0);
  EXPECT_FALSE(motion.IsPlaying());

  motion.SetActive(false);
  Run(0.25);
  EXPECT_FLOAT_EQ(tab.position.y, 0.0f);
  EXPECT_DOUBLE_EQ(tab.scale, 1.0);
  EXPECT_DOUBLE_EQ(tab.dot, 0.0);
  EXPECT_FALSE(tab.active_icon);
}

TEST_F(SwitchAnimationsTest, TabAlreadyInTheStateStartsNothingAndASwitchMidwayReplaysWhole) {
  FakeTab tab;
  TabMotion motion(tweens_, tab, LinearTab());
  motion.SetActive(false);
  EXPECT_FALSE(motion.IsPlaying());
  motion.SetActive(true);
  Run(0.1);
  motion.SetActive(true);
  // 0.15 s of 0.2 s gives 0.75; a restart at the second call would give about 0.25.
  Run(0.05);
  EXPECT_NEAR(tab.dot, 0.75, 0.05) << "the same state again does not restart the switch";
  // Deactivating mid-way jumps to the active look and plays the whole way down.
  motion.SetActive(false);
  EXPECT_DOUBLE_EQ(tab.dot, 1.0);
  EXPECT_DOUBLE_EQ(tab.scale, 1.2);
  // Half of the way down from 1.0 gives 0.5; turning back from 0.75 would give less.
  Run(0.1);
  EXPECT_NEAR(tab.dot, 0.5, 0.05);
  Run(0.15);
  EXPECT_DOUBLE_EQ(tab.dot, 0.0);
}

struct FakeSwitch final : ISwitchLook {
  double KnobPosition() const override { return knob; }
  void SetKnobPosition(double p) override { knob = p; }
  double OnAlpha() const override { return on_alpha; }
  void SetOnAlpha(double a) override { on_alpha = a; }
  void SetKnobActive(bool on) override { active_sprite = on; }
  double knob = 0;
  double on_alpha = 0;
  bool active_sprite = false;
};

TEST_F(SwitchAnimationsTest, SwitchSwapsTheKnobAtOnceAndSlidesOverAFifthOfASecond) {
  FakeSwitch look;
  SwitchMotion motion(tweens_, look);
  motion.Show(true);
  EXPECT_TRUE(look.active_sprite);
  EXPECT_DOUBLE_EQ(look.knob, 0.0);
  Run(0.1);
  // Out-sine: past half-way at half the time.
  EXPECT_GT(look.knob, 0.6);
  // The sine of a quarter of pi is about 0.71, inside both bounds.
  EXPECT_LT(look.knob, 0.8);
  EXPECT_DOUBLE_EQ(look.on_alpha, look.knob);
  Run(0.12);
  EXPECT_DOUBLE_EQ(look.knob, 1.0);
  EXPECT_DOUBLE_EQ(look.on_alpha, 1.0);
  EXPECT_FALSE(motion.IsPlaying()) << "forgotten once complete";

  // The second argument turns the animation off, so the values are checked without a Run.
  motion.Show(false, false);
  EXPECT_DOUBLE_EQ(look.knob, 0.0) << "without animation at once";
  EXPECT_FALSE(look.active_sprite);
}

TEST_F(SwitchAnimationsTest, TwoQuickTapsEndWhereTheyStartedTurningBackFromMidway) {
  FakeSwitch look;
  SwitchMotion motion(tweens_, look);
  motion.Show(true);
  Run(0.05);
  // Kept to show that a switch turns back from here, unlike a tab, which first jumps to its end
  // look.
  const double midway = look.knob;
  EXPECT_GT(midway, 0.0);
  motion.Show(false);
  EXPECT_DOUBLE_EQ(look.knob, midway) << "the slide turns back from where it is";
  EXPECT_FALSE(look.active_sprite);
  Run(0.25);
  EXPECT_DOUBLE_EQ(look.knob, 0.0);
  EXPECT_DOUBLE_EQ(look.on_alpha, 0.0);
}

}  // namespace
}  // namespace kit
