// The pointer hint's tap on the virtual clock: when each part of the tap starts, where it
// ends, how a new tap or a reset stops the running one, and how the hint finds its target.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/pointer_hint/pointer_helper_view.h"

namespace core::pointer_hint {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Known tags have a position; "undefined" is a tag the lookup refuses outright.
struct TableLocator final : ITaggedObjectLocator {
  // Gives the view all three outcomes of a lookup: a position, nullopt for a tag that is not in
  // the table, and an exception. The view has to cope with the last two by itself.
  std::optional<engine::Vec3> FindActivePosition(std::string_view tag) const override {
    if (tag == "undefined") throw std::invalid_argument("tag is not defined");
    auto it = positions.find(std::string(tag));
    if (it == positions.end()) return std::nullopt;
    return it->second;
  }
  std::map<std::string, engine::Vec3> positions;
};

class PointerHelperViewTest : public ::testing::Test {
 protected:
  // Start runs before the view is handed out, so each test begins from the initial pose. The
  // caller owns the view, while the tweens and the locator stay with the fixture and outlive it.
  std::unique_ptr<PointerHelperView> Make(PointerHelperLook look = {}) {
    auto view = std::make_unique<PointerHelperView>(tweens_, look, locator_);
    view->Start();
    return view;
  }
  // Seconds from now until the first frame at which `holds` is true (at most `limit`).
  double TimeUntil(const std::function<bool()>& holds, double limit = 5.0) {
    const double start = loop_.Now();
    // The condition is tested before the first frame, so something already true gives 0. A test
    // that restarts a tap thus also proves that the old value was cleared.
    while (!holds()) {
      // A negative time lies outside the tolerance of every expected moment in these tests, so a
      // condition that never holds fails the check instead of hanging the run.
      if (loop_.Now() - start > limit) return -1.0;
      clock_.Frame();
    }
    return loop_.Now() - start;
  }

  // Declared first because the clock and the tween manager are built on it, and destroyed after
  // them for the same reason.
  engine::FrameLoop loop_;
  engine::VirtualClock clock_{loop_};
  engine::TweenManager tweens_{loop_};
  std::shared_ptr<TableLocator> locator_ = std::make_shared<TableLocator>();
};

TEST_F(PointerHelperViewTest, StartsHiddenAtTheInitialPose) {
  const PointerHelperLook look;
  auto view = Make(look);
  const auto& pose = view->Pose();
  EXPECT_EQ(pose.pointer_color, look.color_transparent);
  EXPECT_EQ(pose.wave_color[0], look.color_transparent);
  EXPECT_EQ(pose.wave_color[1], look.color_transparent);
  EXPECT_EQ(pose.pointer_position,
            (engine::Vec3{look.pointer_position_initial.x, look.pointer_position_initial.y, 0}));
  EXPECT_EQ(pose.pointer_scale, (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(pose.wave_scale[0], engine::Vec3{});
  EXPECT_EQ(pose.wave_scale[1], engine::Vec3{});
}

TEST_F(PointerHelperViewTest, SecondRingStartsAtHalfTheWaveDurationWhateverTheFingerMoveTakes) {
  // The finger times lie on both sides of half the wave duration (0.2 below 0.3, 0.4 above it),
  // and 1.0 is longer than the whole 0.6 wave. A second ring chained to the finger's move would
  // miss 0.3 in at least one round.
  for (double finger : {0.2, 0.4, 1.0}) {
    SCOPED_TRACE(finger);
    PointerHelperLook look;
    look.finger_move_duration = engine::Seconds(finger);
    look.wave_duration = engine::Seconds(0.6);
    auto view = Make(look);
    const auto& pose = view->Pose();
    view->AnimateClick();
    const double second_ring = TimeUntil([&] { return pose.wave_scale[1].x > 0.0f; });
    EXPECT_NEAR(second_ring, 0.3, kFrame * 1.01);
    // A fresh tap for each measurement, so each time counts from zero. With a finger time of 0.2
    // the first ring has already grown by now. The tap must shrink it back to nothing, or
    // TimeUntil would answer 0.
    view->AnimateClick();
    const double first_ring = TimeUntil([&] { return pose.wave_scale[0].x > 0.0f; });
    EXPECT_NEAR(first_ring, finger, kFrame * 1.01);
    view->AnimateClick();
    bool shown = false;  // the finger fades out only from 1.5 x the wave duration on
    const double fade_out = TimeUntil([&] {
      // A tap begins with the finger transparent, so alpha below 1 alone would be true at once.
      // The flag waits until the finger has been fully opaque, and only a later drop counts as
      // fading out.
      shown = shown || pose.pointer_color.a == 1.0f;
      return shown && pose.pointer_color.a < 1.0f;
    });
    // 1.5 x 0.6 = 0.9. With a finger time of 1.0 the fade therefore starts before the finger's
    // move is over.
    EXPECT_NEAR(fade_out, 0.9, kFrame * 1.01);
  }
}

TEST_F(PointerHelperViewTest, TapPassesThroughItsStepsAndEndsHiddenWithRingsSpread) {
  const PointerHelperLook look;
  auto view = Make(look);
  const auto& pose = view->Pose();
  view->AnimateClick();
  EXPECT_EQ(pose.wave_color[0].a, 1.0f);  // opaque but at size zero
  EXPECT_EQ(pose.wave_scale[0], engine::Vec3{});

  clock_.Advance(look.finger_move_duration);
  EXPECT_NEAR(pose.pointer_position.y, look.pointer_position_final.y, 1e-3);
  // The finger moves along y only, so x must still be the initial one.
  EXPECT_NEAR(pose.pointer_position.x, look.pointer_position_initial.x, 1e-6);
  EXPECT_NEAR(pose.pointer_scale.x, look.pointer_scale_out, 1e-3);
  EXPECT_EQ(pose.pointer_scale.z, 1.0f);
  EXPECT_NEAR(pose.pointer_color.a, 1.0f, 1e-6);

  clock_.Advance(engine::Seconds(2.0));
  EXPECT_FALSE(view->PointerSequence().IsActive());
  EXPECT_NEAR(pose.pointer_color.a, 0.0f, 1e-6);
  for (int wave = 0; wave < 2; ++wave) {
    EXPECT_NEAR(pose.wave_scale[wave].x, 1.0f, 1e-6);
    EXPECT_NEAR(pose.wave_color[wave].a, 0.0f, 1e-6);
  }
}

TEST_F(PointerHelperViewTest, NewTapOrResetStopsTheRunningOne) {
  const PointerHelperLook look;
  auto view = Make(look);
  const auto& pose = view->Pose();
  view->AnimateClick();
  clock_.Advance(engine::Seconds(0.5));
  // The handle of the old sequence is kept before the second tap replaces it; asking the view
  // afterwards would give the new sequence.
  const engine::Sequence first = view->PointerSequence();
  view->AnimateClick();
  EXPECT_FALSE(first.IsActive());
  EXPECT_EQ(pose.pointer_color.a, 0.0f);  // back to the start of a tap
  EXPECT_EQ(pose.pointer_position.y, look.pointer_position_initial.y);
  // The restarted tap runs its whole length from now.
  EXPECT_NEAR(TimeUntil([&] { return pose.wave_scale[1].x > 0.0f; }), 0.3, kFrame * 1.01);

  view->ResetPointer();
  // A copy, unlike the reference `pose`, so it keeps the ring's size at the moment of the reset.
  // If a tween were still running, the second that follows would move the live value away from it.
  const PointerHelperPose frozen = pose;
  clock_.Advance(engine::Seconds(1.0));
  EXPECT_EQ(pose.pointer_color, look.color_transparent);
  EXPECT_EQ(pose.wave_scale[1].x, frozen.wave_scale[1].x);
  EXPECT_EQ(pose.wave_color[1], look.color_transparent);
}

TEST_F(PointerHelperViewTest, FindsItsTargetByTagAndStaysPutWhenThereIsNone) {
  locator_->positions["Box Helper Point"] = {420.0f, 310.0f, 0.0f};
  auto view = Make();
  view->SetPositionByTag("Box Helper Point");
  EXPECT_EQ(view->Pose().root_position, (engine::Vec3{420.0f, 310.0f, 0.0f}));
  // "undefined" makes the locator throw, and a tag that is not in the table gives nullopt. Both
  // must leave the root at the position found by the first lookup.
  for (const char* tag : {"undefined", "Pack Helper Point", ""}) {
    SCOPED_TRACE(tag);
    EXPECT_NO_THROW(view->SetPositionByTag(tag));
    EXPECT_EQ(view->Pose().root_position, (engine::Vec3{420.0f, 310.0f, 0.0f}));
  }
}

TEST_F(PointerHelperViewTest, ViewDestroyedMidTapLeavesNothingRunning) {
  auto view = Make();
  int changes = 0;
  view->SetOnPoseChanged([&changes] { ++changes; });
  view->AnimateClick();
  clock_.Advance(engine::Seconds(0.2));
  // Shows that the tap really was writing to the pose, without which the checks after the view's
  // end would prove nothing.
  EXPECT_GT(changes, 0);
  view.reset();
  clock_.Advance(engine::Seconds(2.0));  // the sanitiser build sees any touch of the old pose
  EXPECT_EQ(tweens_.ActiveCount(), 0u);
}

}  // namespace
}  // namespace core::pointer_hint
