// The attention bounce on the virtual clock: the wait, the rise and the fall back, the endless
// repetition, a paused build, and the stop that leaves the target at rest.

#include "lobby/components/bounce_animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"

namespace lobby {
namespace {

struct FakeTarget final : views::IBounceTarget {
  void SetLocalY(double value) override { y = value; }
  double LocalY() const override { return y; }
  void SetScaleY(double value) override { scale = value; }
  double y = 7.0;  // somewhere else than the rest place, as a widget mid-layout
  double scale = 1.0;
};

struct Fixture {
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
  std::unique_ptr<FakeTarget> made = std::make_unique<FakeTarget>();
  FakeTarget* target = made.get();  // owned by the component once given to it
  BounceSettings settings = [] {
    BounceSettings s;
    s.initial_y = 100.0;
    return s;
  }();
};

TEST(BounceAnimator, WaitsThenJumpsAndFallsBackEveryRepetition) {
  Fixture f;
  BounceAnimatorViewComponent bounce(f.tweens, std::move(f.made), f.settings);
  bounce.Start();
  f.clock.Advance(engine::Seconds(1.9));
  EXPECT_DOUBLE_EQ(f.target->scale, 1.0);  // still waiting
  for (int repetition = 0; repetition < 3; ++repetition) {
    SCOPED_TRACE(repetition);
    // Mid-jump: at the top, stretched.
    f.clock.Advance(engine::Seconds(repetition == 0 ? 0.6 : 2.5));
    EXPECT_NEAR(f.target->y, 120.0, 0.5);
    EXPECT_NEAR(f.target->scale, 1.2, 0.01);
    // Landed, and waiting again.
    f.clock.Advance(engine::Seconds(0.5));
    EXPECT_NEAR(f.target->y, 100.0, 0.5);
    EXPECT_NEAR(f.target->scale, 1.0, 0.01);
    EXPECT_TRUE(bounce.IsBouncing());
  }
}

TEST(BounceAnimator, APausedBuildHoldsStillAndStopLeavesTheTargetAtRest) {
  Fixture f;
  BounceAnimatorViewComponent bounce(f.tweens, std::move(f.made), f.settings);
  bounce.CreateAnimation(false);
  f.clock.Advance(engine::Seconds(2.5));
  EXPECT_DOUBLE_EQ(f.target->y, 7.0);
  bounce.CreateAnimation(true);  // a new build replaces the paused one
  f.clock.Advance(engine::Seconds(2.5));
  EXPECT_GT(f.target->y, 110.0);
  bounce.StopAnimation();
  EXPECT_FALSE(bounce.IsBouncing());
  EXPECT_DOUBLE_EQ(f.target->y, 100.0);
  EXPECT_DOUBLE_EQ(f.target->scale, 1.0);
  f.clock.Advance(engine::Seconds(5));
  EXPECT_DOUBLE_EQ(f.target->y, 100.0);
  bounce.StopAnimation();  // nothing to stop: harmless
}

}  // namespace
}  // namespace lobby
