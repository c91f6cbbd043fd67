// The older bottom-bar button on the virtual clock: the animated switch grows height and
// width together over AnimationTime and changes the look at once; an unchanged state plays
// nothing; an instant state mid-way stops the animation and lands every value of that state.

#include <gtest/gtest.h>

#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "lobby/ui/bottom_bar_button_old_animation.h"

namespace lobby::ui {
namespace {

struct FakeButton final : IOldBottomBarButtonTarget {
  double Height() const override { return height; }
  void SetHeight(double h) override {
    height = h;
    ++changes;
  }
  double MinWidth() const override { return width; }
  void SetMinWidth(double w) override {
    width = w;
    ++changes;
  }
  void SetLook(bool a) override { active_look = a; }
  double height = 0;
  double width = 0;
  bool active_look = true;
  int changes = 0;
};

class BottomBarButtonOldTest : public ::testing::Test {
 protected:
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
  FakeButton button;
  MainBottomBarViewSettings settings{.animation_time = engine::Seconds(0.3)};
  BottomBarButtonOldAnimation animation{tweens, button, settings};
};

TEST_F(BottomBarButtonOldTest, AnimatedSwitchGrowsBothSizesAndChangesTheLookAtOnce) {
  animation.InstantSetButtonState(false);
  EXPECT_DOUBLE_EQ(button.height, 160.7);
  EXPECT_DOUBLE_EQ(button.width, 240);
  EXPECT_FALSE(button.active_look);

  animation.AnimateSetButtonState(true);
  EXPECT_TRUE(button.active_look);
  clock.Advance(engine::Seconds(0.15));
  EXPECT_GT(button.height, 160.7);
  EXPECT_LT(button.height, 176);
  EXPECT_GT(button.width, 240);
  EXPECT_LT(button.width, 290);
  clock.Advance(engine::Seconds(0.16));
  EXPECT_DOUBLE_EQ(button.height, 176);
  EXPECT_DOUBLE_EQ(button.width, 290);

  // The same state again plays nothing.
  const int changes = button.changes;
  animation.SetButtonState(true, true);
  clock.Advance(engine::Seconds(0.3));
  EXPECT_EQ(button.changes, changes);
}

TEST_F(BottomBarButtonOldTest, AnInstantStateMidWayStopsTheAnimationAndLandsItsValues) {
  animation.InstantSetButtonState(false);
  animation.AnimateSetButtonState(true);
  clock.Advance(engine::Seconds(0.1));
  animation.SetButtonState(false, false);
  EXPECT_FALSE(animation.IsActive());
  clock.Advance(engine::Seconds(0.5));
  // Width too: an inactive button never keeps the active width.
  EXPECT_DOUBLE_EQ(button.height, 160.7);
  EXPECT_DOUBLE_EQ(button.width, 240);
  EXPECT_FALSE(button.active_look);
}

}  // namespace
}  // namespace lobby::ui
