/*
 * Builds the request tables for creating a room, joining one by name and joining a random one. The
 * first two use fixed byte keys and write each key even when its value is absent, as Null; the
 * third holds just the caller's room properties.
 */
#include "ostrin/enter_room_params.h"

namespace ostrin {
namespace {

// Absent becomes Null, while a present but empty table stays an empty table. The table is copied,
// but tables nested in it remain shared with the source.
Value TableOrNil(const std::optional<OstrinHashtable>& table) {
  return table ? Value(*table) : Value();
}

}  // namespace

OstrinHashtable EnterRoomParams::CreateRoomRequest() const {
  // Without room options the defaults of RoomOptions are sent.
  const RoomOptions options = room_options.value_or(RoomOptions{});
  OstrinHashtable request(9);
  request.Add(Value::Byte(CreateRoomParams::kRoomName), Value(room_name));
  request.Add(Value::Byte(CreateRoomParams::kMaxPlayers), Value::Byte(options.max_players));
  request.Add(Value::Byte(CreateRoomParams::kIsOpened), Value::Bool(options.is_open));
  request.Add(Value::Byte(CreateRoomParams::kIsVisible), Value::Bool(options.is_visible));
  request.Add(Value::Byte(CreateRoomParams::kSqlParams),
              TableOrNil(options.custom_room_properties));
  request.Add(Value::Byte(CreateRoomParams::kLobbyId), lobby ? Value(*lobby) : Value());
  request.Add(Value::Byte(CreateRoomParams::kJoinType), Value::Int(static_cast<int>(join_type)));
  // Only the first plugin is sent; a missing or empty list sends "default".
  const bool has_plugin = options.plugins && !options.plugins->empty();
  request.Add(Value::Byte(CreateRoomParams::kPlugin),
              Value(has_plugin ? options.plugins->front() : std::string("default")));
  request.Add(Value::Byte(CreateRoomParams::kActorProperties), TableOrNil(player_properties));
  return request;
}

OstrinHashtable EnterRoomParams::JoinRoomRequest() const {
  OstrinHashtable request(4);
  request.Add(Value::Byte(JoinRoomParams::kRoomName), Value(room_name));
  request.Add(Value::Byte(JoinRoomParams::kJoinMode), Value::Int(static_cast<int>(join_type)));
  request.Add(Value::Byte(JoinRoomParams::kActorNr), Value::Int(actor_nr));
  request.Add(Value::Byte(JoinRoomParams::kActorProperties), TableOrNil(player_properties));
  return request;
}

OstrinHashtable EnterRoomParams::JoinRandomRoomRequest() const {
  OstrinHashtable request;
  if (room_options && room_options->custom_room_properties) {
    // The properties become the top-level entries, keys unchanged, not a nested table. Without any
    // the request is empty.
    for (const auto& [key, value] : *room_options->custom_room_properties) request.Add(key, value);
  }
  return request;
}

}  // namespace ostrin
