#pragma once
// The room of a quick game or private game as the real-time server gets it: the custom room
// properties C0 to C4 (all listed for the lobby), the room options with the server plug-in,
// and the calls that create or join it. Frame loop only.
//
//   "C0" int     the stake          "C1" bool  with friends     "C2" int  seats (2 or 4)
//   "C3" string  the mode           "C4" int   the final score
// Plug-in "tessoria_friends" for a game with friends, "tessoria" otherwise.

#include <string>

#include "core/records/game_creation.h"
#include "ostrin/hashtable.h"
#include "ostrin/ostrin_client.h"
#include "ostrin/room_options.h"

namespace matchmaking::protocol {

ostrin::OstrinHashtable BuildRoomProperties(const core::IGameCreation& game);
ostrin::RoomOptions BuildRoomOptions(const core::IGameCreation& game);

// The real-time client's room calls. A refused call logs its own error and returns false.
class IRoomRequests {
 public:
  virtual ~IRoomRequests() = default;
  // Clears the local player's "frame", "avatar" and a stale "ready" before a room request.
  virtual void ClearLocalPlayerLook() = 0;
  // An empty name lets the server name the room. Created in the client's current lobby.
  virtual bool CreateRoom(const std::string& room_name, const ostrin::RoomOptions& options) = 0;
  virtual bool JoinRandomRoom(const ostrin::RoomOptions& options) = 0;
  // Joins the named room; never creates it.
  virtual bool JoinRoom(const std::string& room_name) = 0;
  // Sets (a nil value deletes) the local player's custom properties, sent with the next join.
  virtual void SetLocalPlayerProperties(const ostrin::OstrinHashtable& properties) = 0;
};

class OstrinClientRoomRequests final : public IRoomRequests {
 public:
  // The client outlives this object (the app passes the process-wide one).
  explicit OstrinClientRoomRequests(ostrin::OstrinClient& client) : client_(client) {}

  void ClearLocalPlayerLook() override;
  bool CreateRoom(const std::string& room_name, const ostrin::RoomOptions& options) override;
  bool JoinRandomRoom(const ostrin::RoomOptions& options) override;
  bool JoinRoom(const std::string& room_name) override;
  void SetLocalPlayerProperties(const ostrin::OstrinHashtable& properties) override;

 private:
  ostrin::OstrinClient& client_;
};

}  // namespace matchmaking::protocol
