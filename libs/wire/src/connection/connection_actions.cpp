/*
 * Turns connection requests into signals or direct calls on the realtime connection. Connecting
 * and entering rooms go out as signals for others to carry out, while leaving, disconnecting and
 * rejoining call the connection itself. The room type last announced by StartCreatingRoomSignal is
 * remembered and used by the random room methods.
 */
#include "wire/connection/connection_actions.h"

#include "core/storage/persistent_storage_keys.h"

namespace core::connection {

ConnectionActions::ConnectionActions(std::shared_ptr<engine::SignalBus> signal_bus,
                                     std::shared_ptr<INetworkStateAdapter> state_adapter,
                                     std::shared_ptr<IRealtimeConnection> connection,
                                     std::shared_ptr<engine::Preferences> preferences)
    : signal_bus_(std::move(signal_bus)),
      state_adapter_(std::move(state_adapter)),
      connection_(std::move(connection)),
      preferences_(std::move(preferences)) {
  // JoinRandomRoom and CreateRandomRoom see a new type only after this handler has run;
  // ConnectionSignalListener reacts to the same signal.
  room_type_subscription_ = signal_bus_->Subscribe<StartCreatingRoomSignal>(
      [this](StartCreatingRoomSignal& signal) { room_type_cache_ = signal.room_type; });
}

void ConnectionActions::ConnectToMaster() {
  signal_bus_->Fire<ConnectToMasterSignal>();
}

void ConnectionActions::ConnectToLobby() {
  signal_bus_->Fire<JoinLobbySignal>();
}

void ConnectionActions::LeaveRoom() {
  connection_->LeaveRoom();
}

void ConnectionActions::Disconnect() {
  connection_->Disconnect();
}

void ConnectionActions::JoinRandomRoom() {
  signal_bus_->Fire(CreateOrJoinRandomRoomSignal{room_type_cache_, false});
}

void ConnectionActions::CreateRandomRoom() {
  signal_bus_->Fire(CreateOrJoinRandomRoomSignal{room_type_cache_, true});
}

void ConnectionActions::CreateTournamentRoom() {
  // Names the tournament type outright, so the remembered room type neither matters nor changes.
  signal_bus_->Fire(CreateOrJoinRandomRoomSignal{StartCreatingRoomSignal::Type::Tournament, true});
}

void ConnectionActions::JoinSpecificRoom() {
  signal_bus_->Fire(join_vs_friend_);
}

void ConnectionActions::CreateRoomForFriend() {
  signal_bus_->Fire(create_custom_);
}

void ConnectionActions::OnTargetStateReached() {
  signal_bus_->Fire(reached_signal_);
}

// Tries the combined reconnect and rejoin first, then falls back to separate steps over several
// calls. If disconnected and ReconnectAndRejoin returns false, the flag is set; the next call
// clears it and, if still disconnected, only reconnects; a later call made while connected rejoins
// the stored room.
void ConnectionActions::Rejoin() {
  const ConnectionInternalState state = state_adapter_->State();
  if (reconnect_and_rejoin_failed_ || state != ConnectionInternalState::Disconnected) {
    reconnect_and_rejoin_failed_ = false;
    if (IsConnected(state)) {
      // With no stored room id nothing is requested, and the caller is not told.
      if (const auto room = GetLastGameRoomId()) connection_->RejoinRoom(*room);
    } else {
      connection_->Reconnect();
    }
    return;
  }
  reconnect_and_rejoin_failed_ = !connection_->ReconnectAndRejoin();
}

std::optional<std::string> ConnectionActions::GetLastGameRoomId() const {
  if (!preferences_->HasKey(PersistentStorageKeys::LastGameRoom)) return std::nullopt;
  return preferences_->GetString(PersistentStorageKeys::LastGameRoom);
}

}  // namespace core::connection
