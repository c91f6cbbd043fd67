/*
 * Runs a prize game with three shells for each player. A player's state is created on first use;
 * finished games earn stars, and an advert spends them, credits the winning shell and deals the
 * next round. Data and Progress turn that state into reply maps, with the players guarded by one
 * mutex. Install connects the lobby that receives the credits, so it has to come before
 * GrantAdvert if prizes are to reach a balance.
 */
#include "stand_in/shell_game.h"

#include <algorithm>

#include "stand_in/log.h"

namespace stand_in {
namespace {

constexpr const char* kChannel = "shell_game";

// Depends only on the text, whereas std::hash may differ between libraries, so a user id maps to
// the same number in every build.
std::uint64_t Hash(const std::string& text) {
  std::uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

Value Record(const ShellReward& reward) {
  Map record;
  record.Set(0, Value::I32(reward.type));
  record.Set(1, reward.name);
  record.Set(2, Value::I32(reward.value));
  return record;
}

Value Records(const std::vector<ShellReward>& rewards) {
  Array list;
  for (const ShellReward& reward : rewards) list.push_back(Record(reward));
  return list;
}

std::string GiftOf(int level) {
  return "shell_game/gift_" + std::to_string(level);
}

}  // namespace

ShellGame::ShellGame(ShellGameConfig config, std::uint64_t seed) : config_(config), seed_(seed) {}

// Reads and changes players_ without locking, so the caller must already hold mutex_.
ShellGame::Player& ShellGame::PlayerOf(const std::string& user_id) {
  auto found = players_.find(user_id);
  if (found != players_.end()) return found->second;
  Player& player = players_[user_id];
  // Mixing the user id into the seed gives each player a sequence that does not depend on who else
  // plays or who came first.
  player.random.seed(static_cast<std::mt19937::result_type>(seed_ ^ Hash(user_id)));
  player.stars = config_.start_stars;
  Draw(player);
  return player;
}

void ShellGame::Draw(Player& player) {
  std::uniform_int_distribution<int> coins(1, 10);
  std::uniform_int_distribution<int> winner(0, 2);
  // With a draw from 1 to 10, the first shell holds 50 to 500 coins and the second 100 to 1000
  // plus a ticket; the third is a fixed pack.
  player.shells = {{{0, "coins", 50 * coins(player.random)}},
                   {{0, "coins", 100 * coins(player.random)}, {1, "tickets", 1}},
                   {{5, "silver_pack", 1}}};
  player.winner = winner(player.random);
}

Map ShellGame::Data(const std::string& user_id) {
  std::lock_guard lock(mutex_);
  Player& player = PlayerOf(user_id);
  Array shells;
  for (const auto& shell : player.shells) shells.push_back(Records(shell));
  Map data;
  data.Set(0, std::move(shells));
  data.Set(1, Records({{5, "gold_pack", 1}, {0, "coins", 2500}}));
  data.Set(2, Value::I32(player.level));
  data.Set(3, GiftOf(player.level + 1));
  data.Set(4, "shell_game/boxes");
  data.Set(5, Value::I32(player.winner));
  // Stars left over after paying for a round, never below zero: with 5 needed, 7 stars give 2 and
  // 3 stars give 0.
  data.Set(6, Value::I32(std::max(0, player.stars - config_.stars_needed)));
  return data;
}

Map ShellGame::Progress(const std::string& user_id) {
  std::lock_guard lock(mutex_);
  Player& player = PlayerOf(user_id);
  Map progress;
  progress.Set(0, GiftOf(player.level));
  progress.Set(1, Value::I32(player.stars));
  progress.Set(2, Value::I32(config_.stars_needed));
  return progress;
}

void ShellGame::GamePlayed(const std::string& user_id) {
  std::lock_guard lock(mutex_);
  Player& player = PlayerOf(user_id);
  // Stars stop at the number needed, but a higher start is not cut down. With 5 needed, 4 becomes
  // 5, 5 stays 5 and 8 stays 8.
  player.stars = std::min(player.stars + 1, std::max(player.stars, config_.stars_needed));
}

std::vector<ShellReward> ShellGame::GrantAdvert(const std::string& user_id) {
  std::vector<ShellReward> credited;
  {
    std::lock_guard lock(mutex_);
    Player& player = PlayerOf(user_id);
    if (player.stars < config_.stars_needed) {
      LogInfo(kChannel, "shell advert without the stars needed: nothing credited");
      return {};
    }
    // Copied before Draw, which overwrites both the shells and the winner.
    credited = player.shells[static_cast<std::size_t>(player.winner)];
    player.stars -= config_.stars_needed;
    ++player.level;
    Draw(player);
  }
  // The lobby is called after the lock is released, so mutex_ is not held while the lobby does its
  // own work.
  for (const ShellReward& reward : credited) {
    if ((reward.type == 0 || reward.type == 1) && lobby_) {
      lobby_->AddToBalance(user_id, reward.type, reward.value);
    } else {
      LogInfo(kChannel, "shell prize " + reward.name + " is only logged");
    }
  }
  return credited;
}

void ShellGame::Install(RealtimeServer& server, std::shared_ptr<LobbySetup> lobby) {
  lobby_ = std::move(lobby);
  server.SetOperation(kShellGameDataOperation,
                      [this](const OperationContext& context, const Value&) {
                        OperationAnswer answer;
                        answer.payload = Data(context.user_id);
                        return std::optional<OperationAnswer>(std::move(answer));
                      });
}

}  // namespace stand_in
