#pragma once
// The table's outgoing messages and the room plugin's errors on the wire. Frame loop only.
//
// Outgoing (room event 10, {0: action as a 16-bit integer, 1: data}), built by the foundation's
// request factory: Ready 9 with an empty table, Move 11 {0: bone, 1: parent} and Take 14
// {0: slot}, each field a 32-bit integer. The sync request is operation 14 {0: 12 as a 32-bit
// integer, 1: an empty table, 2: the bytes [0]}, sent by the real-time client itself.
//
// Plugin errors: the error's parameters hold under key 0 a table whose "code" is an integer.

#include <memory>

#include "ostrin/operation_response.h"
#include "table/room/game_room.h"
#include "table/room/game_room_sender.h"
#include "wire/messaging/sender.h"

namespace game::protocol {

// What a plugin error asks of the table: 5001, 5002, 5004-5006 and parameters without key 0 a
// resynchronisation; 5007 is the chat's; 5008 and 5010 a refused bet; anything else nothing.
PluginError ReadPluginError(const ostrin::OperationResponse& response);

// Sends through ISender once the room says the client is in it; outside a room the message is
// not handed over and the result says so, since the client would drop it.
class GameRoomSender final : public IGameRoomSender {
 public:
  GameRoomSender(std::shared_ptr<core::ISender> sender, std::shared_ptr<IGameRoom> room)
      : sender_(std::move(sender)), room_(std::move(room)) {}

  SendResult SendReady() override;
  SendResult SendMove(const Move& move) override;
  SendResult SendTake(int slot_index) override;
  SendResult RequestSync() override;

 private:
  SendResult Raise(ostrin::OstrinHashtable content);

  std::shared_ptr<core::ISender> sender_;
  std::shared_ptr<IGameRoom> room_;
};

}  // namespace game::protocol
