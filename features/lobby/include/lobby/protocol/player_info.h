#pragma once
// The player-info event (the reply of operation 130 the server pushes by itself) as a typed
// record, and its strict reader. Frame loop (tables are not synchronised).
//
// The event is a byte-keyed table whose keys 1 to 18, 20 and 21 must all be present, each with
// exactly its wire type: integers are 32-bit signed (an integer of another width is a type
// error), booleans are booleans, arrays are 32-bit integer arrays. Keys 4, 5 and 20 may be nil
// (a missing name or address reads as empty; a missing country leaves the stored one), key 13
// may be nil. Key 3 holds at least three elements, key 11 an entry 2 (text or nil), key 16 two
// integer entries. Key 19 is not read here.
//
// Key 13 (statistics) is lenient inside: its blocks are read in order (quick games, then
// tournaments) and the first faulty block ends the reading silently, keeping the blocks before
// it.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ostrin/hashtable.h"

namespace lobby::protocol {

struct GameStatistics {
  std::int32_t games = 0;
  std::int32_t wins = 0;
  friend bool operator==(const GameStatistics&, const GameStatistics&) = default;
};

struct PlayerInfo {
  std::int32_t coins = 0;                 // 1
  std::int32_t tickets = 0;               // 2
  std::int32_t level = 0;                 // 3[0]
  std::int32_t exp_on_level = 0;          // 3[1]
  std::int32_t exp_to_next_level = 0;     // 3[2]
  std::string username;                   // 4
  std::string avatar_url;                 // 5
  std::int32_t acc_type = 0;              // 6
  std::int32_t daily_bonus_timer = 0;     // 7
  std::int32_t free_rewards_timer = 0;    // 8
  std::int32_t free_rewards_level = 0;    // 9
  std::int32_t daily_missions_timer = 0;  // 10
  std::string avatar_frame;               // 11[2]
  std::int32_t vip_timer = 0;             // 12
  // 13: the blocks read before the first fault (quick games first); nothing when nil.
  std::vector<GameStatistics> statistics;
  std::int32_t player_id = 0;                    // 14
  bool rate_us = false;                          // 15
  std::int32_t inventory_badge = 0;              // 16[0]
  std::int32_t collection_badge = 0;             // 16[1]
  bool four_player_rooms = false;                // 17
  bool watched_ad_for_tournament_boost = false;  // 18
  std::optional<std::string> country;            // 20; nothing when nil
  std::int32_t vip_daily_bonus_timer = 0;        // 21
};

// Why a payload was refused: the key and what was wrong with it.
struct PlayerInfoError {
  std::string message;
};

// The record, or the first fault found. Never throws.
std::variant<PlayerInfo, PlayerInfoError> ReadPlayerInfo(const ostrin::OstrinHashtable* payload);

}  // namespace lobby::protocol
