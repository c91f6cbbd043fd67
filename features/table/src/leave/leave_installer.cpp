/*
 * Builds the three runnables that take the player away from the table, and the installer that
 * binds the chains and commands behind them. The runnables can be handed out before a container
 * exists, because they share one RoadsHome with the installer, which stores the container there
 * when it runs. From then on a run resolves its target in that container and forwards to it. The
 * installer also ties a failed network task and a click on the settings button to the commands
 * that answer them.
 */
#include "table/leave/leave_installer.h"

#include "core/utils/signal_binding.h"
#include "table/leave/leave_chains.h"
#include "table/signals/table_signals.h"
#include "wire/connection/connection_signals.h"

namespace game {

namespace {

// Where the roads find their chains: the scene container, once the installer has run.
struct RoadsHome {
  // Not owned, so a road may be run only while this container is alive.
  engine::Container* container = nullptr;
};

// Runs T from the home container; without one it reports a failure and does nothing.
template <class T>
class HomeRunnable final : public core::IRunnable {
 public:
  explicit HomeRunnable(std::shared_ptr<RoadsHome> home) : home_(std::move(home)) {}

 protected:
  void DoRun(core::RunCallback on_run) override {
    // Looked up at each run and not kept, so a road made before the installer ran works as soon as
    // it has.
    std::shared_ptr<T> target = home_->container ? home_->container->TryResolve<T>() : nullptr;
    if (!target) {
      // The caller is answered at once, so a sequence waiting for the result is not left hanging;
      // the callback itself may be empty.
      if (on_run) on_run(core::ExecutionResult::Failure(core::FailureReason::Unspecified));
      return;
    }
    target->Run(std::move(on_run));
  }

 private:
  std::shared_ptr<RoadsHome> home_;
};

// Made by the container, which gives each command its executor (Construct).
template <class C>
void BindCommand(engine::Container& container) {
  container.Bind<C>().AsSingle();
}

}  // namespace

LeaveRoads MakeLeaveRoads(std::shared_ptr<core::IRunnable> interstitial) {
  auto home = std::make_shared<RoadsHome>();
  LeaveRoads leave;
  leave.roads.game_over = std::make_shared<HomeRunnable<ShowAdsAndMoveToGameOverChain>>(home);
  leave.roads.leave_to_lobby = std::make_shared<HomeRunnable<ShowAdsAndMoveToLobbyChain>>(home);
  leave.roads.move_to_lobby_on_kick =
      std::make_shared<HomeRunnable<MoveToLobbyOnKickCommand>>(home);
  leave.installer = [home, interstitial](engine::Container& container) {
    home->container = &container;
    // Bound only when the container has none yet, so timings registered beforehand take precedence
    // over these defaults.
    if (!container.TryResolve<LeaveTimings>()) {
      container.Bind<LeaveTimings>().FromInstance(std::make_shared<LeaveTimings>());
    }
    if (!container.TryResolve<ILeaveScenes>()) {
      container.Bind<ILeaveScenes, SceneControllerLeaveScenes>().AsSingle();
    }
    container.Bind<InterstitialStep>().AsSingle().FromMethod([interstitial](engine::Container& c) {
      if (interstitial) return std::make_shared<InterstitialStep>(InterstitialStep{interstitial});
      auto none = std::make_shared<NoInterstitialCommand>();
      none->Construct(c);
      return std::make_shared<InterstitialStep>(InterstitialStep{none});
    });
    BindCommand<CheckThatNotOnGameOverScreen>(container);
    BindCommand<StopGameActivityCommand>(container);
    BindCommand<WaitForEndRoundTasksToCompleteCommand>(container);
    BindCommand<PrepareToLeaveGameCommand>(container);
    BindCommand<MoveToGameOverSceneCommand>(container);
    BindCommand<MoveToLobbyCommand>(container);
    BindCommand<MoveToLobbyOnKickCommand>(container);
    BindCommand<EmitLeaveIfGameIsActiveCommand>(container);
    BindCommand<OpenSettingsCommand>(container);
    container.Bind<ShowAdsAndMoveToGameOverChain>().AsSingle();
    container.Bind<ShowAdsAndMoveToLobbyChain>().AsSingle();
    container.BindSignal<core::FailedNetworkTaskSignal>()
        .ToMethod<EmitLeaveIfGameIsActiveCommand>(
            [](EmitLeaveIfGameIsActiveCommand& c, core::FailedNetworkTaskSignal&) { c.Run(); })
        .FromResolve();
    container.BindSignal<SettingsButtonClickedSignal>()
        .ToMethod<OpenSettingsCommand>(
            [](OpenSettingsCommand& c, SettingsButtonClickedSignal&) { c.Run(); })
        .FromResolve();
  };
  return leave;
}

}  // namespace game
