// The roads away from the table over the leave installer's real bindings and a fake scene
// mover: the results only after the reveal phase (and after its cap when nobody ends it), a
// failed advert still moves on, a second GameOver or a late leave on the results screen does
// nothing, the kick's move only from the post-game or search contexts, a failed network task
// leaves only a running game, and the settings popup always gets its in-game mode.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/commands/command_executor.h"
#include "core/commands/execution_guard.h"
#include "core/feature_signals/effect_signals.h"
#include "core/feature_signals/navigation_signals.h"
#include "core/scenes/scene_names.h"
#include "core/signals/scene_signals.h"
#include "core/startup/application_state.h"
#include "core/timers/task_tracker.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "table/leave/leave_installer.h"
#include "table/model/active_turn.h"
#include "table/model/player.h"
#include "table/model/task_identifiers.h"
#include "table/signals/table_signals.h"
#include "wire/connection/connection_signals.h"

namespace game {
namespace {

using core::ExecutionContext;

// Runs the leave roads inside a small container tree: a project container with the shared services
// and signals, and a child scene container that holds the leave installer. FakeScenes writes scene
// changes as lines of text, and the advert and the leave-message signal write into the same list,
// so one comparison checks the order across all of them. The fixture starts each test in the Game
// context with a running game and a ticking turn timer. A test then runs a road or fires a signal,
// and steps the virtual clock where the road waits for frames.
struct FakeScenes final : ILeaveScenes {
  bool IsActive(std::string_view scene) const override {
    // The answer comes from the list a test fills in; the recording methods below never change it,
    // so a scene logged as hidden still counts as active here.
    for (const auto& s : active)
      if (s == scene) return true;
    return false;
  }
  void LoadAndActivate(std::string_view scene) override {
    calls.push_back("show " + std::string(scene));
  }
  void DeactivateIfActive(std::string_view scene) override {
    // The line is written even when the scene is not in the active list, so an expected "hide"
    // proves the request, not that something was open.
    calls.push_back("hide " + std::string(scene));
  }
  void SetActiveScenes(const std::vector<std::string>& scenes) override {
    std::string line = "only";
    for (const auto& s : scenes) line += " " + s;
    calls.push_back(line);
  }
  void MakeTransition(std::string_view to, std::string_view from) override {
    // The arguments arrive as target, then source, but the line reads source first: "Game ->
    // Lobby_Main".
    calls.push_back(std::string(from) + " -> " + std::string(to));
  }
  std::vector<std::string> active;
  std::vector<std::string> calls;
};

// Records the order of the advert step and fails like an advert that is not loaded.
class FakeAdvert final : public core::IRunnable {
 public:
  // Keeps a reference to the caller's list, so that list must outlive the advert. The fixture
  // passes the list inside scenes_, which is declared before leave_ and so is destroyed after it.
  explicit FakeAdvert(std::vector<std::string>& log) : log_(log) {}

 protected:
  void DoRun(core::RunCallback on_run) override {
    log_.push_back("advert");
    // The callback runs inside the call and reports a failure, so a road that goes on after
    // "advert" shows that it doesn't depend on the advert's success.
    if (on_run) on_run(core::ExecutionResult::Failure(core::FailureReason::ActionIsNotPossible));
  }

 private:
  std::vector<std::string>& log_;
};

class LeaveTest : public ::testing::Test {
 protected:
  LeaveTest() : clock_(loop_) {
    // One guard object is bound under both interfaces, and the executor gets it too, so a context
    // switched by a test is the one the commands are checked against.
    project_.Bind<core::IExecutionGuard>().FromInstance(guard_);
    project_.Bind<core::IContextManger>().FromInstance(guard_);
    project_.Bind<core::ICommandExecutor>().FromInstance(
        std::make_shared<core::CommandExecutor>(guard_));
    project_.Bind<core::ApplicationState>().FromInstance(state_);
    project_.Bind<core::ITaskTracker>().FromInstance(tasks_);
    project_.Bind<ILeaveScenes>().FromInstance(scenes_);
    project_.Bind<IActiveTurn>().FromInstance(turn_);
    project_.DeclareSignal<core::FailedNetworkTaskSignal>();
    project_.DeclareSignal<core::LeaveGameSignal>();
    // This signal is marked as allowed to have no subscriber; the others are declared without that
    // option.
    project_.DeclareSignal<core::ActivateSceneSignal>({.may_have_no_subscriber = true});
    project_.DeclareSignal<core::SettingsPopupModeSignal>();
    project_.DeclareSignal<core::CloseLeaveGameSystemMessageSignal>();
    project_.DeclareSignal<SettingsButtonClickedSignal>();
    project_.Start();
    bag_.Add(project_.Signals().Subscribe<core::CloseLeaveGameSystemMessageSignal>(
        [this] { scenes_->calls.push_back("close leave message"); }));
    bag_.Add(project_.Signals().Subscribe<core::SettingsPopupModeSignal>(
        [this](core::SettingsPopupModeSignal& s) { modes_.push_back(s); }));
    bag_.Add(project_.Signals().Subscribe<core::LeaveGameSignal>([this] { ++leaves_; }));

    // The child container is created only after the project's bindings and signals are in place,
    // because the installer's objects draw on them.
    scene_ = project_.CreateChild();
    leave_ = MakeLeaveRoads(std::make_shared<FakeAdvert>(scenes_->calls));
    scene_->Install(leave_.installer);
    scene_->Start();

    // The roads need the Game context to get past their first link, so it is switched on here for
    // all tests; those about other contexts switch it off again.
    guard_->ActivateContext(ExecutionContext::Game);
    state_->SetIsGameRunning(true);
    turn_->SetActivePlayer(&player_);
    // Subscribed before the timer starts, so the recorded seconds follow it from the beginning.
    timer_ = player_.TurnTimer().Subscribe([this](int seconds) { timer_seconds_ = seconds; });
    player_.StartTimer(20);
  }
  ~LeaveTest() override {
    // The subscriptions capture this, so they are ended before any member goes. The child
    // container is then dropped while leave_ still exists; by member order alone leave_ would be
    // destroyed first.
    timer_.Dispose();
    bag_.Dispose();
    scene_.reset();
  }

  // Declaration order matters: the clock and the project container are both built on the loop, so
  // the loop must come first and go last.
  engine::FrameLoop loop_;
  engine::VirtualClock clock_;
  engine::Container project_{&loop_};
  std::shared_ptr<core::ExecutionGuard> guard_ = std::make_shared<core::ExecutionGuard>();
  std::shared_ptr<core::ApplicationState> state_ = std::make_shared<core::ApplicationState>();
  std::shared_ptr<core::TaskTracker> tasks_ = std::make_shared<core::TaskTracker>();
  std::shared_ptr<FakeScenes> scenes_ = std::make_shared<FakeScenes>();
  std::shared_ptr<ActiveTurn> turn_ = std::make_shared<ActiveTurn>();
  Player player_;
  engine::Disposable timer_;
  // Starts at -1 so that the 0 expected after a game over can only come from the timer.
  int timer_seconds_ = -1;
  engine::CompositeDisposable bag_;
  std::vector<core::SettingsPopupModeSignal> modes_;
  int leaves_ = 0;
  std::shared_ptr<engine::Container> scene_;
  LeaveRoads leave_;
};

// The line SetActiveScenes writes for the two results scenes, in that order; swapping the scenes
// would break the comparison.
const std::string kResults = "only Lobby_Background GameOver";

TEST_F(LeaveTest, GameOverWaitsForTheRevealPhaseThenAdvertThenResults) {
  tasks_->StartTask(TaskIdentifiers::BonesRevealingPhase);
  scenes_->active = {"Game", "Settings_Popup"};
  leave_.roads.game_over->Run();
  // Stopped at once: no more Ready, the timer off, the leave message and the settings closed.
  EXPECT_FALSE(state_->IsGameRunning());
  EXPECT_EQ(timer_seconds_, 0);
  EXPECT_EQ(scenes_->calls,
            (std::vector<std::string>{"close leave message", "hide Settings_Popup"}));
  // Thirty frames alone must not move the road on; only the end of the phase below lets the advert
  // and the results follow.
  clock_.Frames(30);
  EXPECT_TRUE(guard_->IsActive(ExecutionContext::Game));  // still waiting for the reveal
  tasks_->StopTask(TaskIdentifiers::BonesRevealingPhase);
  clock_.Frames(2);
  EXPECT_EQ(scenes_->calls, (std::vector<std::string>{"close leave message", "hide Settings_Popup",
                                                      "advert", kResults}));
  // The road has left Game and also the PostGame step; neither context may linger once the results
  // are requested.
  EXPECT_FALSE(guard_->IsActive(ExecutionContext::Game));
  EXPECT_FALSE(guard_->IsActive(ExecutionContext::PostGame));
}

TEST_F(LeaveTest, ARevealNobodyEndsIsCappedSoTheResultsStillAppear) {
  tasks_->StartTask(TaskIdentifiers::BonesRevealingPhase);
  leave_.roads.game_over->Run();
  // The wait is derived from the configured cap, so the test follows a change of that value: it
  // looks one second before the cap and then one second after it.
  clock_.Advance(engine::Seconds(LeaveTimings{}.reveal_phase_cap.count() - 1.0));
  // back() needs a non-empty list; the road has already logged the closed leave message by now.
  EXPECT_TRUE(scenes_->calls.back() != kResults);
  clock_.Advance(engine::Seconds(2.0));
  EXPECT_EQ(scenes_->calls.back(), kResults);
}

TEST_F(LeaveTest, SecondGameOverOrLateLeaveOnTheResultsScreenChangesNothing) {
  leave_.roads.game_over->Run();
  clock_.Frames(2);
  ASSERT_EQ(scenes_->calls.back(), kResults);
  guard_->ActivateContext(ExecutionContext::GameOver);  // the results screen is up
  // Without this the roads would stop simply for lack of the Game context, and the test would not
  // show that GameOver itself blocks them.
  guard_->ActivateContext(ExecutionContext::Game);      // even with a stray Game context
  const auto before = scenes_->calls;
  leave_.roads.game_over->Run();
  leave_.roads.leave_to_lobby->Run();
  clock_.Frames(2);
  EXPECT_EQ(scenes_->calls, before);
}

TEST_F(LeaveTest, LeavingGoesToTheLobbyWithoutWaitingForTheReveal) {
  tasks_->StartTask(TaskIdentifiers::BonesRevealingPhase);
  leave_.roads.leave_to_lobby->Run();
  // Compared with no frame stepped after Run, so the whole road finishes inside the call although
  // the reveal task is still running. The failed advert is followed by the hides and the
  // transition.
  EXPECT_EQ(scenes_->calls,
            (std::vector<std::string>{"close leave message", "advert", "hide Search Opponents",
                                      "hide Search Opponents Private", "hide QuickGame",
                                      "Game -> Lobby_Main"}));
  EXPECT_FALSE(guard_->IsActive(ExecutionContext::PostGame));
}

TEST_F(LeaveTest, ChainsStopAtTheFirstLinkOnceTheTableIsLeft) {
  guard_->DeactivateContext(ExecutionContext::Game);
  leave_.roads.leave_to_lobby->Run();
  leave_.roads.game_over->Run();
  clock_.Frames(2);
  EXPECT_TRUE(scenes_->calls.empty());
  // The running flag stays as the fixture set it: a road refused at its first link has no side
  // effects at all, not even the early stop of the game.
  EXPECT_TRUE(state_->IsGameRunning());
}

TEST_F(LeaveTest, TheKickMovesToTheLobbyOnlyFromPostGameOrTheSearch) {
  struct Case {
    ExecutionContext context;
    bool moves;
  };
  // Only the first entry names Case; the element type is deduced from it and the bare braces then
  // convert to it.
  for (const Case& c : {Case{ExecutionContext::PostGame, true},
                        {ExecutionContext::GameSearch, true},
                        {ExecutionContext::Lobby, false},
                        {ExecutionContext::GameOver, false}}) {
    SCOPED_TRACE(core::ToString(c.context));
    // Game is removed so that the context under test is the only one the fixture or the loop has
    // switched on.
    guard_->DeactivateContext(ExecutionContext::Game);
    guard_->ActivateContext(c.context);
    scenes_->calls.clear();
    core::ExecutionResult result;
    leave_.roads.move_to_lobby_on_kick->Run([&](core::ExecutionResult r) { result = r; });
    // The result is read right after Run, so the command must call back before it returns.
    EXPECT_EQ(result.IsSuccess(), c.moves);
    // The emptiness check comes first because a refused move leaves the list empty, and back() on
    // an empty vector is undefined.
    EXPECT_EQ(!scenes_->calls.empty() && scenes_->calls.back() == "Game -> Lobby_Main", c.moves);
    if (!c.moves) {
      EXPECT_EQ(result.FailureReason(), core::FailureReason::ContextRestriction);
    }
    guard_->DeactivateContext(c.context);
  }
}

// The failure is fired on the project's signals and must come out as one leave signal while the
// game runs. With the running flag off, the same failure leaves the count at 1.
TEST_F(LeaveTest, AFailedNetworkTaskLeavesOnlyARunningGame) {
  core::FailedNetworkTaskSignal failed{
      core::FailedNetworkTaskSignal::FailureReason::NotEnoughCoins};
  project_.Signals().Fire(failed);
  EXPECT_EQ(leaves_, 1);
  state_->SetIsGameRunning(false);
  project_.Signals().Fire(failed);
  EXPECT_EQ(leaves_, 1);
}

TEST_F(LeaveTest, SettingsOpenInTheirInGameModeOnceThePopupAsksToBeShown) {
  SettingsButtonClickedSignal click;
  // The click only asks for the popup. The mode is sent later, when the activation signal names
  // the popup, so activating Lobby_Main in between must send nothing.
  scene_->Signals().Fire(click);
  EXPECT_EQ(scenes_->calls, (std::vector<std::string>{"show Settings_Popup"}));
  EXPECT_TRUE(modes_.empty());
  core::ActivateSceneSignal other("Lobby_Main");
  project_.Signals().Fire(other);
  EXPECT_TRUE(modes_.empty());
  core::ActivateSceneSignal shown("Settings_Popup");  // also when it was loaded already
  project_.Signals().Fire(shown);
  ASSERT_EQ(modes_.size(), 1u);
  EXPECT_FALSE(modes_[0].tos_and_account_visible);
}

}  // namespace
}  // namespace game
