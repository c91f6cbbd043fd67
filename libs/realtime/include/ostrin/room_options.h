#pragma once
// What a caller asks of a room it creates or matches. A plain value owned by the caller; the
// networking peer keeps a copy inside its last room request.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ostrin/hashtable.h"

namespace ostrin {

struct RoomOptions {
  bool is_visible = true;
  bool is_open = true;
  std::uint8_t max_players = 2;
  // Kept for callers; never sent.
  std::int32_t player_ttl = 30;
  std::int32_t empty_room_ttl = 30;
  // String-keyed room properties: sent with a create, and the whole of a random-join request.
  std::optional<OstrinHashtable> custom_room_properties;
  // Not sent; becomes the room's PropertiesListedInLobby.
  std::vector<std::string> custom_room_properties_for_lobby;
  // Server plug-in names; only the first is sent ("default" when none).
  std::optional<std::vector<std::string>> plugins;
};

}  // namespace ostrin
