// The rewards popup's showing on a headless scene engine: the project-wide command loads the
// scene, the scene's chain shows the rewards and waits for the close press, and the hide and
// the unload run after a close, a failure and a cancellation alike. And the scale-in's timing
// on the virtual clock.

#include "kit/rewards_popup/rewards_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/scenes/stage_elements.h"
#include "core/testing/scene_flow_fixture.h"
#include "core/testing/scene_stage_fakes.h"

namespace core::rewards_popup {
namespace {

using testing_support::Journal;
using testing_support::TestActivity;

// Writes each call into the journal shared with the scene's activity, so one list gives the order
// across both. The scale-in stays pending until the test calls FinishScaleIn.
struct FakeView final : IRewardsView {
  explicit FakeView(Journal& journal) : journal(journal) {}
  void SetDelegate(IRewardsViewDelegate* d) override { delegate = d; }
  void Setup(const std::vector<RewardTile>& tiles) override {
    // With no tiles the entry is the bare word "setup"; a coin of 250 and a ticket of 3 give
    // "setup coin=250 ticket=3".
    std::string entry = "setup";
    for (const auto& t : tiles) entry += " " + t.asset + "=" + std::to_string(t.value);
    journal.push_back(entry);
  }
  void ResetView() override { journal.push_back("reset"); }
  engine::Task<void> ShowRewards() override {
    journal.push_back("scale-in");
    // This is no coroutine, so the exception leaves the call itself instead of arriving in a
    // returned task. The journal already holds "scale-in" by then, but no completion source is
    // made.
    if (fail) throw std::runtime_error("no scale-in");
    scale_in = std::make_shared<engine::TaskCompletionSource<void>>();
    return scale_in->Task();
  }
  // Valid only after ShowRewards has returned a task; before that scale_in is null.
  void FinishScaleIn() { scale_in->TrySetResult(); }

  Journal& journal;
  // Not owned. The code under test sets it, and the tests press close through it as the real view
  // would.
  IRewardsViewDelegate* delegate = nullptr;
  std::shared_ptr<engine::TaskCompletionSource<void>> scale_in;
  bool fail = false;
};

class RewardsPopupTest : public ::testing::Test, public testing_support::SceneFlowFixture {
 protected:
  RewardsPopupTest() {
    // A string of its own, because the installer lambda copies it and runs after this constructor
    // has returned.
    const std::string name(kRewardsPopupScene);
    engine::SceneDescription description;
    description.root_view = [](engine::Scene&) {
      return std::make_unique<testing_support::FakeView>();
    };
    description.installers.push_back([this, name](engine::Container& container) {
      auto& scene = *container.Resolve<engine::Scene>();
      auto activity =
          scene.AddBehaviour<TestActivity>(TestActivity::Mode::kInstant, name, &journal);
      // The fixture keeps its own reference to the view, so a test can still use it once the scene
      // and its container are gone.
      container.BindInstance<IRewardsView>(view);
      RewardInstaller::InstallBindings(container);
      InstallSceneSetup(container,
                        {std::make_shared<SceneViewCanvas>(*scene.View()), activity, {}});
    });
    registry.Replace(name, std::move(description));
    command = std::make_shared<ShowRewardsPopupCommand>(
        project->Resolve<next::LoadSceneCommand>(), project->Resolve<next::UnloadSceneCommand>(),
        project->Resolve<IResourceProvider<IRewardsPopupCommand>>(),
        project->Resolve<SceneTransitionController>());
  }

  // Three frames are enough for the load and the chain to reach the scale-in, so the caller gets a
  // task that is still running. With a failing view the same frames also cover the hide and the
  // unload.
  engine::Task<void> Show(std::vector<Reward> rewards, engine::CancellationToken token = {}) {
    auto task = command->Execute(std::move(rewards), token);
    clock.Frames(3);
    return task;
  }
  bool Loaded() { return scenes->Find(std::string(kRewardsPopupScene)) != nullptr; }
  // Keeps the popup's own steps and drops the scene bookkeeping. The trailing space in the
  // prefixes matters: "activate X" is dropped, while "activated X" has a d in that place and
  // stays.
  Journal Steps() const {
    Journal steps;
    for (const auto& e : journal) {
      if (e.rfind("loaded", 0) != 0 && e.rfind("activate ", 0) != 0 &&
          e.rfind("deactivate ", 0) != 0) {
        steps.push_back(e);
      }
    }
    return steps;
  }

  // The journal lives in a base class, so it is constructed before this member and outlives it.
  std::shared_ptr<FakeView> view = std::make_shared<FakeView>(journal);
  std::shared_ptr<ShowRewardsPopupCommand> command;
};

TEST_F(RewardsPopupTest, AShowingRunsInOrderAndEndsWithTheSceneUnloaded) {
  auto task =
      Show({Reward(RewardType::Coins, "coin", 250), Reward(RewardType::Tickets, "ticket", 3)});
  ASSERT_TRUE(Loaded());
  view->delegate->OnClosePressed();  // during the scale-in: nobody waits yet, so it is lost
  view->FinishScaleIn();
  clock.Frames(3);
  // Still pending after the scale-in has ended, which shows that the early press was not
  // remembered.
  EXPECT_FALSE(task.IsDone());
  view->delegate->OnClosePressed();
  clock.Frames(3);
  ASSERT_TRUE(task.IsSucceeded());
  EXPECT_FALSE(Loaded());
  // The scale-in starts only after the activation, and the hide comes before the deactivation.
  EXPECT_EQ(Steps(), (Journal{"setup", "setup coin=250 ticket=3", "reset", "Rewards Popup shows",
                              "activated Rewards Popup", "scale-in", "Rewards Popup hides",
                              "deactivated Rewards Popup"}));
  EXPECT_TRUE(Controller().GetActiveScenes().empty());
}

// An empty list takes no shortcut: the popup stays up until it is closed.
TEST_F(RewardsPopupTest, AnEmptyListStillScalesInAndWaitsForTheClose) {
  auto task = Show({});
  view->FinishScaleIn();
  clock.Frames(3);
  EXPECT_FALSE(task.IsDone());
  view->delegate->OnClosePressed();
  clock.Frames(3);
  EXPECT_TRUE(task.IsSucceeded());
}

TEST_F(RewardsPopupTest, ACancelledCallerStillHidesAndUnloads) {
  engine::CancellationSource cancel;
  auto task = Show({Reward(RewardType::Coins, "coin", 5)}, cancel.Token());
  view->FinishScaleIn();
  clock.Frames(3);
  // By now the scale-in is over, so the cancellation lands in the wait for the close press.
  cancel.Cancel();
  clock.Frames(3);
  EXPECT_TRUE(task.IsCancelled());
  EXPECT_FALSE(Loaded());
  // Exactly one deactivation: the clean-up is neither skipped nor run twice on this path.
  EXPECT_EQ(Entries("deactivated"), Journal{"deactivated Rewards Popup"});
  EXPECT_TRUE(Controller().GetActiveScenes().empty()) << "no stale entry";
}

TEST_F(RewardsPopupTest, AFailureReachesTheCallerAfterTheHideAndTheUnload) {
  // Set before Show, because the view throws within the frames that Show runs.
  view->fail = true;
  auto task = Show({});
  ASSERT_TRUE(task.IsFaulted());
  EXPECT_THROW(task.Result(), std::runtime_error);
  EXPECT_FALSE(Loaded());
  EXPECT_EQ(Entries("deactivated"), Journal{"deactivated Rewards Popup"});
}

TEST(RewardsScaleInTest, TheThreeContentsScaleInOnTheirScheduleAndStopOnReset) {
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
  auto content = std::make_shared<testing_support::FakeTransform>();
  auto glow = std::make_shared<testing_support::FakeTransform>();
  auto text = std::make_shared<testing_support::FakeTransform>();
  ScaleInSettings settings;
  settings.duration = 0.3;
  settings.curve = engine::Ease::Linear;
  // Held by pointer so that the end of the test can destroy it in the middle of a run.
  auto scale_in = std::make_unique<RewardsScaleIn>(tweens, content, glow, text, settings);

  auto task = scale_in->Play();
  // Play puts the content at zero at once, before the clock has moved.
  EXPECT_EQ(content->scale.x, 0.0f);
  clock.Advance(engine::Seconds(0.36));  // the content and the glow have ended
  EXPECT_FLOAT_EQ(content->scale.x, 1.0f);
  // The glow's full size is 0.5, not 1, so this is its end value and not a halfway point.
  EXPECT_FLOAT_EQ(glow->scale.y, 0.5f);
  // The text starts at 0.16, so under the linear curve it is at (0.36 - 0.16) / 0.3, about two
  // thirds.
  EXPECT_LT(text->scale.x, 1.0f);
  EXPECT_FALSE(task.IsDone());
  clock.Advance(engine::Seconds(0.12));  // 0.16 + 0.3
  EXPECT_FLOAT_EQ(text->scale.z, 1.0f);
  EXPECT_TRUE(task.IsSucceeded());

  auto again = scale_in->Play();
  clock.Advance(engine::Seconds(0.2));
  scale_in->Reset();
  EXPECT_EQ(content->scale.x, 0.0f);
  EXPECT_EQ(text->scale.x, 0.0f);
  // Longer than a whole run, so a tween that survived Reset would have moved the scales off zero.
  clock.Advance(engine::Seconds(1));
  EXPECT_EQ(glow->scale.x, 0.0f) << "stopped where Reset left it";

  auto last = scale_in->Play();
  clock.Advance(engine::Seconds(0.1));
  scale_in.reset();  // the view goes away mid-way
  // Destruction completes the pending task as a success, so whoever awaits it is not left hanging.
  EXPECT_TRUE(last.IsSucceeded());
}

}  // namespace
}  // namespace core::rewards_popup
