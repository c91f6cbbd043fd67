/*
 * Converts game notices, sync views and final results into the integer-keyed maps that go over the
 * wire. NoticeContent and GameOverContent wrap their data in an action envelope, while SyncContent
 * and MoveTable return bare maps. The functions keep no state, so the key numbers written here are
 * the whole contract with the reader.
 */
#include "stand_in/game_wire.h"

namespace stand_in::game_wire {
namespace {

Array Ints(const std::vector<int>& values) {
  Array array;
  for (int value : values) array.emplace_back(value);
  return array;
}

Array MoveTables(const std::vector<PlacedMove>& moves) {
  Array array;
  for (const PlacedMove& move : moves) array.emplace_back(MoveTable(move));
  return array;
}

// The envelope: key 0 tells the reader which action it is, and so how to read the data under key
// 1.
Value Action(int code, Value data) {
  return Map{{0, code}, {1, std::move(data)}};
}

}  // namespace

// A negative parent becomes an empty value, while 0 is a real parent: bone 12 with parent -1 gives
// 12 and an empty value, with parent 0 it gives 12 and 0.
Value MoveTable(PlacedMove move) {
  return Map{{0, move.bone}, {1, move.parent < 0 ? Value() : Value(move.parent)}};
}

// The kind decides which fields of the notice are read; the others are ignored.
Value NoticeContent(const Notice& notice) {
  using Kind = Notice::Kind;
  switch (notice.kind) {
    case Kind::kStartGame:
      return Action(action::kStartGame, Map{{0, Ints(notice.bones)}});
    case Kind::kStartTurn: {
      // Stays an empty value when there are no open ends, so the reader gets that and not an empty
      // array.
      Value ends;
      if (!notice.ends.empty()) {
        Array branches;
        for (const OpenEnd& end : notice.ends)
          branches.emplace_back(Map{{0, end.bone}, {1, end.score}});
        ends = std::move(branches);
      }
      return Action(action::kStartTurn,
                    Map{{0, notice.seat}, {1, notice.seconds}, {2, std::move(ends)}});
    }
    case Kind::kAvailableMoves:
      return Action(action::kAvailableMoves, Map{{0, MoveTables(notice.moves)}});
    case Kind::kMove:
      return Action(action::kMove, MoveTable(notice.move));
    case Kind::kPass:
      return Action(action::kPass, Map{{0, notice.seat}});
    case Kind::kOpenBoneyard:
      return Action(action::kOpenBoneyard, Map{{0, Ints(notice.bones)}});
    case Kind::kTake:
      return Action(action::kTake, Map{{0, notice.slot}});
    case Kind::kEndRound: {
      Array hands;
      for (const auto& hand : notice.hands) hands.emplace_back(Ints(hand));
      // The client reads key 4; the others tell a reader who won and what each scored.
      return Action(action::kEndRound, Map{{0, notice.winner},
                                           {1, Ints(notice.points)},
                                           {2, Ints(notice.memory)},
                                           {3, notice.round},
                                           {4, std::move(hands)}});
    }
    // Leaves the switch for the shared return below, which sends the action with an empty map. The
    // form with places and rewards comes from GameOverContent.
    case Kind::kGameOver:
      break;
  }
  return Action(action::kGameOver, Map{});
}

Value SyncContent(const SyncView& view) {
  return Map{{0, view.round},
             {1, Ints(view.hand)},
             {2, Ints(view.hand_sizes)},
             {3, MoveTables(view.chain)},
             {4, Ints(view.filled_slots)},
             {10, static_cast<int>(view.state)}};
}

// Players are sent in the order of the lines given; the place is a field of its own and nothing is
// sorted here.
Value GameOverContent(int result, const std::vector<ResultLine>& lines, bool cashback,
                      const std::vector<std::pair<int, int>>& cashback_sectors) {
  Array players;
  for (const ResultLine& line : lines) {
    Map rewards;
    for (const auto& [type, amount] : line.rewards) rewards.Set(type, Value::I32(amount));
    players.emplace_back(Map{{0, Value::I32(line.place)},
                             {1, Value::I32(line.score)},
                             {2, std::move(rewards)},
                             {3, line.pack.empty() ? Value() : Value(line.pack)},
                             {4, Value::I32(line.win_boost)}});
  }
  Array sectors;
  for (const auto& [type, amount] : cashback_sectors) {
    // Key 1 is left out: a sector of type 1 and amount 50 is sent as 0: 1 and 2: 50.
    sectors.emplace_back(Map{{0, type}, {2, amount}});
  }
  return Action(action::kGameOver, Map{{0, Value::I32(result)},
                                       {1, std::move(players)},
                                       {2, cashback},
                                       {3, std::move(sectors)}});
}

// The inner map uses the text keys "code" and "data", unlike the numbered keys of the other
// messages.
Map PluginErrorParams(int code, Value data) {
  return Map{{0, Map{{"code", code}, {"data", std::move(data)}}}};
}

}  // namespace stand_in::game_wire
