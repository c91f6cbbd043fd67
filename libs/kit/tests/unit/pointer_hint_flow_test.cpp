// The "PointerHelper" scene's logic end to end: the installer's bindings, the signals, the
// commands and the presenter against a fake view, with the three-second pulse on the virtual
// clock.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/commands/command_executor.h"
#include "core/commands/execution_guard.h"
#include "core/feature_signals/effect_signals.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "kit/pointer_hint/pointer_helper_commands.h"
#include "kit/pointer_hint/pointer_helper_data.h"
#include "kit/pointer_hint/pointer_helper_installer.h"
#include "kit/pointer_hint/pointer_helper_view_interface.h"

namespace core::pointer_hint {
namespace {

// Writes down each call with the time it came.
struct FakeView final : IPointerHelperView {
  explicit FakeView(const engine::FrameLoop& loop) : loop(loop) {}
  void AnimateClick() override {
    calls.push_back("AnimateClick");
    // Stamped with the virtual clock's time, so taps can be compared with the moment of a request.
    tap_times.push_back(loop.Now());
  }
  void ResetPointer() override { calls.push_back("ResetPointer"); }
  void ResetPositionsandScale() override { calls.push_back("ResetPositionsandScale"); }
  void SetPositionByTag(const std::string& tag) override { calls.push_back("Tag " + tag); }

  const engine::FrameLoop& loop;
  std::vector<std::string> calls;
  std::vector<double> tap_times;
};

class PointerHintFlowTest : public ::testing::Test {
 protected:
  // The order matters: the signals are declared and the project is started before the child scene
  // is made, and the view is bound before the installer's bindings are started. Starting the scene
  // already calls the view, so tests that check later calls clear its lists first.
  PointerHintFlowTest() {
    auto guard = std::make_shared<ExecutionGuard>();
    project_.Bind<ICommandExecutor, CommandExecutor>().FromInstance(
        std::make_shared<CommandExecutor>(guard));
    project_.DeclareSignal<AnimatePointerHelperSignal>();
    project_.DeclareSignal<DisposePointerHelperSignal>();
    project_.Start();
    scene_ = project_.CreateChild();
    scene_->BindInstance<IPointerHelperView>(view_);
    PointerHelperInstaller::InstallBindings(*scene_);
    scene_->Start();
  }

  // Fired on the project container although the listeners live in the child scene, so these tests
  // also cover signals passing from parent to child.
  void Request(const std::string& tag) {
    AnimatePointerHelperSignal signal{tag};
    project_.Signals().Fire(signal);
  }
  void Dispose() { project_.Signals().Fire<DisposePointerHelperSignal>(); }
  // Tap starts relative to `origin`, one per pulse tick (each tick starts the tap twice: on
  // true and on false, the second replacing the first).
  std::vector<double> TapsSince(double origin) const {
    std::vector<double> taps;
    // Steps through the taps in pairs. An unpaired last entry is left out of the result.
    for (std::size_t i = 0; i + 1 < view_->tap_times.size(); i += 2) {
      EXPECT_DOUBLE_EQ(view_->tap_times[i], view_->tap_times[i + 1]);
      taps.push_back(view_->tap_times[i] - origin);
    }
    return taps;
  }

  // The scene is declared last so that it is destroyed before its parent, the view and the loop
  // they all depend on.
  engine::FrameLoop loop_;
  engine::VirtualClock clock_{loop_};
  engine::Container project_{&loop_};
  std::shared_ptr<FakeView> view_ = std::make_shared<FakeView>(loop_);
  std::unique_ptr<engine::Container> scene_;
};

TEST_F(PointerHintFlowTest, StartsWithTheViewResetAndHidden) {
  // These calls come from the fixture's constructor alone: the first state of the model is passed
  // on to the view before any request is made.
  EXPECT_EQ(view_->calls, (std::vector<std::string>{"Tag ", "AnimateClick", "ResetPointer",
                                                    "ResetPositionsandScale"}));
}

TEST_F(PointerHintFlowTest, RequestPlacesTheHintOnceAndTapsEveryThreeSecondsFromTheRequest) {
  view_->calls.clear();
  view_->tap_times.clear();
  const double origin = loop_.Now();
  Request(std::string(AnimatePointerHelperSignal::CollectionBox));
  EXPECT_EQ(view_->calls, std::vector<std::string>{"Tag Box Helper Point"});
  // 9.5 s holds the taps at 3, 6 and 9 s but not the one at 12 s. The request itself gives no tap.
  clock_.Advance(engine::Seconds(9.5));
  auto taps = TapsSince(origin);
  ASSERT_EQ(taps.size(), 3u);
  for (std::size_t i = 0; i < taps.size(); ++i) EXPECT_NEAR(taps[i], 3.0 * (i + 1), 1.0 / 60.0);

  view_->calls.clear();
  Request(std::string(AnimatePointerHelperSignal::CollectionBox));  // same tag: not re-placed
  EXPECT_TRUE(view_->calls.empty());
}

TEST_F(PointerHintFlowTest, DisposeBeforeTheFirstTapShowsNoTapAndResetsTheView) {
  view_->tap_times.clear();
  Request("Box Helper Point");
  clock_.Advance(engine::Seconds(2.0));
  view_->calls.clear();
  Dispose();
  EXPECT_EQ(view_->calls, (std::vector<std::string>{"ResetPointer", "ResetPositionsandScale"}));
  // More than three periods, so a pulse that survived the dispose would have tapped by now.
  clock_.Advance(engine::Seconds(10.0));
  EXPECT_TRUE(view_->tap_times.empty());
  auto model = scene_->Resolve<IPointerHelperData>();
  EXPECT_FALSE(model->Interval().IsActive());
  EXPECT_FALSE(model->GetIsPointerHelperActive());
}

TEST_F(PointerHintFlowTest, SecondRequestRestartsThePulsePhase) {
  view_->tap_times.clear();
  const double origin = loop_.Now();
  Request("Box Helper Point");
  clock_.Advance(engine::Seconds(1.0));
  Request("Inventory Helper Point");
  // The second request comes at 1 s, so the taps fall at 4 and 7 s, and the clock stops at 8.5 s,
  // before the one at 10 s. Had the first pulse run on, there would be taps at 3 and 6 s.
  clock_.Advance(engine::Seconds(7.5));
  auto taps = TapsSince(origin);
  ASSERT_EQ(taps.size(), 2u);
  EXPECT_NEAR(taps[0], 4.0, 1.0 / 30.0);
  EXPECT_NEAR(taps[1], 7.0, 1.0 / 30.0);
}

TEST_F(PointerHintFlowTest, DisposeWhileIdleChangesNothing) {
  // Clearing first leaves out the calls made at the start, so an empty list shows that an idle
  // dispose does not even repeat the reset.
  view_->calls.clear();
  Dispose();
  clock_.Advance(engine::Seconds(4.0));
  EXPECT_TRUE(view_->calls.empty());
}

TEST_F(PointerHintFlowTest, CommandSucceedsOnTheNextFrameAndWaitsWhileAPulseIsCleared) {
  auto animate = scene_->Resolve<AnimatePointerHelperCommand>();
  EXPECT_EQ(animate->Period(), engine::Seconds(3.0));
  std::vector<ExecutionResult> results;
  animate->Run("Pack Helper Point");
  // This form takes no tag: it keeps the one from the run before and reports its result through
  // the callback.
  animate->Run([&results](ExecutionResult r) { results.push_back(r); });
  EXPECT_EQ(animate->TagName(), "Pack Helper Point");
  // The result never comes inside Run() itself; it takes a frame of the loop.
  EXPECT_TRUE(results.empty());
  clock_.Frame();
  EXPECT_EQ(results, std::vector<ExecutionResult>{ExecutionResult::Success()});

  // A dispose between the request and its next frame: the wait lasts until a new pulse.
  results.clear();
  animate->Run([&results](ExecutionResult r) { results.push_back(r); });
  scene_->Resolve<DisposePointerHelperCommand>()->Run();
  clock_.Frames(30);
  EXPECT_TRUE(results.empty());
  // The new pulse releases the older wait, which then reports exactly once.
  Request("Pack Helper Point");
  clock_.Frames(2);
  EXPECT_EQ(results.size(), 1u);

  // The scene going away ends the wait without a result.
  results.clear();
  animate->Run([&results](ExecutionResult r) { results.push_back(r); });
  Dispose();
  // The test still holds the command here, so it is the scene's end, not the command's own
  // destruction, that has to stop the wait.
  scene_.reset();
  clock_.Frames(5);
  EXPECT_TRUE(results.empty());
}

}  // namespace
}  // namespace core::pointer_hint
