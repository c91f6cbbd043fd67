#pragma once
// The server's game-over event (group 10, action 50) in typed form. The four top-level fields
// decide whether the event is read at all; a fault inside the player or cashback lists is kept
// with the text that names it, because the handler applies what comes before it. Integers are
// accepted at any width that fits 32 bits. Frame loop only (plain data).

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/records/reward.h"

namespace ostrin {
class OstrinHashtable;
}

namespace results::protocol {

struct GameOverEntry {
  int place = 0;
  int score = 0;
  std::vector<std::pair<core::RewardType, int>> rewards;  // in the table's order
  std::string pack_name;                                  // empty for nil
  int win_boost = 0;
};

struct CashbackEntry {
  core::RewardType type = core::RewardType::Coins;
  int amount = 0;
};

struct GameOverMessage {
  int result = 0;  // 0 win, 1 lost, anything else draw
  bool cashback_offered = false;
  std::vector<GameOverEntry> players;  // entry i is the player whose id is i + 1
  std::optional<std::string> players_fault;
  std::vector<CashbackEntry> cashback;
  std::optional<std::string> cashback_fault;
};

// Nothing when a top-level read fails: a key absent, the result not an integer, the player or
// cashback list not a list (nil is a list fault, not a top-level one).
std::optional<GameOverMessage> ReadGameOver(const ostrin::OstrinHashtable* payload);

// Key 10 of a sync payload, the game state; nothing when absent or not an integer.
std::optional<int> ReadSyncGameState(const ostrin::OstrinHashtable* payload);

}  // namespace results::protocol
