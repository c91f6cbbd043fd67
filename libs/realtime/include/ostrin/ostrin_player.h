#pragma once
// A player in a room: actor number, user id, local flag, activity and string-keyed custom
// properties. Shared: the actor table, the player arrays, callers and subscribers may hold the
// same player; a player removed from the table stays valid but is no longer updated.
// Frame loop.
//
// Caching rules: only string keys enter the custom properties, a nil value removes its key,
// and the user id follows the "uid" property.

#include <compare>
#include <memory>
#include <string>

#include "ostrin/hashtable.h"
#include "ostrin/room_context.h"

namespace ostrin {

class OstrinPlayer {
 public:
  OstrinPlayer(bool is_local, int actor_id, std::weak_ptr<IRoomContext> context = {});
  OstrinPlayer(bool is_local, int actor_id, const OstrinHashtable& properties,
               std::weak_ptr<IRoomContext> context = {});

  // The actor number; -1 until the server gives one.
  int Id() const { return actor_id_; }
  const std::string& UserId() const { return user_id_; }
  void SetUserId(std::string user_id) { user_id_ = std::move(user_id); }
  bool IsLocal() const { return is_local_; }
  // False while the server reports the actor as suspended.
  bool IsActive() const { return is_active_; }
  void SetIsActive(bool active) { is_active_ = active; }
  const OstrinHashtable& CustomProperties() const { return custom_properties_; }
  OstrinHashtable& CustomProperties() { return custom_properties_; }
  void SetCustomPropertiesTable(OstrinHashtable properties) {
    custom_properties_ = std::move(properties);
  }
  // A copy of every custom property.
  OstrinHashtable AllProperties() const { return custom_properties_; }

  // Sets the actor number of the local player; refused (an error line) for any other player.
  void InternalChangeLocalId(int new_id);

  // Applies properties locally and sends them (operation 15) when the player has an actor
  // number. With expected values the properties are only sent (or, without an actor number,
  // only cached). Non-string keys are dropped; a nil value deletes its key.
  void SetCustomProperties(const OstrinHashtable* properties_to_set,
                           const OstrinHashtable* expected_values = nullptr);
  // Caches properties the server sent: "uid" sets the user id, string keys merge in, nil values
  // delete. Nothing for a missing or empty table, or for the player's own table.
  void InternalCacheProperties(const OstrinHashtable* properties);

  // Players are equal when their actor numbers are; they order by actor number.
  bool operator==(const OstrinPlayer& other) const { return actor_id_ == other.actor_id_; }
  bool operator==(int actor_nr) const { return actor_id_ == actor_nr; }
  std::strong_ordering operator<=>(const OstrinPlayer& other) const {
    return actor_id_ <=> other.actor_id_;
  }
  std::strong_ordering operator<=>(int actor_nr) const { return actor_id_ <=> actor_nr; }
  // 0 for a missing player, else the order of the actor numbers (-1, 0, 1).
  int CompareTo(const OstrinPlayer* other) const;
  std::size_t Hash() const { return static_cast<std::size_t>(actor_id_); }

  // "#2 'u1'" for logs.
  std::string ToString() const;

 private:
  void Log(LogLevel level, std::string_view line) const;

  int actor_id_;
  std::string user_id_;
  bool is_local_;
  bool is_active_ = true;
  OstrinHashtable custom_properties_;
  std::weak_ptr<IRoomContext> context_;
};

using PlayerPtr = std::shared_ptr<OstrinPlayer>;

}  // namespace ostrin
