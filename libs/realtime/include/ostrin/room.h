#pragma once
// The room the client is in, as the server describes it: name, open and visible flags, the
// maximum player count and string-keyed custom properties. Shared with callers; frame loop.
//
// Nothing here is sent to the server: room properties change on the server only through its
// own replies. Local setters store the value and warn when the room is not the client's
// current room.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ostrin/hashtable.h"
#include "ostrin/room_context.h"
#include "ostrin/room_options.h"

namespace ostrin {

class RoomInfo {
 public:
  // `properties` is not read (the server's values arrive through InternalCacheProperties).
  explicit RoomInfo(std::string room_name, const OstrinHashtable* properties = nullptr);
  virtual ~RoomInfo() = default;

  const OstrinHashtable& CustomProperties() const { return custom_properties_; }
  bool IsOpen() const { return open_; }
  bool IsVisible() const { return visible_; }
  const std::string& Name() const { return name_; }
  std::uint8_t MaxPlayers() const { return max_players_; }
  // Nothing sets it; stays 0.
  int PlayerCount() const { return player_count_; }
  void SetPlayerCount(int count) { player_count_ = count; }
  bool IsLocalClientInside() const { return is_local_client_inside_; }
  void SetIsLocalClientInside(bool inside) { is_local_client_inside_ = inside; }

  // Rooms are equal when their names are.
  bool operator==(const RoomInfo& other) const { return name_ == other.name_; }
  // "Room: 'name' visible,open 2/0 players"
  std::string ToString() const;

  // A room description of the server: key 1 (byte) max players, 2 (bool) open, 3 (bool)
  // visible, 4 (table) merged into the custom properties. Keys of other kinds are ignored.
  // Nothing for a missing or empty table or the room's own table.
  void InternalCacheProperties(const OstrinHashtable* properties);
  // Writes every entry into the custom properties (no key filtering, nil values kept).
  void InternalCacheCustomProperties(const OstrinHashtable* properties);

 protected:
  OstrinHashtable custom_properties_;
  bool open_ = true;
  bool visible_ = true;
  std::string name_;
  std::uint8_t max_players_ = 0;
  int player_count_ = 0;
  bool is_local_client_inside_ = false;
};

class Room final : public RoomInfo {
 public:
  // Missing options count as default options.
  Room(std::string room_name, const RoomOptions* options, std::weak_ptr<IRoomContext> context = {});

  const std::vector<std::string>& PropertiesListedInLobby() const { return listed_in_lobby_; }
  void SetPropertiesListedInLobby(std::vector<std::string> names) {
    listed_in_lobby_ = std::move(names);
  }
  void SetPropertiesListenInLobby(std::vector<std::string> names) {
    SetPropertiesListedInLobby(std::move(names));
  }

  void SetName(std::string name) { name_ = std::move(name); }
  void SetIsOpen(bool open);
  void SetIsVisible(bool visible);
  // The 32-bit view of the maximum player count; values above 255 are stored as 255.
  int MaxPlayers() const { return max_players_; }
  void SetMaxPlayers(int max_players);
  // The number of players in the client's player list (0 without a client).
  int PlayerCount() const;

  // Merges the string-keyed properties into the custom properties and raises
  // RoomPropertiesChanged with them. Nothing when expected values (string keys) are given.
  void SetCustomProperties(const OstrinHashtable* properties_to_set,
                           const OstrinHashtable* expected_values = nullptr);

 private:
  bool InThatRoom() const;
  void Warn(std::string_view line) const;

  std::vector<std::string> listed_in_lobby_;
  std::weak_ptr<IRoomContext> context_;
};

}  // namespace ostrin
