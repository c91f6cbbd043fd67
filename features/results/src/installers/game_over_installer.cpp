/*
 * Wires the results scene: it registers the model and the commands as single instances and
 * connects signals and network events to them. Activating the scene runs the game-over handling,
 * whose GameOverHandledSignal in turn starts the hand-over to the cashback popup. Button presses
 * arrive as signals and each runs its command. Two network runners can bring the player back to
 * the table without a press. Signals of this feature are declared here, while those from core are
 * only bound and must have been declared before.
 */
#include "results/installers/game_over_installer.h"

#include <string>

#include "core/feature_signals/navigation_signals.h"
#include "core/scenes/scene_names.h"
#include "core/signals/scene_signals.h"
#include "core/utils/signal_binding.h"
#include "results/model/game_over.h"
#include "results/protocol/handle_game_over_command.h"
#include "results/protocol/move_to_game_if_in_progress_command.h"
#include "results/protocol/room_friend_requests.h"
#include "results/signals/results_signals.h"
#include "wire/messaging/network_event_runner.h"
#include "wire/messaging/response_key.h"

namespace results {

void GameOverInstaller::InstallBindings(engine::Container& container) const {
  using core::utils::DeclareAndBind;
  // The commands share one copy, taken now; later changes to timings_ do not reach them.
  container.Bind<ResultsTimings>().FromInstance(std::make_shared<ResultsTimings>(timings_));
  container.Bind<MoveToLobbyCommand>().AsSingle();
  // One instance under its own type and its interfaces, so that what HandleGameOverCommand fills
  // in is what the presenter observes.
  container.BindInterfacesAndSelfTo<GameOver>().AsSingle();
  container.Bind<HandleGameOverCommand>().AsSingle();
  container.Bind<BackToGameCommand>().AsSingle();
  container.Bind<SetReadyForRematchCommand>().AsSingle();
  container.Bind<SetConnectingLoaderCommand>().AsSingle();
  container.Bind<IFriendRequests, protocol::RoomFriendRequests>().AsSingle();
  container.Bind<SendFriendRequestCommand>().AsSingle();
  container.Bind<BackToSearchCommand>().AsSingle();
  container.Bind<PlayAgainCommand>().AsSingle();
  container.Bind<protocol::MoveToGameIfInProgressCommand>().AsSingle();
  container.Bind<MoveToTheSameTournamentCommand>().AsSingle();
  container.Bind<PlayAgainChain>().AsSingle();
  container.Bind<MoveToCashbackCommand>().AsSingle();

  const std::string scene(core::SceneNames::GameOver);
  // Scene signals carry the name of their scene, so this filter keeps other scenes from running
  // the handlers. It is generic to serve both the activated and the deactivated signal.
  const auto is_this_scene = [scene](const auto& s) { return s.SceneName() == scene; };
  // Kept as a pointer because the handler below runs after this method has returned; the container
  // must therefore outlive the binding.
  auto* scope_owner = &container;

  container.BindSignal<core::LeaveGameOverScreenSignal>()
      .ToMethod<MoveToLobbyCommand>(
          [](MoveToLobbyCommand& c, core::LeaveGameOverScreenSignal&) { c.Run(); })
      .FromResolve();
  container.BindSignal<core::SceneActivatedSignal>()
      .When(is_this_scene)
      .ToMethod<HandleGameOverCommand>(
          [](HandleGameOverCommand& c, core::SceneActivatedSignal&) { c.Run(); })
      .FromResolve();
  container.BindSignal<core::SceneDeactivatedSignal>()
      .When(is_this_scene)
      .ToMethod<SetConnectingLoaderCommand>(
          [](SetConnectingLoaderCommand& c, core::SceneDeactivatedSignal&) {
            // The command is a single instance shared with PlayAgainSignal, so its value has to be
            // set before each run. Leaving the scene takes the loader off.
            c.SetValue(false);
            c.Run();
          })
      .FromResolve();
  DeclareAndBind<RematchWithFriendsSignal>(container)
      .ToMethod<SetReadyForRematchCommand>(
          [](SetReadyForRematchCommand& c, RematchWithFriendsSignal&) { c.Run(); })
      .FromResolve();
  DeclareAndBind<GameOverHandledSignal>(container)
      .ToMethod<MoveToCashbackCommand>(
          [scope_owner](MoveToCashbackCommand& c, GameOverHandledSignal&) {
            // The scope's token cancels the delay before the popup when the scope ends, so the
            // popup is not opened afterwards.
            engine::FireAndForget(c.Execute(scope_owner->ScopeToken()), "Cashback hand-over");
          })
      .FromResolve();
  DeclareAndBind<PlayAgainSignal>(container)
      .ToMethod<PlayAgainChain>([](PlayAgainChain& c, PlayAgainSignal&) { c.Run(); })
      .FromResolve();
  // A second handler for the same signal: the chain does the work and this one shows the loader.
  // Plain BindSignal, as the signal was declared just above.
  container.BindSignal<PlayAgainSignal>()
      .ToMethod<SetConnectingLoaderCommand>([](SetConnectingLoaderCommand& c, PlayAgainSignal&) {
        c.SetValue(true);
        c.Run();
      })
      .FromResolve();
  DeclareAndBind<MoveToTournamentSignal>(container)
      .ToMethod<MoveToTheSameTournamentCommand>(
          [](MoveToTheSameTournamentCommand& c, MoveToTournamentSignal&) { c.Run(); })
      .FromResolve();
  DeclareAndBind<AddFriendSignal>(container)
      .ToMethod<SendFriendRequestCommand>([](SendFriendRequestCommand& c, AddFriendSignal& s) {
        // The id is stored in the shared command first, because Run takes no arguments.
        c.SetPlayerId(s.PlayerId);
        c.Run();
      })
      .FromResolve();

  using GameStartRunner = core::OnNetworkEventRunnerWithKey<BackToGameCommand>;
  // Built by hand because the runner needs a response key besides the objects that the container
  // can resolve. A game start, such as after an agreed rematch, leads back to the table.
  container.BindInterfacesTo<GameStartRunner>().FromMethod([](engine::Container& c) {
    return std::make_shared<GameStartRunner>(c.Resolve<core::INetworkEventsHub>(),
                                             c.Resolve<BackToGameCommand>(),
                                             core::ResponseKey::GameStart());
  });
  using SyncRunner = core::OnNetworkEventRunnerOf<protocol::MoveToGameIfInProgressCommand>;
  // No key is passed to this runner; the command itself decides from the game state in the sync
  // whether to leave the results.
  container.BindInterfacesTo<SyncRunner>().FromMethod([](engine::Container& c) {
    return std::make_shared<SyncRunner>(c.Resolve<core::INetworkEventsHub>(),
                                        c.Resolve<protocol::MoveToGameIfInProgressCommand>());
  });
}

}  // namespace results
