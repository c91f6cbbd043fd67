/*
 * Wires the shell game scene: its model, commands, signal routes and network runners. Signals from
 * the presenter drive the state commands, which write to the one shared model that the presenter
 * observes. Entering the scene loads the stars and picks the first state, and a data reply fills
 * the shells and starts the wait for assets. The bindings describe the flow and hold no game state
 * of their own.
 */
#include "collections/shell_game/shell_game_installer.h"

#include <memory>
#include <string>

#include "collections/shell_game/mini_game_presenter.h"
#include "collections/shell_game/resource_loading_watcher.h"
#include "collections/shell_game/rewards_mini_game.h"
#include "collections/shell_game/shell_game_commands.h"
#include "collections/shell_game/shell_game_signals.h"
#include "core/feature_signals/bar_signals.h"
#include "core/feature_signals/effect_signals.h"
#include "core/scenes/scene_names.h"
#include "core/signals/app_signals.h"
#include "core/signals/scene_signals.h"
#include "core/utils/signal_binding.h"
#include "wire/messaging/network_event_runner.h"

namespace collections {
namespace {

// Single instances matter here: the handlers, the state commands and the pick sequence have to see
// the same RewardsMiniGame, and the presenter has to hand its loads to the same watcher that the
// network runner starts.
void BindCommands(engine::Container& container) {
  container.BindInterfacesAndSelfTo<RewardsMiniGame>().AsSingle();
  container.Bind<RequestShellGameDataCommand>().AsSingle();
  container.Bind<HandleGetRewardCommand>().AsSingle();
  container.Bind<HandleShellGameProgressCommand>().AsSingle();
  container.Bind<InitializeStateCommand>().AsSingle();
  container.Bind<SetShufflingStateCommand>().AsSingle();
  container.Bind<SetFinishStateCommand>().AsSingle();
  container.Bind<SetPickingStateCommand>().AsSingle();
  container.Bind<SetReadyToPickStateCommand>().AsSingle();
  container.Bind<TryLeavingMiniGameCommand>().AsSingle();
  container.Bind<WatchAdToOpenShellCommand>().AsSingle();
  container.Bind<OnBoxSelectedSequence>().AsSingle();
  container.Bind<ResourceLoadingWatcher>().AsSingle();
}

// Together these routes carry the game from ReadyToShuffle through Shuffling and ReadyToPick to
// Picking and Finish. The end of an animation triggers most steps; the step to Picking comes from
// a press on a box.
void BindStateRoutes(engine::Container& container) {
  using core::utils::DeclareAndBind;
  DeclareAndBind<RewardPlacementEndedSignal>(container)
      .ToMethod<SetShufflingStateCommand>(
          [](SetShufflingStateCommand& c, RewardPlacementEndedSignal&) { c.Run(); })
      .FromResolve();
  DeclareAndBind<ShufflingEndedSignal>(container)
      .ToMethod<SetReadyToPickStateCommand>(
          [](SetReadyToPickStateCommand& c, ShufflingEndedSignal&) { c.Run(); })
      .FromResolve();
  // The function routes keep a plain pointer to the container and resolve their commands when the
  // signal arrives, so the container has to outlive the bindings.
  auto* scope_owner = &container;
  DeclareAndBind<ReadyToLeaveAfterClaimingSignal>(container).ToFunction(
      [scope_owner](ReadyToLeaveAfterClaimingSignal&) {
        // Finish has to be set first: TryLeavingMiniGameCommand refuses to leave while the state
        // is still Picking.
        scope_owner->Resolve<SetFinishStateCommand>()->Run();
        scope_owner->Resolve<TryLeavingMiniGameCommand>()->Run();
      });
  // The pick runs on by itself: a second tap meanwhile finds the state Picking and does nothing.
  DeclareAndBind<BoxClickedSignal>(container).ToFunction([scope_owner](BoxClickedSignal& s) {
    auto pick = scope_owner->Resolve<OnBoxSelectedSequence>();
    // Execute takes the index by value, so the task does not depend on the signal object once this
    // handler has returned.
    auto task = pick->Execute(s.index);
    engine::FireAndForget(std::move(task), "Shell game pick");
  });
  // The back key goes through the same check as the end of the game, so it has no effect while the
  // boxes are being shuffled or a pick is running.
  container.BindSignal<core::HardwareBackPressSignal>()
      .ToMethod<TryLeavingMiniGameCommand>(
          [](TryLeavingMiniGameCommand& c, core::HardwareBackPressSignal&) { c.Run(); })
      .FromResolve();
  // PrepareShellGameCommand fires this signal once the scene is loaded, and the game data is
  // requested in response.
  container.BindSignal<core::PrepareShellGameAssetsSignal>()
      .ToMethod<RequestShellGameDataCommand>(
          [](RequestShellGameDataCommand& c, core::PrepareShellGameAssetsSignal&) { c.Run(); })
      .FromResolve();
}

// On the scene's own activation: both bars hidden, the stars of the cached collections reply,
// then the state they allow.
void BindActivation(engine::Container& container) {
  const std::string scene(core::SceneNames::ShellGame);
  auto* scope_owner = &container;
  container.BindSignal<core::SceneActivatedSignal>()
      .When([scene](const core::SceneActivatedSignal& s) { return s.SceneName() == scene; })
      .ToFunction([scope_owner](core::SceneActivatedSignal&) {
        auto& bus = scope_owner->Signals();
        bus.Fire(core::SetBottomBarSignal::Hidden());
        bus.Fire(core::SetTopBarSignal::Hidden());
        // The stars have to be stored before InitializeStateCommand compares them; in the opposite
        // order the state would be chosen from the previous numbers.
        scope_owner->Resolve<HandleShellGameProgressCommand>()->Run();
        scope_owner->Resolve<InitializeStateCommand>()->Run();
      });
}

void BindRunners(engine::Container& container) {
  using RewardRunner = core::OnNetworkEventRunnerOf<HandleGetRewardCommand>;
  // Fills the model from the game data reply. The presenter hears of the new shells through its
  // subscriptions, so the runner needs no link to the view.
  container.BindInterfacesTo<RewardRunner>().FromMethod([](engine::Container& c) {
    return std::make_shared<RewardRunner>(c.Resolve<core::INetworkEventsHub>(),
                                          c.Resolve<HandleGetRewardCommand>());
  });
  using WatchRunner = core::OnNetworkEventRunnerWithKey<ResourceLoadingWatcher>;
  // Starts the watcher on the ShellGameData response, with the key given here explicitly. The
  // watcher checks repeatedly until everything is loaded, so the loads may still be in progress
  // when it starts.
  container.BindInterfacesTo<WatchRunner>().FromMethod([](engine::Container& c) {
    return std::make_shared<WatchRunner>(c.Resolve<core::INetworkEventsHub>(),
                                         c.Resolve<ResourceLoadingWatcher>(),
                                         core::ResponseKey::ShellGameData());
  });
}

}  // namespace

void ShellGameInstaller::InstallBindings(engine::Container& container) const {
  // The presenter needs a view, so the two are bound together or not at all. The model, commands
  // and routes are bound in either case.
  if (bind_views_) {
    bind_views_(container);
    container.BindInterfacesAndSelfTo<RewardMiniGamePresenter>().AsSingle();
  }
  BindCommands(container);
  BindStateRoutes(container);
  BindActivation(container);
  BindRunners(container);
}

}  // namespace collections
