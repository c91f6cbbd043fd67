/*
 * Runs a cycle of chests that open as a player's score from finished games reaches their
 * thresholds. AddGame raises the score, Info reports progress and Claim opens a chest; once the
 * last one is claimed a cooldown starts, after which the cycle begins again. There is no timer:
 * each of these methods goes through PlayerOf, which resets a finished cycle when it is next
 * looked at. Player state lives in players_ under mutex_, and Install connects the operations and
 * the lobby that keeps balances.
 */
#include "stand_in/daily_chest.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "stand_in/lobby_rewards.h"
#include "stand_in/log.h"

namespace stand_in {
namespace {

constexpr const char* kChannel = "daily_chest";

}  // namespace

// Bad JSON, a missing "chests" or "score", a wrong type and an empty list all give nullopt. The
// last case matters because Info calls back() on the chests without checking.
std::optional<DailyChestConfig> ReadDailyChestConfig(const std::string& json_text) {
  try {
    const nlohmann::json json = nlohmann::json::parse(json_text);
    DailyChestConfig config;
    config.cooldown_seconds = json.value("cooldown", 0);
    config.score_per_game = json.value("score_per_game", 10);
    // The file's order is kept without sorting. Info treats the last chest's score as the cap,
    // which fits a list written in rising order.
    for (const auto& chest : json.at("chests")) {
      auto& out = config.chests.emplace_back();
      out.score = chest.at("score").get<int>();
      out.look = chest.value("look", std::string("wooden"));
      for (const auto& card : chest.value("cards", nlohmann::json::array())) {
        out.cards.push_back(
            {card.value("type", 0), card.value("name", std::string()), card.value("value", 0)});
      }
    }
    if (config.chests.empty()) return std::nullopt;
    return config;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The caller must hold mutex_ and keep holding it while it uses the returned reference, which
// points into players_.
DailyChests::Player& DailyChests::PlayerOf(const std::string& user_id, Clock::time_point now) {
  Player& player = players_[user_id];
  // Gives a new player one unclaimed flag per chest. For a known player the size already matches
  // and nothing changes.
  player.claimed.resize(config_.chests.size(), false);
  // A cooldown that has run out opens the next cycle.
  const bool all_claimed =
      std::all_of(player.claimed.begin(), player.claimed.end(), [](bool c) { return c; });
  // Score gained during the cooldown is dropped here too, because the reset sets it to 0 whenever
  // the next cycle opens.
  if (all_claimed && now >= player.cooldown_until) {
    player.score = 0;
    std::fill(player.claimed.begin(), player.claimed.end(), false);
  }
  return player;
}

Map DailyChests::Info(const std::string& user_id, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  Player& player = PlayerOf(user_id, now);
  Array chests;
  // The next goal is the first unclaimed chest, or the last chest when all are claimed. With
  // thresholds 10, 30 and 50 and only the first claimed, current is 30 even if the score is
  // already 40.
  int current = config_.chests.back().score;
  bool found = false;
  for (std::size_t i = 0; i < config_.chests.size(); ++i) {
    Map chest;
    chest.Set(0, static_cast<bool>(player.claimed[i]));
    chest.Set(1, config_.chests[i].score);
    chest.Set(2, player.score >= config_.chests[i].score);
    chests.push_back(std::move(chest));
    if (!found && !player.claimed[i]) {
      current = config_.chests[i].score;
      found = true;
    }
  }
  const auto left = std::chrono::duration_cast<std::chrono::seconds>(player.cooldown_until - now);
  Map info;
  info.Set(0, std::move(chests));
  // The difference is negative once the cooldown lies in the past, so it is raised to 0. Fractions
  // are cut off: 1.9 seconds left is reported as 1.
  info.Set(1, static_cast<int>(std::max<std::int64_t>(0, left.count())));
  info.Set(2, std::min(player.score, config_.chests.back().score));
  info.Set(3, current);
  return info;
}

// Returns nullopt for an index out of range, a chest already claimed or a score below its
// threshold. The cards and look are copied under the lock, so the lobby is called without holding
// it.
std::optional<Map> DailyChests::Claim(const std::string& user_id, int chest,
                                      Clock::time_point now) {
  std::vector<DailyChestCard> cards;
  std::string look;
  {
    std::lock_guard lock(mutex_);
    Player& player = PlayerOf(user_id, now);
    if (chest < 0 || chest >= static_cast<int>(config_.chests.size())) return std::nullopt;
    const auto index = static_cast<std::size_t>(chest);
    if (player.claimed[index] || player.score < config_.chests[index].score) return std::nullopt;
    player.claimed[index] = true;
    if (std::all_of(player.claimed.begin(), player.claimed.end(), [](bool c) { return c; })) {
      // The cooldown counts from the claim that completes the cycle, not from the first one. With
      // a cooldown of 3600, a last claim at 12:00 opens the next cycle at 13:00.
      player.cooldown_until = now + std::chrono::seconds(config_.cooldown_seconds);
    }
    cards = config_.chests[index].cards;
    look = config_.chests[index].look;
  }
  Array records;
  for (const DailyChestCard& card : cards) {
    // Only types 0 and 1 change a balance, and only with a lobby. Other cards are just logged, yet
    // all of them appear in the answer.
    if ((card.type == 0 || card.type == 1) && lobby_) {
      lobby_->AddToBalance(user_id, card.type, card.value);
    } else {
      LogInfo(kChannel, user_id + " got " + std::to_string(card.value) + " " + card.name +
                            " (not kept by the stand-in)");
    }
    Map reward;
    reward.Set(0, card.type);
    reward.Set(1, card.name);
    reward.Set(2, card.value);
    Map record;
    record.Set(0, std::move(reward));
    record.Set(1, 0);
    record.Set(2, 1);
    record.Set(3, 0);
    records.push_back(std::move(record));
  }
  Map answer;
  answer.Set(0, true);
  answer.Set(1, "DailyChests/" + look);
  answer.Set(3, std::move(records));
  return answer;
}

// Returns true only for the game that crosses a threshold. With 10 points a game and a chest at
// 30, going from 20 to 30 returns true, and going from 30 to 40 returns false unless another chest
// lies in between.
bool DailyChests::AddGame(const std::string& user_id, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  Player& player = PlayerOf(user_id, now);
  const int before = player.score;
  player.score += config_.score_per_game;
  for (const auto& chest : config_.chests) {
    if (before < chest.score && player.score >= chest.score) return true;
  }
  return false;
}

// The handlers keep this and a reference to server, so both must outlive them.
void DailyChests::Install(RealtimeServer& server, std::shared_ptr<LobbySetup> lobby) {
  lobby_ = std::move(lobby);
  server.SetOperation(kDailyChestInfoOperation,
                      [this](const OperationContext& context, const Value&) {
                        OperationAnswer answer;
                        answer.payload = Info(context.user_id);
                        return std::optional<OperationAnswer>(std::move(answer));
                      });
  server.SetOperation(kDailyChestClaimOperation, [this, &server](const OperationContext& context,
                                                                 const Value& params) {
    // Parameters that are no map, or lack an integer under key 0, end as a refused claim with
    // false in the answer.
    const Value* index = params.IsMap() ? params.AsMap()->Find(0) : nullptr;
    const auto chest = index != nullptr ? index->AsInt() : std::nullopt;
    auto opened = chest ? Claim(context.user_id, static_cast<int>(*chest)) : std::nullopt;
    OperationAnswer answer;
    answer.payload.Set(0, opened.has_value());
    if (opened) {
      // The opening's cards, then the new balance.
      OperationAnswer cards;
      cards.payload = std::move(*opened);
      server.PushNow(SessionSelector::Id(context.session), kOpenChestAnswer, std::move(cards));
      if (auto info = lobby_ ? lobby_->PlayerInfoOf(context.user_id) : std::nullopt) {
        OperationAnswer push;
        push.payload = std::move(*info);
        server.PushNow(SessionSelector::Id(context.session), kPlayerInfoPush, std::move(push));
      }
    }
    return std::optional<OperationAnswer>(std::move(answer));
  });
}

}  // namespace stand_in
