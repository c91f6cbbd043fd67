/*
 * Checks that a task id counts as running while its starts outnumber its stops, and that
 * RegisterTween adds one start and one matching stop for a tween's life. The first tests call the
 * tracker directly; the fixture runs tweens in frames of 0.1 s. Several tests start the same id a
 * second time as a probe: a tween that stopped twice would use up the probe's count, and the id
 * would no longer read as running.
 */
#include "core/timers/task_tracker.h"

#include <gtest/gtest.h>

#include "core/timers/register_tween.h"
#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"

namespace core {
namespace {

using engine::Seconds;

TEST(TaskTracker, CountsOverlappingInstances) {
  TaskTracker tracker;
  tracker.StartTask("deal");
  tracker.StartTask("deal");
  tracker.StopTask("deal");
  EXPECT_TRUE(tracker.IsTaskRunning("deal"));
  tracker.StopTask("deal");
  EXPECT_FALSE(tracker.IsTaskRunning("deal"));
  tracker.StopTask("deal");  // one stop too many changes nothing
  EXPECT_FALSE(tracker.IsTaskRunning("deal"));
  // Had the extra stop taken the count to -1, this start would only bring it back to 0 and the id
  // would not be running.
  tracker.StartTask("deal");
  EXPECT_TRUE(tracker.IsTaskRunning("deal"));
  EXPECT_FALSE(tracker.IsTaskRunning("Deal"));  // ids are compared exactly
}

// A report for an id that is not running is dropped, and the last stop, not the first, clears the
// progress.
TEST(TaskTracker, ProgressIsKeptOnlyWhileRunning) {
  TaskTracker tracker;
  EXPECT_EQ(tracker.GetTaskProgress("move"), 0.0f);
  tracker.ReportProgress("move", 0.5f);
  EXPECT_FALSE(tracker.IsTaskRunning("move"));
  EXPECT_EQ(tracker.GetTaskProgress("move"), 0.0f);

  tracker.StartTask("move");
  tracker.ReportProgress("move", 0.25f);
  tracker.StartTask("move");  // a second instance keeps the progress
  EXPECT_EQ(tracker.GetTaskProgress("move"), 0.25f);
  tracker.StopTask("move");
  tracker.StopTask("move");
  EXPECT_EQ(tracker.GetTaskProgress("move"), 0.0f);
}

class RegisterTweenTest : public ::testing::Test {
 protected:
  // Animates `value_` towards 1 from its current value, so a second tween in the same test need
  // not begin at 0.
  engine::Tween MakeTween(double seconds) {
    return tweens_.To([this] { return value_; }, [this](float v) { value_ = v; }, 1.0f,
                      Seconds(seconds));
  }
  void Frames(int n) { clock_.Frames(n); }

  engine::FrameLoop loop_;
  engine::VirtualClock clock_{loop_, Seconds(0.1)};
  engine::TweenManager tweens_{loop_};
  TaskTracker tracker_;
  float value_ = 0.0f;
};

TEST_F(RegisterTweenTest, StartsWhenPlayingAndStopsOnceAtCompletion) {
  auto tween = MakeTween(0.3);
  RegisterTween(tracker_, tween, "anim", /*start_immediately=*/false, /*report_progress=*/false);
  tracker_.StartTask("anim");  // another piece of work under the same id
  Frames(1);
  // The probe and the tween make a count of 2; the kill takes it to 1, and the later frames must
  // not lower it again.
  tween.Kill();  // killed after it started playing: stopped once
  Frames(3);
  EXPECT_TRUE(tracker_.IsTaskRunning("anim"));  // the other instance is still running
  tracker_.StopTask("anim");
  EXPECT_FALSE(tracker_.IsTaskRunning("anim"));

  auto completing = MakeTween(0.3);
  RegisterTween(tracker_, completing, "anim", false, false);
  EXPECT_FALSE(tracker_.IsTaskRunning("anim"));  // not before it plays
  Frames(1);
  EXPECT_TRUE(tracker_.IsTaskRunning("anim"));
  tracker_.StartTask("anim");
  // Five frames are 0.5 s, well past the tween's 0.3 s, so both completion and the clean-up after
  // it fall inside.
  Frames(5);  // completes, then the manager kills it: one stop only
  EXPECT_TRUE(tracker_.IsTaskRunning("anim"));
  tracker_.StopTask("anim");
  EXPECT_FALSE(tracker_.IsTaskRunning("anim"));
}

TEST_F(RegisterTweenTest, StartImmediatelyAndKeepExistingCallbacks) {
  int completions = 0;
  auto tween = MakeTween(0.2);
  // Set before registration, so RegisterTween has to add its own completion handling without
  // replacing this one.
  tween.OnComplete([&] { ++completions; });
  RegisterTween(tracker_, tween, "chip", /*start_immediately=*/true, false);
  EXPECT_TRUE(tracker_.IsTaskRunning("chip"));
  tween.Complete();
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tracker_.IsTaskRunning("chip"));
  Frames(2);
  EXPECT_FALSE(tracker_.IsTaskRunning("chip"));
}

TEST_F(RegisterTweenTest, ReportsProgressOverAllLoops) {
  // Linear easing and two loops of 0.4 s make the expected values plain: 0.2 / 0.8 = 0.25 and 0.6
  // / 0.8 = 0.75. Progress counted per loop would give 0.5 both times.
  auto tween = MakeTween(0.4).SetEase(engine::Ease::Linear).SetLoops(2);
  RegisterTween(tracker_, tween, "spin", false, /*report_progress=*/true);
  Frames(2);  // 0.2 s of 0.8 s
  EXPECT_NEAR(tracker_.GetTaskProgress("spin"), 0.25f, 1e-4);
  Frames(4);  // into the second loop
  EXPECT_NEAR(tracker_.GetTaskProgress("spin"), 0.75f, 1e-4);
  Frames(3);
  EXPECT_FALSE(tracker_.IsTaskRunning("spin"));
}

TEST_F(RegisterTweenTest, UnplayedOrEndedTweensLeaveTheTrackerAlone) {
  tracker_.StartTask("anim");
  auto never_played = MakeTween(1.0);
  RegisterTween(tracker_, never_played, "anim", false, false);
  // This tween never added a start, so its kill must not take away the one made by hand above.
  never_played.Kill();
  EXPECT_TRUE(tracker_.IsTaskRunning("anim"));

  engine::Tween ended;  // an empty handle answers as an ended tween
  // Even an immediate start is skipped for an ended tween, as no later event would stop the task.
  RegisterTween(tracker_, ended, "other", true, false);
  EXPECT_FALSE(tracker_.IsTaskRunning("other"));
}

}  // namespace
}  // namespace core
