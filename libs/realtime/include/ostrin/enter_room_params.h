#pragma once
// A create, join or random-join request, and the parameter tables built from it. A plain value;
// the networking peer keeps the last one it sent to the master server for the game server and
// for a rejoin.

#include <cstdint>
#include <optional>
#include <string>

#include "ostrin/codes.h"
#include "ostrin/hashtable.h"
#include "ostrin/room_options.h"

namespace ostrin {

struct EnterRoomParams {
  // A nil name from the server is kept as the empty string.
  std::string room_name;
  std::optional<RoomOptions> room_options;
  // The lobby's name; nil on the wire when none.
  std::optional<std::string> lobby;
  // The local player's properties, filled by the networking peer before a create or join.
  std::optional<OstrinHashtable> player_properties;
  bool on_game_server = true;  // nothing reads it
  JoinType join_type = JoinType::JoinOnly;
  std::int32_t actor_nr = 0;

  // {0 name, 1 max players (byte), 2 open, 3 visible, 4 custom properties or nil, 5 lobby,
  //  6 join type (int), 7 first plug-in or "default", 9 player properties or nil}. Missing
  // options count as default options.
  OstrinHashtable CreateRoomRequest() const;
  // {0 name, 1 join type (int), 2 actor number (int), 9 player properties or nil}.
  OstrinHashtable JoinRoomRequest() const;
  // Exactly the options' custom room properties (empty when there are none).
  OstrinHashtable JoinRandomRoomRequest() const;
};

}  // namespace ostrin
