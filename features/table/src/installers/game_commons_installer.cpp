/*
 * Binds the players, the room data, the commands that react to room events and the proxy that
 * connects them to the network. Commands are built by hand from resolved services and then given
 * the container through Construct. The proxy receives three of these commands, while the fourth,
 * which clears the opponents, runs on a signal. Being single, each binding gives all its users the
 * same object.
 */
#include "table/installers/game_commons_installer.h"

#include <memory>

#include "core/feature_signals/game_room_signals.h"
#include "core/scenes/scene_transition_controller.h"
#include "table/model/players.h"
#include "table/model/room_data.h"
#include "table/room/player_network_proxy.h"
#include "table/room/room_commands.h"
#include "table/signals/table_signals.h"

namespace game {

namespace {

// Calls Construct before the command is handed out, so no user receives one that has been created
// but not constructed.
template <class C>
std::shared_ptr<C> Constructed(engine::Container& c, std::shared_ptr<C> command) {
  command->Construct(c);
  return command;
}

}  // namespace

void GameCommonsInstaller::InstallBindings(engine::Container& container) const {
  container.Bind<HandlePlayerPropertiesChangeCommand>().AsSingle().FromMethod(
      [](engine::Container& c) {
        return Constructed(c, std::make_shared<HandlePlayerPropertiesChangeCommand>(
                                  c.Resolve<IPlayers>(), c.Resolve<core::IPlayerGlobalData>()));
      });
  container.Bind<CopyRoomPropsToCreationSettingsCommand>().AsSingle().FromMethod(
      [](engine::Container& c) {
        return Constructed(c, std::make_shared<CopyRoomPropsToCreationSettingsCommand>(
                                  c.Resolve<IGameRoom>(), c.Resolve<core::IGameCreation>()));
      });
  container.Bind<SetReadyForGameStartCommand>().AsSingle().FromMethod([](engine::Container& c) {
    // Held weakly, so the ready command does not keep the scene controller alive. If there is
    // none, or it has gone, lock() gives null and every scene counts as inactive.
    std::weak_ptr<core::SceneTransitionController> scenes =
        c.TryResolve<core::SceneTransitionController>();
    auto is_active = [scenes](std::string_view name) {
      // The locked pointer keeps the controller alive for the length of the IsActive call.
      auto controller = scenes.lock();
      return controller && controller->IsActive(name);
    };
    return Constructed(
        c, std::make_shared<SetReadyForGameStartCommand>(
               c.Resolve<IGameRoom>(), c.Resolve<core::ApplicationState>(), std::move(is_active)));
  });
  container.Bind<ClearOpponentsDataCommand>().AsSingle().FromMethod([](engine::Container& c) {
    return Constructed(c, std::make_shared<ClearOpponentsDataCommand>(c.Resolve<IPlayers>()));
  });
  container.BindInterfacesTo<PlayerNetworkProxy>().AsSingle().FromMethod([](engine::Container& c) {
    return std::make_shared<PlayerNetworkProxy>(
        c.Resolve<IPlayers>(), c.Resolve<IRoomData>(), c.Resolve<IGameRoom>(),
        c.Resolve<HandlePlayerPropertiesChangeCommand>(),
        c.Resolve<CopyRoomPropsToCreationSettingsCommand>(),
        c.Resolve<SetReadyForGameStartCommand>(), c.Resolve<engine::SignalBus>());
  });
  // The local player and three distinct seats, made once with the players.
  container.BindInterfacesAndSelfTo<Players>().AsSingle().FromMethod(
      [](engine::Container&) { return std::make_shared<Players>(); });
  container.Bind<IPlayer>().AsSingle().FromMethod([](engine::Container& c) {
    auto players = c.Resolve<Players>();
    // The aliasing constructor points at the local player but shares ownership of Players. Holding
    // this pointer therefore keeps the whole set alive, and the player is not deleted on its own.
    return std::shared_ptr<IPlayer>(players, &players->LocalPlayer());
  });
  container.BindInterfacesTo<RoomData>().AsSingle().FromMethod(
      [](engine::Container& c) { return std::make_shared<RoomData>(c.Resolve<IGameRoom>()); });
  // Fired by the table's top bar and heard by the scoreboard's own scene, which may not be
  // loaded yet when the button is pressed.
  container.DeclareSignal<ScoreboardButtonClickedSignal>({.may_have_no_subscriber = true});
  // The command comes from the container, so the signal runs the same instance that was bound
  // above.
  container.BindSignal<core::ClearPlayersCacheDataSignal>()
      .ToMethod<ClearOpponentsDataCommand>(
          [](ClearOpponentsDataCommand& c, core::ClearPlayersCacheDataSignal&) { c.Run(); })
      .FromResolve();
}

}  // namespace game
