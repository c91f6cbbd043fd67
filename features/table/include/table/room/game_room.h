#pragma once
// The room the client is in, as the table needs it, in typed form: who is there, the room's
// and players' properties, the happenings of the room, and the two requests the table makes of
// the real-time client outside the game's own messages (the local "ready" property and the
// sync request). The protocol implements it over the real-time client (OstrinGameRoom); tests
// use a fake. Frame loop only: every callback arrives on the frame loop.
//
// A property set that does not read (a wrong kind under a key the table reads) is logged as a
// reportable error by the implementation and not delivered: the table applies a set whole or
// not at all.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/disposable.h"
#include "table/model/room_data.h"
#include "table/room/room_properties.h"

namespace game {

struct RoomActor {
  int actor = -1;
  bool is_local = false;
  // False while the actor's connection is suspended.
  bool is_active = true;
  // Nothing when the player's set does not read.
  std::optional<PlayerProperties> properties;
};

// What the room plugin's error asks of the table.
enum class PluginErrorReaction {
  None,              // 5003, 5009, and anything unknown
  RequestSync,       // 5001, 5002, 5004, 5005, 5006, and an error without its table
  ChatRefused,       // 5007: the chat reacts, not the table
  NotEnoughCoins,    // 5008
  NotEnoughTickets,  // 5010
};

struct PluginError {
  std::optional<int> code;
  PluginErrorReaction reaction = PluginErrorReaction::None;
  // ChatRefused: the refused sticker's key ("data" {1: key}); empty when it does not read.
  std::string refused_sticker = {};
};

class IGameRoom : public IRoomOccupancy {
 public:
  // The local player's actor number; nothing outside a room.
  virtual std::optional<RoomActor> LocalActor() const = 0;
  // The other players in the library's order.
  virtual std::vector<RoomActor> OtherActors() const = 0;
  // All of the room's properties; nothing outside a room or when the set does not read.
  virtual std::optional<RoomProperties> CurrentRoomProperties() const = 0;

  // Sets the local player's "ready" property (the server tells the others). False when the
  // client could not send it.
  virtual bool SetLocalPlayerReady() = 0;
  // Asks the server for a resynchronisation of this client; false when it was not queued.
  virtual bool RequestSync() = 0;

  // Subscriptions last until the returned handle is disposed.
  [[nodiscard]] virtual engine::Disposable OnActorJoined(
      std::function<void(const RoomActor&)> handler) = 0;
  [[nodiscard]] virtual engine::Disposable OnActorLeft(std::function<void(int actor)> handler) = 0;
  [[nodiscard]] virtual engine::Disposable OnActorSuspended(
      std::function<void(int actor)> handler) = 0;
  // The library's property notification and the server's PlayerPropsChanged action.
  [[nodiscard]] virtual engine::Disposable OnPlayerPropertiesChanged(
      std::function<void(int actor, const PlayerProperties&)> handler) = 0;
  // The keys of a room-properties notification.
  [[nodiscard]] virtual engine::Disposable OnRoomPropertiesChanged(
      std::function<void(const RoomProperties&)> handler) = 0;
  [[nodiscard]] virtual engine::Disposable OnPluginError(
      std::function<void(const PluginError&)> handler) = 0;
  // The local player left the room: it asked to, or the server removed it. A room that cannot
  // tell never calls it.
  [[nodiscard]] virtual engine::Disposable OnLeftRoom(std::function<void()> handler) {
    (void)handler;
    return {};
  }
};

}  // namespace game
