#include "matchmaking/protocol/room_request.h"

#include <cstdint>

namespace matchmaking::protocol {

ostrin::OstrinHashtable BuildRoomProperties(const core::IGameCreation& game) {
  ostrin::OstrinHashtable properties(5);
  properties.Add(ostrin::Value("C0"), ostrin::Value::Int(game.Bet()));
  properties.Add(ostrin::Value("C1"), ostrin::Value::Bool(game.VsFriends()));
  properties.Add(ostrin::Value("C2"), ostrin::Value::Int(game.Players()));
  properties.Add(ostrin::Value("C3"), ostrin::Value(game.Mode()));
  properties.Add(ostrin::Value("C4"), ostrin::Value::Int(game.FinalScore()));
  return properties;
}

ostrin::RoomOptions BuildRoomOptions(const core::IGameCreation& game) {
  ostrin::RoomOptions options;
  options.max_players = static_cast<std::uint8_t>(game.Players());
  options.is_visible = true;
  options.is_open = true;
  options.plugins = std::vector<std::string>{game.VsFriends() ? "tessoria_friends" : "tessoria"};
  options.custom_room_properties = BuildRoomProperties(game);
  options.custom_room_properties_for_lobby = {"C0", "C1", "C2", "C3", "C4"};
  return options;
}

void OstrinClientRoomRequests::ClearLocalPlayerLook() {
  ostrin::OstrinHashtable look(3);
  look.Add(ostrin::Value("frame"), ostrin::Value::Null());
  look.Add(ostrin::Value("avatar"), ostrin::Value::Null());
  // The local player's properties outlive a room and go out with the next join: an earlier
  // game's "ready" would let the server start the new game before the table is there to see
  // its start. The table sets it again once the new room is full.
  look.Add(ostrin::Value("ready"), ostrin::Value::Null());
  client_.SetPlayerCustomProperties(&look);
}

bool OstrinClientRoomRequests::CreateRoom(const std::string& room_name,
                                          const ostrin::RoomOptions& options) {
  const auto& lobby = client_.Lobby();
  return client_.CreateRoom(room_name, &options, lobby ? &*lobby : nullptr);
}

bool OstrinClientRoomRequests::JoinRoom(const std::string& room_name) {
  return client_.JoinRoom(room_name);
}

bool OstrinClientRoomRequests::JoinRandomRoom(const ostrin::RoomOptions& options) {
  return client_.JoinRandomRoom(&options);
}

void OstrinClientRoomRequests::SetLocalPlayerProperties(const ostrin::OstrinHashtable& properties) {
  client_.SetPlayerCustomProperties(&properties);
}

}  // namespace matchmaking::protocol
