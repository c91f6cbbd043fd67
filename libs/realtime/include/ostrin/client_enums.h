#pragma once
// States and small enumerations of the client layer. Values are fixed (logs, tests and callers
// rely on them); append only. Any thread.
//
// What each client state lets a caller assume is written in docs/realtime/state_machine.md.

#include <cstdint>

#include "ostrin/enum_table.h"

namespace ostrin {

// The networking peer's state in the two-server flow.
#define OSTRIN_CLIENT_STATES(X)       \
  X(Uninitialized, 0)                 \
  X(PeerCreated, 1)                   \
  X(Authenticated, 2)                 \
  X(JoinedLobby, 3)                   \
  X(DisconnectingFromMasterServer, 4) \
  X(ConnectingToGameServer, 5)        \
  X(ConnectedToGameServer, 6)         \
  X(Joining, 7)                       \
  X(Joined, 8)                        \
  X(Leaving, 9)                       \
  X(DisconnectingFromGameServer, 10)  \
  X(ConnectingToMasterServer, 11)     \
  X(Disconnecting, 12)                \
  X(Disconnected, 13)                 \
  X(ConnectedToMaster, 14)            \
  X(Authenticating, 15)
OSTRIN_ENUM(ClientStates, std::int32_t, OSTRIN_CLIENT_STATES)

// Which server the current or last connection went to.
#define OSTRIN_SERVER_CONNECTION(X) X(MasterServer, 0) X(GameServer, 1)
OSTRIN_ENUM(ServerConnection, std::int32_t, OSTRIN_SERVER_CONNECTION)

#define OSTRIN_DISCONNECT_CAUSE(X) X(InvalidAuthentication, 0)
OSTRIN_ENUM(DisconnectCause, std::int32_t, OSTRIN_DISCONNECT_CAUSE)

// The core connection as the facade reports it.
#define OSTRIN_CONNECTION_STATE(X) \
  X(Disconnected, 0)               \
  X(Connecting, 1) X(Connected, 2) X(Disconnecting, 3) X(InitializingApplication, 4)
OSTRIN_ENUM(ConnectionState, std::int32_t, OSTRIN_CONNECTION_STATE)

// The core peer's connection state (there is no 2).
#define OSTRIN_PEER_STATE(X) X(Disconnected, 0) X(Connecting, 1) X(Connected, 3) X(Disconnecting, 4)
OSTRIN_ENUM(PeerState, std::int32_t, OSTRIN_PEER_STATE)

// Gates the library's verbose lines: `Informational` adds info lines, `Full` also the
// per-message trace lines of the core.
#define OSTRIN_LOG_LEVEL(X) X(ErrorsOnly, 0) X(Informational, 1) X(Full, 2)
OSTRIN_ENUM(OstrinLogLevel, std::int32_t, OSTRIN_LOG_LEVEL)

}  // namespace ostrin
