#pragma once
// The table's shared models, bound in a container above the feature scenes so the search,
// results and tournament screens read the same instances and the proxy follows the room before
// the scene "Game" exists. Frame loop (installers run before the container starts).
//
// Binds, single: HandlePlayerPropertiesChangeCommand, CopyRoomPropsToCreationSettingsCommand,
// SetReadyForGameStartCommand, ClearOpponentsDataCommand; PlayerNetworkProxy by its interfaces
// (initialised with the container); Players by its interfaces and itself, with one local Player
// and three distinct opponent seats; IPlayer as the local player; RoomData by its interfaces
// over the room's occupancy; and ClearPlayersCacheDataSignal -> ClearOpponentsDataCommand.
//
// The container or its parents must bind IGameRoom, core::IPlayerGlobalData, core::IGameCreation,
// core::ApplicationState and the command executor; core::SceneTransitionController when bound
// tells SetReadyForGameStartCommand which scenes are active. JoinedRoomSignal and
// ClearPlayersCacheDataSignal must be declared on it or a parent.

#include "engine/container.h"

namespace game {

class GameCommonsInstaller {
 public:
  void InstallBindings(engine::Container& container) const;
};

}  // namespace game
