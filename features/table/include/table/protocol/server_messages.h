#pragma once
// What the game server sends the table, as typed messages, each with the response key under
// which the event hub caches it and a reader of the cached payload. Game actions arrive inside
// room event 10 (the payload is the action's data table); Sync (12) and KickReason (139) are
// direct events (the payload is the whole content). Any thread (no state).
//
// Readers take the payload as cached (null when the message carried none) and refuse, with a
// text naming the fault, a missing required key, a value of the wrong kind, a bone id outside
// 0..27, a parent outside -1..27, a boneyard slot outside 0..27, a hand size outside 0..28 and
// a branch score outside 0..12:
// the handler then changes nothing. Keys the table does not read are ignored.

#include <optional>
#include <vector>

#include "ostrin/hashtable.h"
#include "table/model/active_turn.h"
#include "table/model/bones.h"
#include "table/model/game_state.h"
#include "table/protocol/read_result.h"
#include "table/room/room_properties.h"
#include "wire/messaging/response_key.h"

namespace game::protocol {

using Payload = const ostrin::OstrinHashtable*;

// A move table {0: bone id, 1: parent id}: key 1 must be present; nil (or -1) is no parent.
ReadResult<Move> ParseMove(const ostrin::OstrinHashtable& move);

// 30: the local hand just dealt. {0: bone ids}
struct StartGameMessage {
  std::vector<BoneOnHand> hand;
  static core::ResponseKey Key() { return core::ResponseKey::GameStart(); }
  static ReadResult<StartGameMessage> Read(Payload payload);
};

// 16: whose turn starts, for how long, and the chain's open ends with their scores.
// {0: actor, 1: seconds, 2 (optional, may be nil): [{0: bone id, 1: score}]}
struct StartTurnMessage {
  int actor = 0;
  int seconds = 0;
  // Side value: the score halved (toward zero) for a double, else the score itself.
  std::vector<BranchMugginsScore> branches;
  static core::ResponseKey Key() { return core::ResponseKey::TurnStart(); }
  static ReadResult<StartTurnMessage> Read(Payload payload);
};

// 17: the local player's legal moves. {0: [move table]}
struct AvailableMovesMessage {
  std::vector<Move> moves;
  static core::ResponseKey Key() { return core::ResponseKey::AvailableMoves(); }
  static ReadResult<AvailableMovesMessage> Read(Payload payload);
};

// 11: the move the active player made. The payload is the move table {0: bone, 1: parent}.
struct MoveMessage {
  Move move;
  static core::ResponseKey Key() { return core::ResponseKey::Move(); }
  static ReadResult<MoveMessage> Read(Payload payload);
};

// 13: the active player passes; nothing is read.
struct PassMessage {
  static core::ResponseKey Key() { return core::ResponseKey::Pass(); }
  static ReadResult<PassMessage> Read(Payload payload);
};

// 15: the bones the local player will draw, in drawing order. {0: bone ids}
struct OpenBoneyardMessage {
  std::vector<BoneOnHand> bones;
  static core::ResponseKey Key() { return core::ResponseKey::OpenBoneyard(); }
  static ReadResult<OpenBoneyardMessage> Read(Payload payload);
};

// 14: the boneyard slot the active player drew from. {0: slot}
struct TakeMessage {
  int slot = 0;
  static core::ResponseKey Key() { return core::ResponseKey::Take(); }
  static ReadResult<TakeMessage> Read(Payload payload);
};

// 35: the bones left in each hand, entry i for actor i + 1. {4: [[bone ids]]}
struct EndRoundMessage {
  std::vector<std::vector<BoneOnHand>> hands;
  static core::ResponseKey Key() { return core::ResponseKey::EndRound(); }
  static ReadResult<EndRoundMessage> Read(Payload payload);
};

// 45: a player's changed properties. {0: actor, 1: property table}
struct PlayerPropsChangedMessage {
  int actor = 0;
  // Nothing when key 1 is not a table.
  std::optional<PlayerProperties> properties;
  static core::ResponseKey Key() { return core::ResponseKey::PlayerPropsChanged(); }
  static ReadResult<PlayerPropsChangedMessage> Read(Payload payload);
};

// Direct event 12: the whole table as the server has it. {0: present, 1: local hand,
// 2: hand sizes (entry i for actor i + 1), 3: the desk's moves in placement order,
// 4: the boneyard slots that still hold a bone, 10: game state}
struct SyncMessage {
  std::vector<BoneOnHand> hand;
  std::vector<int> hand_sizes;
  std::vector<Move> desk;
  std::vector<int> filled_slots;
  GameState state = GameState::WaitingForStart;
  static core::ResponseKey Key() { return core::ResponseKey::Sync(); }
  static ReadResult<SyncMessage> Read(Payload payload);
};

// Direct event 139. {0: reason; nil reads as 0, the room was closed}
struct KickReasonMessage {
  static constexpr int kRoomClosed = 0;
  int reason = kRoomClosed;
  static core::ResponseKey Key() { return core::ResponseKey::KickReason(); }
  static ReadResult<KickReasonMessage> Read(Payload payload);
};

}  // namespace game::protocol
