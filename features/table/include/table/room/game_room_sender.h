#pragma once
// The table's messages to the game server while it sits in a room: ready for the next round,
// a move, a take, and the sync request. Each reports whether it left: the real-time client
// drops a room event outside a room (with its own warning), and the caller must not count that
// as sent. Nothing is awaited: the server's answer is its next action. Frame loop only.

namespace game {

class Move;

enum class SendResult {
  Sent,
  NotInRoom,  // dropped: the client is not in a room (or lost its connection)
};

class IGameRoomSender {
 public:
  virtual ~IGameRoomSender() = default;
  virtual SendResult SendReady() = 0;
  // {bone, parent}; parent -1 on an empty desk.
  virtual SendResult SendMove(const Move& move) = 0;
  // The boneyard slot the player clicked.
  virtual SendResult SendTake(int slot_index) = 0;
  virtual SendResult RequestSync() = 0;
};

}  // namespace game
