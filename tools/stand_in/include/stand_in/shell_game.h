#pragma once
// The stand-in master's shell mini game, per user and for as long as the server runs:
//
//   55 shell game data: {0: three shells (arrays of reward records), 1: the highest drop,
//                        2: the player's level, 3: the next gift's sprite, 4: the box art's
//                        address, 5: the winning shell, 6: the stars after the game}
//   and, for the collections reply (49) to carry as its key 2, the progress
//                        {0: the current gift's sprite, 1: stars, 2: stars needed}
//
// A reward record is {0: type, 1: name, 2: value}. The shells are drawn by a generator seeded
// with the seed and the user id, so one seed gives the same game in every run. A granted
// "_shellgame" advert credits the winning shell's coins and tickets once (the client shows the
// winning shell whatever box was tapped), takes the stars needed and raises the level; the next
// game is drawn anew. Players start with `start_stars`; each finished game earns one more, up
// to the stars needed.
//
// Server thread for the operations; the public members may be called from any thread.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "stand_in/lobby_setup.h"
#include "stand_in/realtime_server.h"

namespace stand_in {

inline constexpr std::uint8_t kShellGameDataOperation = 55;
inline constexpr const char* kShellGamePlacement = "_shellgame";

struct ShellGameConfig {
  int stars_needed = 5;
  int start_stars = 5;
};

struct ShellReward {
  int type = 0;  // 0 coins, 1 tickets; others are only logged when credited
  std::string name;
  int value = 0;
};

class ShellGame {
 public:
  ShellGame(ShellGameConfig config, std::uint64_t seed);

  void Install(RealtimeServer& server, std::shared_ptr<LobbySetup> lobby);

  // The answers, for the operations and tests.
  Map Data(const std::string& user_id);
  Map Progress(const std::string& user_id);
  // A finished game earns a star, up to the stars a game needs.
  void GamePlayed(const std::string& user_id);
  // A "_shellgame" advert was watched to its end: the rewards credited (empty when the player
  // lacked the stars).
  std::vector<ShellReward> GrantAdvert(const std::string& user_id);

 private:
  struct Player {
    std::mt19937 random;
    int stars = 0;
    int level = 1;
    std::vector<std::vector<ShellReward>> shells;
    int winner = 0;
  };
  Player& PlayerOf(const std::string& user_id);
  void Draw(Player& player);

  ShellGameConfig config_;
  std::uint64_t seed_;
  std::mutex mutex_;
  std::map<std::string, Player> players_;
  std::shared_ptr<LobbySetup> lobby_;
};

}  // namespace stand_in
