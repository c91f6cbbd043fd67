#pragma once
// The callback hub of the client layer: one subscriber list per room, player and error
// happening. The networking peer and the room raise them on the frame loop; subscribing and
// unsubscribing are safe from any thread (see CallbackList). Each client has its own hub;
// Instance() is the hub of the process-wide default client (OstrinNetwork).
//
// When each is raised:
//   OstrinPlayerPropertiesChanged  a player-properties reply (15) for a known actor, with the
//                                  player and the properties the reply carried for it
//   RoomPropertiesChanged          a room-properties reply (19) holding key 4, with that value
//                                  (null when it is not a table); a local
//                                  Room::SetCustomProperties without expected values
//   PluginReportedError            any reply with return code 507; the reply goes no further
//   JoinedLobby                    the lobby reply (0)
//   CreatedRoom                    a successful create on the game server (11), before JoinedRoom
//   JoinedRoom                     a successful create or join on the game server (11, 12), last
//   ResponseError                  every reply whose code is not 200, 307, 507 or -1, first
//   FailedToConnectToOstrin        authentication refused with 300
//   ConnectedToMaster              authentication accepted on the master server without the
//                                  automatic lobby join
//   OstrinCreateRoomFailed         a refused create (2 or 11), with the code and the message
//   OstrinJoinRoomFailed           a refused join (3 or 12), with the code, the message and the
//                                  requested room name (empty when none is cached)
//   OstrinPlayerActivityChanged    a known actor rejoined (17) or was suspended (18)
//   DisconnectedFromOstrin, CustomAuthenticationFailed, OstrinPlayerConnected,
//   OstrinPlayerDisconnected       declared for callers; the library never raises them

#include <cstdint>
#include <memory>
#include <string>

#include "ostrin/callback_list.h"
#include "ostrin/client_enums.h"
#include "ostrin/hashtable.h"
#include "ostrin/operation_response.h"

namespace ostrin {

class OstrinPlayer;
using PlayerPtr = std::shared_ptr<OstrinPlayer>;

class MessageCenter {
 public:
  using PlayerCallbacks = CallbackList<const PlayerPtr&>;

  MessageCenter() = default;
  MessageCenter(const MessageCenter&) = delete;
  MessageCenter& operator=(const MessageCenter&) = delete;

  // The default client's hub.
  static MessageCenter& Instance();

  CallbackList<const PlayerPtr&, const OstrinHashtable&>& OstrinPlayerPropertiesChanged() {
    return player_properties_changed_;
  }
  CallbackList<const OstrinHashtable*>& RoomPropertiesChanged() { return room_properties_changed_; }
  CallbackList<const OperationResponse&>& PluginReportedError() { return plugin_reported_error_; }
  CallbackList<>& JoinedLobby() { return joined_lobby_; }
  CallbackList<>& CreatedRoom() { return created_room_; }
  CallbackList<>& JoinedRoom() { return joined_room_; }
  CallbackList<>& DisconnectedFromOstrin() { return disconnected_; }
  CallbackList<std::int16_t>& ResponseError() { return response_error_; }
  CallbackList<DisconnectCause>& FailedToConnectToOstrin() { return failed_to_connect_; }
  CallbackList<const std::string&>& CustomAuthenticationFailed() { return custom_auth_failed_; }
  CallbackList<>& ConnectedToMaster() { return connected_to_master_; }
  CallbackList<std::int16_t, const std::string&>& OstrinCreateRoomFailed() {
    return create_room_failed_;
  }
  CallbackList<std::int16_t, const std::string&, const std::string&>& OstrinJoinRoomFailed() {
    return join_room_failed_;
  }
  PlayerCallbacks& OstrinPlayerActivityChanged() { return player_activity_changed_; }
  PlayerCallbacks& OstrinPlayerConnected() { return player_connected_; }
  PlayerCallbacks& OstrinPlayerDisconnected() { return player_disconnected_; }

  // Raising, frame loop. Each calls the subscribers in order; nothing when there are none.
  void OnOstrinPlayerPropertiesChanged(const PlayerPtr& player, const OstrinHashtable& props) {
    player_properties_changed_.Raise(player, props);
  }
  void OnRoomPropertiesChanged(const OstrinHashtable* props) {
    room_properties_changed_.Raise(props);
  }
  void OnPluginReportedError(const OperationResponse& response) {
    plugin_reported_error_.Raise(response);
  }
  void OnPluginError(const OperationResponse& response) { plugin_reported_error_.Raise(response); }
  void OnJoinedLobby() { joined_lobby_.Raise(); }
  void OnCreatedRoom() { created_room_.Raise(); }
  void OnJoinedRoom() { joined_room_.Raise(); }
  void OnDisconnectedFromOstrin() { disconnected_.Raise(); }
  void OnResponseError(std::int16_t code) { response_error_.Raise(code); }
  void OnFailedToConnectToOstrin(DisconnectCause cause) { failed_to_connect_.Raise(cause); }
  void OnCustomAuthenticationFailed(const std::string& message) {
    custom_auth_failed_.Raise(message);
  }
  void OnConnectedToMaster() { connected_to_master_.Raise(); }
  void OnOstrinCreateRoomFailed(std::int16_t code, const std::string& message) {
    create_room_failed_.Raise(code, message);
  }
  void OnOstrinJoinRoomFailed(std::int16_t code, const std::string& message,
                              const std::string& room_name) {
    join_room_failed_.Raise(code, message, room_name);
  }
  void OnOstrinPlayerActivityChanged(const PlayerPtr& player) {
    player_activity_changed_.Raise(player);
  }
  void OnOstrinPlayerConnected(const PlayerPtr& player) { player_connected_.Raise(player); }
  void OnOstrinPlayerDisconnected(const PlayerPtr& player) { player_disconnected_.Raise(player); }

 private:
  CallbackList<const PlayerPtr&, const OstrinHashtable&> player_properties_changed_;
  CallbackList<const OstrinHashtable*> room_properties_changed_;
  CallbackList<const OperationResponse&> plugin_reported_error_;
  CallbackList<> joined_lobby_;
  CallbackList<> created_room_;
  CallbackList<> joined_room_;
  CallbackList<> disconnected_;
  CallbackList<std::int16_t> response_error_;
  CallbackList<DisconnectCause> failed_to_connect_;
  CallbackList<const std::string&> custom_auth_failed_;
  CallbackList<> connected_to_master_;
  CallbackList<std::int16_t, const std::string&> create_room_failed_;
  CallbackList<std::int16_t, const std::string&, const std::string&> join_room_failed_;
  PlayerCallbacks player_activity_changed_;
  PlayerCallbacks player_connected_;
  PlayerCallbacks player_disconnected_;
};

}  // namespace ostrin
