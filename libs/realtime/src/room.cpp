/*
 * Holds a room's name, limits, flags and custom properties. RoomInfo fills them from property
 * tables, while Room starts from the creation options and adds setters and a weak link to the room
 * context. That link tells whether this is the current room, supplies the player count and
 * receives property change notices.
 */
#include "ostrin/room.h"

#include "ostrin/message_center.h"
#include "ostrin/property_extensions.h"

namespace ostrin {

RoomInfo::RoomInfo(std::string room_name, const OstrinHashtable* /*properties*/)
    : name_(std::move(room_name)) {}

std::string RoomInfo::ToString() const {
  return "Room: '" + name_ + "' " + (visible_ ? "visible" : "hidden") + "," +
         (open_ ? "open" : "closed") + " " + std::to_string(max_players_) + "/" +
         std::to_string(player_count_) + " players";
}

void RoomInfo::InternalCacheProperties(const OstrinHashtable* properties) {
  if (!properties || properties->Empty() || properties == &custom_properties_) return;
  // An entry that is absent or does not convert leaves its field unchanged, so a partial table
  // updates only what it holds.
  if (const Value* max = properties->Find(Value::Byte(1))) {
    if (const auto count = max->TryGetByte()) max_players_ = *count;
  }
  if (const Value* open = properties->Find(Value::Byte(2))) {
    if (const auto flag = open->AsBool()) open_ = *flag;
  }
  if (const Value* visible = properties->Find(Value::Byte(3))) {
    if (const auto flag = visible->AsBool()) visible_ = *flag;
  }
  if (const Value* custom = properties->Find(Value::Byte(4))) {
    Merge(custom_properties_, custom->AsTable());
  }
}

void RoomInfo::InternalCacheCustomProperties(const OstrinHashtable* properties) {
  Merge(custom_properties_, properties);
}

Room::Room(std::string room_name, const RoomOptions* options, std::weak_ptr<IRoomContext> context)
    : RoomInfo(std::move(room_name)), context_(std::move(context)) {
  // Null options give the same room as default-constructed ones.
  const RoomOptions defaults;
  const RoomOptions& chosen = options ? *options : defaults;
  visible_ = chosen.is_visible;
  open_ = chosen.is_open;
  max_players_ = chosen.max_players;
  if (chosen.custom_room_properties) InternalCacheCustomProperties(&*chosen.custom_room_properties);
  listed_in_lobby_ = chosen.custom_room_properties_for_lobby;
}

// An expired context counts as not being in the room.
bool Room::InThatRoom() const {
  auto context = context_.lock();
  return context && context->IsCurrentRoom(*this);
}

void Room::Warn(std::string_view line) const {
  LogThrough(context_, LogLevel::Warning, line);
}

// The warning does not stop the change; the value is stored either way, as in the other two
// setters.
void Room::SetIsOpen(bool open) {
  if (!InThatRoom()) Warn("Can't set open when not in that room.");
  open_ = open;
}

void Room::SetIsVisible(bool visible) {
  if (!InThatRoom()) Warn("Can't set visible when not in that room.");
  visible_ = visible;
}

void Room::SetMaxPlayers(int max_players) {
  if (!InThatRoom()) Warn("Can't set MaxPlayers when not in that room.");
  // Limited before the narrowing cast, which would turn 300 into 44. So 300 is stored as 255 and
  // -5 as 0.
  if (max_players > 255) {
    Warn("Can't set Room.MaxPlayers to: " + std::to_string(max_players) +
         ". Using max value: 255.");
    max_players = 255;
  }
  // Negative counts have no meaning; they are stored as 0.
  max_players_ = static_cast<std::uint8_t>(max_players < 0 ? 0 : max_players);
}

// Asks the context for the live count and gives 0 once it has expired; player_count_ is not used
// here.
int Room::PlayerCount() const {
  auto context = context_.lock();
  return context ? context->PlayerListLength() : 0;
}

void Room::SetCustomProperties(const OstrinHashtable* properties_to_set,
                               const OstrinHashtable* expected_values) {
  if (!properties_to_set) return;
  const OstrinHashtable properties = StripToStringKeys(properties_to_set);
  const OstrinHashtable expected = StripToStringKeys(expected_values);
  if (!expected.Empty()) return;
  Merge(custom_properties_, &properties);
  // Called after the merge, so a listener that reads the room sees the new values. It receives
  // only the string-keyed entries of this change.
  if (auto context = context_.lock()) context->Messages().OnRoomPropertiesChanged(&properties);
}

}  // namespace ostrin
