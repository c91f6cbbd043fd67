#pragma once
// The friend's private room for two on the stand-in, hosted by a raw test player of the
// stand-in's own tests: the roads that join a friend's room by its code sit the host so.

#include <string>

#include "table_client.h"

namespace app::testing {

// The host's seat in `room`, made with the private room's properties in the friends' lobby.
inline bool HostFriendsRoom(stand_in::testing::TableClient& host, const std::string& room) {
  stand_in::Map properties;
  properties.Set("C0", 0);
  properties.Set("C1", true);
  properties.Set("C2", 2);
  properties.Set("C3", "draw");
  properties.Set("C4", 51);
  return host.Sit(room, true, 2, properties, {}, "tessoria_friends");
}

}  // namespace app::testing
