/*
 * Maps plugin errors to the reaction the table should have, and sends the player's actions to the
 * room. Ready, move and take share Raise, which checks for a room first; a sync request goes
 * through the room itself.
 */
#include "table/protocol/game_room_protocol.h"

#include "table/model/bones.h"
#include "wire/messaging/hashtable_keys.h"
#include "wire/messaging/network_codes.h"
#include "wire/messaging/network_request_factory.h"
#include "wire/values/safe_extract.h"

namespace game::protocol {

PluginError ReadPluginError(const ostrin::OperationResponse& response) {
  const ostrin::OstrinHashtable* parameters = response.parameters.get();
  const ostrin::Value* error = parameters ? parameters->Find(core::HashtableKeys::Byte0) : nullptr;
  // No error value at all asks for a sync, whereas a value without a readable code, below, leads
  // to no reaction.
  if (error == nullptr) return {std::nullopt, PluginErrorReaction::RequestSync};
  const ostrin::OstrinHashtable* table = error->AsTable();
  const ostrin::Value* code_value = table ? table->Find(ostrin::Value("code")) : nullptr;
  const auto code = code_value ? code_value->TryGetInt() : std::nullopt;
  if (!code) return {std::nullopt, PluginErrorReaction::None};
  switch (*code) {
    case 5001:
    case 5002:
    case 5004:
    case 5005:
    case 5006:
      return {code, PluginErrorReaction::RequestSync};
    case 5007: {
      PluginError refused{code, PluginErrorReaction::ChatRefused};
      // The table is non-null here, since the code was found in it.
      const ostrin::Value* data = table->Find(ostrin::Value("data"));
      const ostrin::OstrinHashtable* fields = data ? data->AsTable() : nullptr;
      const ostrin::Value* key = fields ? fields->Find(core::HashtableKeys::Byte1) : nullptr;
      // The refused key may be text or another value, which is then printed; without it the
      // reaction still stands.
      if (key) refused.refused_sticker = key->AsString() ? *key->AsString() : key->ToString();
      return refused;
    }
    case 5008:
      return {code, PluginErrorReaction::NotEnoughCoins};
    case 5010:
      return {code, PluginErrorReaction::NotEnoughTickets};
    default:
      return {code, PluginErrorReaction::None};
  }
}

SendResult GameRoomSender::Raise(ostrin::OstrinHashtable content) {
  if (!room_->InRoom()) return SendResult::NotInRoom;
  sender_->RaiseEvent(core::GameEvent::EventCode, std::move(content));
  return SendResult::Sent;
}

SendResult GameRoomSender::SendReady() {
  return Raise(core::NetworkRequestFactory::GetReadyRequest());
}

SendResult GameRoomSender::SendMove(const Move& move) {
  return Raise(core::NetworkRequestFactory::GetMoveRequest(move.BoneID(), move.ParentID()));
}

SendResult GameRoomSender::SendTake(int slot_index) {
  return Raise(core::NetworkRequestFactory::GetTakeRequest(slot_index));
}

SendResult GameRoomSender::RequestSync() {
  // Whatever makes the room decline the request is reported as NotInRoom.
  return room_->RequestSync() ? SendResult::Sent : SendResult::NotInRoom;
}

}  // namespace game::protocol
