#pragma once
// The stand-in master's daily chests, per user and for as long as the server runs: a score bar
// that finished games fill, three chests unlocked at their scores (daily_chest.json), each
// claimed once per cycle, and a cooldown after the last one that starts the next cycle.
//
//   72 information: {0: [{0: claimed, 1: score to unlock, 2: unlocked}...], 1: cooldown
//                   seconds, 2: score, 3: the current chest's score to unlock}
//   73 claim {0: chest}: {0: accepted}; when accepted, the chest's 60 answer {0: true,
//                   1: "DailyChests/<look>", 3: its cards} follows, the coins and tickets are
//                   credited and a fresh player-info push (130) follows that
//   74 (pushed):    once when a finished game unlocks a chest
//
// Server thread for the operations; the public members may be called from any thread.

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "stand_in/lobby_setup.h"
#include "stand_in/realtime_server.h"

namespace stand_in {

inline constexpr std::uint8_t kDailyChestInfoOperation = 72;
inline constexpr std::uint8_t kDailyChestClaimOperation = 73;
inline constexpr std::uint8_t kDailyChestPush = 74;
inline constexpr std::uint8_t kOpenChestAnswer = 60;

struct DailyChestCard {
  int type = 0;  // 0 coins, 1 tickets: credited; others only logged
  std::string name;
  int value = 0;
};

struct DailyChestConfig {
  struct Chest {
    int score = 0;
    std::string look;  // "wooden", "silver", "golden"
    std::vector<DailyChestCard> cards;
  };
  std::vector<Chest> chests;
  int cooldown_seconds = 0;
  int score_per_game = 10;
};

// The chests in daily_chest.json's text; nothing when it does not read or lists none.
std::optional<DailyChestConfig> ReadDailyChestConfig(const std::string& json_text);

class DailyChests {
 public:
  using Clock = std::chrono::steady_clock;
  explicit DailyChests(DailyChestConfig config) : config_(std::move(config)) {}

  void Install(RealtimeServer& server, std::shared_ptr<LobbySetup> lobby);

  Map Info(const std::string& user_id, Clock::time_point now = Clock::now());
  // The 60 answer when the chest was unlocked and not yet claimed; the cards are credited.
  std::optional<Map> Claim(const std::string& user_id, int chest,
                           Clock::time_point now = Clock::now());
  // A finished game; true when it unlocked a chest.
  bool AddGame(const std::string& user_id, Clock::time_point now = Clock::now());

 private:
  struct Player {
    int score = 0;
    std::vector<bool> claimed;
    Clock::time_point cooldown_until{};
  };
  Player& PlayerOf(const std::string& user_id, Clock::time_point now);

  DailyChestConfig config_;
  std::mutex mutex_;
  std::map<std::string, Player> players_;
  std::shared_ptr<LobbySetup> lobby_;
};

}  // namespace stand_in
