#pragma once
// The connection manager's view of the real-time client: five coarse internal states that the
// client's detailed states reduce to, and the nine targets a feature may ask for. Values are
// fixed (logs and tables use them); append only. Any thread (plain values).

#include <array>
#include <cstdint>
#include <string>

namespace core::connection {

enum class ConnectionInternalState : std::int32_t {
  Disconnected = 0,
  InLobby = 1,
  InRoom = 2,
  OnMaster = 3,
  Intermediate = 4,
};

enum class ConnectionTargetState : std::int32_t {
  None = 0,
  Lobby = 1,
  CreateRandomRoom = 2,
  JoinRandomRoom = 3,
  JoinSpecificRoom = 4,
  Rejoin = 5,
  Disconnected = 6,
  CreateRoomForFriend = 7,
  CreateTournamentRoom = 8,
};

// Every value, in declaration order.
inline constexpr std::array kInternalStates = {
    ConnectionInternalState::Disconnected, ConnectionInternalState::InLobby,
    ConnectionInternalState::InRoom,       ConnectionInternalState::OnMaster,
    ConnectionInternalState::Intermediate,
};
inline constexpr std::array kTargetStates = {
    ConnectionTargetState::None,
    ConnectionTargetState::Lobby,
    ConnectionTargetState::CreateRandomRoom,
    ConnectionTargetState::JoinRandomRoom,
    ConnectionTargetState::JoinSpecificRoom,
    ConnectionTargetState::Rejoin,
    ConnectionTargetState::Disconnected,
    ConnectionTargetState::CreateRoomForFriend,
    ConnectionTargetState::CreateTournamentRoom,
};

// Connected means on the master server, in the lobby or in a room; Intermediate (a connect,
// switch or leave under way) is neither connected nor disconnected.
constexpr bool IsConnected(ConnectionInternalState state) {
  return state == ConnectionInternalState::InLobby || state == ConnectionInternalState::InRoom ||
         state == ConnectionInternalState::OnMaster;
}
constexpr bool IsDisconnected(ConnectionInternalState state) {
  return state == ConnectionInternalState::Disconnected;
}

// The enumerator's name ("InLobby"); the decimal value for a value outside the list.
std::string ToString(ConnectionInternalState state);
std::string ToString(ConnectionTargetState state);

}  // namespace core::connection
