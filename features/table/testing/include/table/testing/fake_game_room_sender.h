#pragma once
// A game-room sender that records every message the table sent, in order; `result` is what
// each send reports (Sent unless the test drops them).

#include <vector>

#include "table/model/bones.h"
#include "table/room/game_room_sender.h"

namespace game::testing {

class FakeGameRoomSender final : public IGameRoomSender {
 public:
  SendResult SendReady() override {
    ++readies;
    return result;
  }
  SendResult SendMove(const Move& move) override {
    moves.push_back(move);
    return result;
  }
  SendResult SendTake(int slot_index) override {
    takes.push_back(slot_index);
    return result;
  }
  SendResult RequestSync() override {
    ++sync_requests;
    return result;
  }

  SendResult result = SendResult::Sent;
  int readies = 0;
  std::vector<Move> moves;
  std::vector<int> takes;
  int sync_requests = 0;
};

}  // namespace game::testing
