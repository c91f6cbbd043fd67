#pragma once
// What the connection manager needs of the real-time client: its detailed state, the
// connection and room calls it makes on the features' behalf, the current room's name and the
// room-failure callback. The app implements it over the process-wide client
// (OstrinClientConnection); tests use a fake. Frame loop only.
//
// Calls made in the wrong state are refused by the client (false, with its own log line); the
// connection manager ignores those results and tries again on its next period.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/disposable.h"
#include "ostrin/authentication_values.h"
#include "ostrin/client_enums.h"
#include "ostrin/typed_lobby.h"

namespace core::connection {

class IRealtimeConnection {
 public:
  virtual ~IRealtimeConnection() = default;

  virtual ostrin::ClientStates ConnectionStateDetailed() const = 0;

  // Replaces the authentication values sent on every later connect.
  virtual void SetAuthValues(ostrin::AuthenticationValues values) = 0;
  virtual bool ConnectToMaster(const std::string& host, int port) = 0;
  virtual bool JoinLobby(const ostrin::TypedLobby& lobby) = 0;
  virtual bool LeaveRoom() = 0;
  virtual void Disconnect() = 0;
  // A connect to the last master server with the last authentication values.
  virtual bool Reconnect() = 0;
  // A connect straight to the last game server that rejoins the last room; false when it
  // cannot start (not disconnected, or no game server known).
  virtual bool ReconnectAndRejoin() = 0;
  // A rejoin-only join of the named room, from the master server.
  virtual bool RejoinRoom(const std::string& room_name) = 0;

  // The name of the room the client is in; nothing outside a room.
  virtual std::optional<std::string> CurrentRoomName() const = 0;

  // The server refused a room create or join with this return code. The subscription lasts
  // until the handle is disposed.
  [[nodiscard]] virtual engine::Disposable SubscribeRoomCreateOrJoinFailed(
      std::function<void(std::int16_t return_code)> handler) = 0;
};

}  // namespace core::connection
