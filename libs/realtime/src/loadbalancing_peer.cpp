/*
 * Builds the parameter table for each client operation and hands it to OpCustom with the matching
 * command code. Creating and joining a room exist twice, once under a master code and once under a
 * game code, because the same request is made first to the master server and again to the game
 * server. Methods that take a pointer return false on null without sending; otherwise the result
 * is whatever OpCustom reports. No state is kept here: NetworkingPeer, which builds on this class,
 * tracks the connection and the room.
 */
#include "ostrin/loadbalancing_peer.h"

#include <memory>

namespace ostrin {

LoadbalancingPeer::LoadbalancingPeer() : OstrinPeer(std::make_unique<MessagePacker>()) {}

bool LoadbalancingPeer::OpJoinLobby(const std::optional<TypedLobby>& lobby) {
  OstrinHashtable parameters;
  // Without a lobby the table still goes out, only empty, unlike OpLeaveLobby, which sends no
  // parameters at all.
  if (lobby) parameters.Add(Value::Byte(ParamCodes::kLobbyName), Value(lobby->name));
  return OpCustom(MasterCommandCodes::kJoinLobby, std::move(parameters), true);
}

bool LoadbalancingPeer::OpLeaveLobby() {
  return OpCustom(MasterCommandCodes::kLeaveLobby, std::nullopt, true);
}

bool LoadbalancingPeer::OpCreateRoom(const EnterRoomParams* params) {
  if (!params) return false;
  return OpCustom(MasterCommandCodes::kCreateRoom, params->CreateRoomRequest(), true);
}

bool LoadbalancingPeer::OpCreateRoomOnGame(const EnterRoomParams* params) {
  if (!params) return false;
  // Same request body as OpCreateRoom; the command code alone tells the game server's version
  // apart.
  return OpCustom(GameCommandCodes::kCreateRoom, params->CreateRoomRequest(), true);
}

bool LoadbalancingPeer::OpJoinRoom(const EnterRoomParams* params) {
  if (!params) return false;
  return OpCustom(MasterCommandCodes::kJoinRoom, params->JoinRoomRequest(), true);
}

bool LoadbalancingPeer::OpJoinRoomOnGame(const EnterRoomParams* params) {
  if (!params) return false;
  return OpCustom(GameCommandCodes::kJoinRoom, params->JoinRoomRequest(), true);
}

bool LoadbalancingPeer::OpJoinRandomRoom(const EnterRoomParams* params) {
  if (!params) return false;
  return OpCustom(MasterCommandCodes::kJoinRandomRoom, params->JoinRandomRoomRequest(), true);
}

bool LoadbalancingPeer::OpCustomCommand(std::uint8_t code, const OstrinHashtable* content) {
  if (!content) return false;
  return OpCustom(code, *content, true);
}

bool LoadbalancingPeer::OpLeaveRoom() {
  OstrinHashtable parameters;
  parameters.Add(Value::Int(0), Value("LeaveRequest"));
  return OpCustom(GameCommandCodes::kLeaveRoom, std::move(parameters), true);
}

// The actor number is not transmitted: the request carries only the property table.
bool LoadbalancingPeer::OpSetActorProperties(int /*actor_nr*/, const OstrinHashtable* properties) {
  if (!properties) return false;
  return OpCustom(GameCommandCodes::kSetPlayerProperties, *properties, true);
}

bool LoadbalancingPeer::OpAuthenticate(const AuthenticationValues* values) {
  if (!values) return false;
  return OpCustom(CommandCodes::kAuthentication, values->Params(), true);
}

bool LoadbalancingPeer::OpRaiseEvent(const RaiseEventOptions* options) {
  if (!options) return false;
  return OpCustom(GameCommandCodes::kRaiseEvent, options->ToHashtable(), true);
}

bool LoadbalancingPeer::OpSync() {
  // Sync has no command of its own and travels as a raised event. Its content is an empty table
  // rather than nil, and NetworkingPeer::HandleEvent drops events whose content is nil.
  OstrinHashtable parameters(3);
  parameters.Add(Value::Byte(RaiseEventOptions::kEventCodeKey), Value::Int(kSyncEventCode));
  parameters.Add(Value::Byte(RaiseEventOptions::kEventDataKey), Value(OstrinHashtable()));
  parameters.Add(Value::Byte(RaiseEventOptions::kEventReceiversKey), Value::Bytes(ByteArray{0}));
  return OpCustom(GameCommandCodes::kRaiseEvent, std::move(parameters), true);
}

bool LoadbalancingPeer::OpPing() {
  return OpCustom(CommandCodes::kPing, OstrinHashtable(), true);
}

}  // namespace ostrin
