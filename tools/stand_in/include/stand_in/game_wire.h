#pragma once
// The game room's messages as the client reads them: room event codes, the actions inside
// room event 10, and the referee's notices, syncs and results written as event contents.
// Integers are written in their shortest form, except where the client reads 32-bit integers
// only (the game-over payload). Plain functions; any thread.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "stand_in/referee.h"
#include "stand_in/value.h"

namespace stand_in::game_wire {

// Room events.
inline constexpr std::uint8_t kGameEvent = 10;
inline constexpr std::uint8_t kSync = 12;
inline constexpr std::uint8_t kAddFriend = 13;
inline constexpr std::uint8_t kChat = 15;
inline constexpr std::uint8_t kKickReason = 139;

// Actions of room event 10.
namespace action {
inline constexpr int kReady = 9;
inline constexpr int kMove = 11;
inline constexpr int kPass = 13;
inline constexpr int kTake = 14;
inline constexpr int kOpenBoneyard = 15;
inline constexpr int kStartTurn = 16;
inline constexpr int kAvailableMoves = 17;
inline constexpr int kStartGame = 30;
inline constexpr int kEndRound = 35;
inline constexpr int kPlayerPropsChanged = 45;
inline constexpr int kGameOver = 50;
}  // namespace action

// Plug-in error codes of the game rooms, beside the referee's refusals (5001, 5002, 5004 to
// 5006).
namespace plugin_error {
inline constexpr int kUnreadable = 5003;  // a game event the room cannot read
inline constexpr int kNoStickerUses = 5007;
inline constexpr int kNotEnoughCoins = 5008;
inline constexpr int kUnknownChatItem = 5009;  // a phrase or sticker not in the chat set-up
inline constexpr int kNotEnoughTickets = 5010;
}  // namespace plugin_error

// {0: bone, 1: parent}, the parent nil on an empty desk.
Value MoveTable(PlacedMove move);
// The content of room event 10 for a notice other than game over: {0: action, 1: data}.
Value NoticeContent(const Notice& notice);
// The content of room event 12.
Value SyncContent(const SyncView& view);

// One player's line of the game-over payload.
struct ResultLine {
  int place = 1;
  int score = 0;
  std::map<int, int> rewards;  // reward type to amount
  std::string pack;            // empty: none
  int win_boost = 0;
};
// The content of room event 10 with action 50, for one player.
Value GameOverContent(int result, const std::vector<ResultLine>& lines, bool cashback,
                      const std::vector<std::pair<int, int>>& cashback_sectors);

// A plug-in error's parameters: {0: {"code": code, "data": data}}.
Map PluginErrorParams(int code, Value data = Map{});

}  // namespace stand_in::game_wire
