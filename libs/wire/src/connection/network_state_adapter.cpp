/*
 * Maps the detailed states of the client to the shorter ConnectionInternalState and publishes the
 * result through state_. Tick polls the connection once per call, so a state that comes and goes
 * between two ticks is not seen by observers.
 */
#include "wire/connection/network_state_adapter.h"

namespace core::connection {

ConnectionInternalState Convert(ostrin::ClientStates state) {
  using ostrin::ClientStates;
  switch (state) {
    // PeerCreated is reported as Disconnected too, not as a change in progress.
    case ClientStates::PeerCreated:
    case ClientStates::Disconnected:
      return ConnectionInternalState::Disconnected;
    case ClientStates::JoinedLobby:
      return ConnectionInternalState::InLobby;
    case ClientStates::Joined:
      return ConnectionInternalState::InRoom;
    case ClientStates::ConnectedToMaster:
      return ConnectionInternalState::OnMaster;
    default:
      // Uninitialized, Authenticated, the switches, Joining, Leaving, Disconnecting,
      // Authenticating and anything unknown.
      return ConnectionInternalState::Intermediate;
  }
}

ClientStateAdapter::ClientStateAdapter(std::shared_ptr<IRealtimeConnection> connection)
    : connection_(std::move(connection)) {}

void ClientStateAdapter::Tick(const engine::FrameTime&) {
  state_.Set(Convert(connection_->ConnectionStateDetailed()));
}

}  // namespace core::connection
