/*
 * Checks the awaitable scene commands: showing, hiding, loading and unloading. Show and hide fire
 * a signal and wait until the scene answers or a time-out of about 1.5 s of game time ends the
 * wait, so an unanswered request still completes. Load and unload finish over frames and report
 * through their result. The journal holds the signals that were fired.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "core/scenes/async_scene_commands.h"
#include "core/testing/scene_flow_fixture.h"

namespace core {
namespace {

using testing_support::Journal;
using testing_support::SceneFlowFixture;
using Mode = testing_support::TestActivity::Mode;
using std::chrono::milliseconds;

// Takes the commands from the project container, so the tests use them as they are bound there.
class AsyncSceneCommandsTest : public ::testing::Test, public SceneFlowFixture {
 protected:
  next::ActivateLoadedSceneAsyncChain& Show() {
    return *project->Resolve<next::ActivateLoadedSceneAsyncChain>();
  }
  next::DeactivateLoadedSceneAsyncChain& Hide() {
    return *project->Resolve<next::DeactivateLoadedSceneAsyncChain>();
  }
  next::LoadSceneCommand& Load() { return *project->Resolve<next::LoadSceneCommand>(); }
  next::UnloadSceneCommand& Unload() { return *project->Resolve<next::UnloadSceneCommand>(); }

  // Loads the scene hidden, through the awaitable load, and lets it start.
  void Preload(const std::string& name, Mode mode) {
    // ASSERT_TRUE needs a function that returns void, so the result of the load is checked here
    // and not handed back.
    AddScene(name, mode);
    auto load = Load().Execute(name, {});
    clock.Frames(2);
    ASSERT_TRUE(load.IsSucceeded());
    ASSERT_TRUE(load.Result());
  }
};

TEST_F(AsyncSceneCommandsTest, ASceneThatAnswersAtOnceEndsTheWaitInTheSameFrame) {
  Preload("Rewards Popup", Mode::kInstant);
  // An instant scene answers while Execute is still running, so the result is ready without a
  // frame.
  auto shown = Show().Execute("Rewards Popup", {});
  EXPECT_TRUE(shown.IsSucceeded());
  EXPECT_TRUE(Controller().IsActive("Rewards Popup"));  // the controller sees it too
  auto hidden = Hide().Execute("Rewards Popup", {});
  EXPECT_TRUE(hidden.IsSucceeded());
  EXPECT_FALSE(Controller().IsActive("Rewards Popup"));
  // The space after "deactivate" keeps "deactivated" entries out of the list.
  EXPECT_EQ(Entries("deactivate "), Journal{"deactivate Rewards Popup"});
}

TEST_F(AsyncSceneCommandsTest, ASceneThatNeverAnswersEndsTheWaitAfterTheTimeOut) {
  auto shown = Show().Execute("Roulette Popup", {});  // not loaded: nothing answers
  // The checks at 1450 ms and 1550 ms enclose the time-out. The wait ends as a success, so the
  // caller cannot tell from the status that nothing answered.
  clock.Advance(milliseconds(1450));
  EXPECT_FALSE(shown.IsDone());
  clock.Advance(milliseconds(100));
  EXPECT_TRUE(shown.IsSucceeded());
  EXPECT_EQ(journal, Journal{"activate Roulette Popup"});
}

TEST_F(AsyncSceneCommandsTest, ThePausedGameDoesNotRunTheTimeOut) {
  auto hidden = Hide().Execute("Roulette Popup", {});
  loop.SetTimeScale(0.0);
  // Twice the time-out passes at time scale 0 and counts for nothing; afterwards the whole
  // time-out is still to run.
  clock.Advance(milliseconds(3000));
  EXPECT_FALSE(hidden.IsDone());
  loop.SetTimeScale(1.0);
  clock.Advance(milliseconds(1550));
  EXPECT_TRUE(hidden.IsSucceeded());
}

// The first wait starts at 0 ms, the other two at 1000 ms. At 1550 ms the first has timed out and
// the third is 550 ms old; at 2550 ms the third is done as well. With a shared timer, the answer
// to the second would have disturbed the others.
TEST_F(AsyncSceneCommandsTest, OverlappingWaitsKeepTimeOutsOfTheirOwn) {
  Preload("Shop", Mode::kManual);
  auto first = Show().Execute("Roulette Popup", {});
  clock.Advance(milliseconds(1000));
  auto second = Show().Execute("Shop", {});
  Activity("Shop").Finish();  // the second wait ends by the scene's answer...
  EXPECT_TRUE(second.IsSucceeded());
  auto third = Show().Execute("Daily Chest Popup", {});
  clock.Advance(milliseconds(550));
  EXPECT_TRUE(first.IsSucceeded());  // ...which leaves the first one's time-out running
  EXPECT_FALSE(third.IsDone());      // and the third's is its own, started later
  clock.Advance(milliseconds(1000));
  EXPECT_TRUE(third.IsSucceeded());
}

// The token is looked at before the signal is fired and again when the time-out ends the wait.
// Cancelling in between changes nothing at that moment, and a scene that answers still gives
// success.
TEST_F(AsyncSceneCommandsTest, ACancelledCallerEndsCancelledOnlyWhenTheTimeOutEndedTheWait) {
  engine::CancellationSource before;
  before.Cancel();
  auto refused = Show().Execute("Shop", before.Token());
  EXPECT_TRUE(refused.IsCancelled());
  EXPECT_TRUE(journal.empty());  // nothing fired

  Preload("Shop", Mode::kManual);
  engine::CancellationSource answered;
  auto shown = Show().Execute("Shop", answered.Token());
  answered.Cancel();
  EXPECT_FALSE(shown.IsDone());  // the token does not cut the wait short
  Activity("Shop").Finish();
  EXPECT_TRUE(shown.IsSucceeded());

  engine::CancellationSource timed_out;
  // Mail is not loaded, so nothing answers and the time-out decides. The token was cancelled by
  // then, which turns the end into a cancellation.
  auto hidden = Hide().Execute("Mail", timed_out.Token());
  timed_out.Cancel();
  clock.Advance(milliseconds(1550));
  EXPECT_TRUE(hidden.IsCancelled());
}

// The result tells whether the scene is loaded as the call ends. A call made during another load
// returns false at once instead of waiting, so false does not prove that the load failed.
TEST_F(AsyncSceneCommandsTest, TheAwaitableLoadNeitherShowsNorLoadsTwice) {
  AddScene("Shop");
  auto first = Load().Execute("Shop", {});
  auto second = Load().Execute("Shop", {});  // under way
  ASSERT_TRUE(second.IsSucceeded());
  EXPECT_FALSE(second.Result());
  clock.Frames(2);
  ASSERT_TRUE(first.IsSucceeded());
  EXPECT_TRUE(first.Result());
  EXPECT_EQ(Entries("loaded"), Journal{});  // no SceneLoadedSignal: no pending action runs
  EXPECT_EQ(Activity("Shop").calls, 0);

  // Already loaded: true at once, without a frame.
  auto again = Load().Execute("Shop", {});
  ASSERT_TRUE(again.IsSucceeded());
  EXPECT_TRUE(again.Result());

  // An unknown scene gives a finished task with the result false, not a failed one.
  auto missing = Load().Execute("Nowhere", {});
  clock.Frames(2);
  ASSERT_TRUE(missing.IsSucceeded());
  EXPECT_FALSE(missing.Result());
  AddScene("Nowhere");
  auto retried = Load().Execute("Nowhere", {});
  clock.Frames(2);
  EXPECT_TRUE(retried.Result());  // a failed load does not block the name

  engine::CancellationSource cancelled;
  cancelled.Cancel();
  // The token is checked first, even for a scene that is loaded and would need no work.
  EXPECT_TRUE(Load().Execute("Shop", cancelled.Token()).IsCancelled());
}

TEST_F(AsyncSceneCommandsTest, UnloadCompletesAtOnceForASceneThatIsNotLoaded) {
  auto nothing = Unload().Execute("Shop", {});
  EXPECT_TRUE(nothing.IsSucceeded());

  Preload("Shop", Mode::kInstant);
  auto unload = Unload().Execute("Shop", {});
  // A real unload takes frames, so the task must not be done before the scene has gone.
  EXPECT_FALSE(unload.IsDone());
  clock.Frames(2);
  EXPECT_TRUE(unload.IsSucceeded());
  EXPECT_EQ(scenes->Find("Shop"), nullptr);
}

}  // namespace
}  // namespace core
