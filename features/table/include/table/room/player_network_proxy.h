#pragma once
// Follows the room for the table's shared models, from the moment the client enters a room and
// before the game scene exists: who joins, leaves or loses the connection, which seat each
// actor takes, the room's properties (mode, final score, currency, tournament key, reserved
// seats) and every player's properties. Lives with the table's shared models; subscribes on
// Initialize and ends every subscription on Dispose. Frame loop only.
//
// Every callback catches what fails inside it and logs it as a reportable error; the models
// keep what was written before the failure.

#include <memory>

#include "core/presenters/disposable_presenter.h"
#include "engine/initializable.h"
#include "engine/signal_bus.h"
#include "table/model/players.h"
#include "table/model/room_data.h"
#include "table/room/game_room.h"
#include "table/room/room_commands.h"

namespace game {

class PlayerNetworkProxy final : public core::DisposablePresenter, public engine::IInitializable {
 public:
  // The bus must declare core::JoinedRoomSignal.
  PlayerNetworkProxy(std::shared_ptr<IPlayers> players, std::shared_ptr<IRoomData> room_data,
                     std::shared_ptr<IGameRoom> room,
                     std::shared_ptr<HandlePlayerPropertiesChangeCommand> apply_properties,
                     std::shared_ptr<CopyRoomPropsToCreationSettingsCommand> copy_room_properties,
                     std::shared_ptr<SetReadyForGameStartCommand> set_ready,
                     std::shared_ptr<engine::SignalBus> signal_bus);

  void Initialize() override;

 private:
  void OnActorJoined(const RoomActor& joined);
  void ApplyRoomProperties(const RoomProperties& properties);
  void FillReservations(const std::vector<SlotEntry>& slots);
  void SetConnectionState(int actor, ConnectionState state);
  void ApplyPlayerProperties(int actor, const std::optional<PlayerProperties>& properties);

  std::shared_ptr<IPlayers> players_;
  std::shared_ptr<IRoomData> room_data_;
  std::shared_ptr<IGameRoom> room_;
  std::shared_ptr<HandlePlayerPropertiesChangeCommand> apply_properties_;
  std::shared_ptr<CopyRoomPropsToCreationSettingsCommand> copy_room_properties_;
  std::shared_ptr<SetReadyForGameStartCommand> set_ready_;
};

}  // namespace game
