#pragma once
// What the entries of the transition table do. Most actions fire a signal that a command or a
// feature acts on; leave, disconnect and rejoin call the client directly. Frame loop only.
//
// The room type of the last StartCreatingRoomSignal is cached (it starts as Quick) and names
// the feature that JoinRandomRoom and CreateRandomRoom ask. The cache subscribes in the
// constructor, before any initialisation step, so it always hears the signal before the
// listener that starts the room task.
//
// Rejoin, while Disconnected: first the client's direct return to its game server and room;
// when that cannot start, the next attempt is a plain reconnect to the master server. Once
// connected (from the lobby) it rejoins the room named under LastGameRoom; with no name
// stored it does nothing and the strategies try again.

#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "engine/container.h"
#include "engine/disposable.h"
#include "engine/preferences.h"
#include "engine/signal_bus.h"
#include "wire/connection/connection_actions_interface.h"
#include "wire/connection/connection_signals.h"
#include "wire/connection/network_state_adapter.h"
#include "wire/connection/realtime_connection.h"

namespace core::connection {

class ConnectionActions final : public IConnectionActions {
 public:
  using Interfaces = std::tuple<IConnectionActions>;
  using Inject = engine::Inject<engine::SignalBus, INetworkStateAdapter, IRealtimeConnection,
                                engine::Preferences>;
  // The bus must declare the connection signals.
  ConnectionActions(std::shared_ptr<engine::SignalBus> signal_bus,
                    std::shared_ptr<INetworkStateAdapter> state_adapter,
                    std::shared_ptr<IRealtimeConnection> connection,
                    std::shared_ptr<engine::Preferences> preferences);
  ConnectionActions(const ConnectionActions&) = delete;
  ConnectionActions& operator=(const ConnectionActions&) = delete;

  void ConnectToMaster() override;
  void Rejoin() override;
  void ConnectToLobby() override;
  void LeaveRoom() override;
  void Disconnect() override;
  void CreateRandomRoom() override;
  void JoinRandomRoom() override;
  void JoinSpecificRoom() override;
  void CreateRoomForFriend() override;
  void CreateTournamentRoom() override;
  void OnTargetStateReached() override;

  StartCreatingRoomSignal::Type RoomTypeCache() const { return room_type_cache_; }

 private:
  std::optional<std::string> GetLastGameRoomId() const;

  std::shared_ptr<engine::SignalBus> signal_bus_;
  std::shared_ptr<INetworkStateAdapter> state_adapter_;
  std::shared_ptr<IRealtimeConnection> connection_;
  std::shared_ptr<engine::Preferences> preferences_;
  StartCreatingRoomSignal::Type room_type_cache_ = StartCreatingRoomSignal::Type::Quick;
  TargetStateReachedSignal reached_signal_;
  CreateVsFriendRoomSignal create_custom_;
  JoinVsFriendRoomSignal join_vs_friend_;
  bool reconnect_and_rejoin_failed_ = false;
  engine::Disposable room_type_subscription_;
};

}  // namespace core::connection
