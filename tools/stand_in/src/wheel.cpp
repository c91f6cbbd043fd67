/*
 * Keeps, for each user, the sectors that the next free, advert and bought spins will land on,
 * drawn in advance. Spin only shows them; Collect and GrantPurchase pay out the stored sector and
 * then draw its successor, so the wheel stops where the reward comes from. GrantAdvert just sets a
 * flag that the next Collect uses up. One mutex guards the players, and rewards are credited after
 * it is released.
 */
#include "stand_in/wheel.h"

#include <nlohmann/json.hpp>

#include "stand_in/log.h"

namespace stand_in {
namespace {

constexpr const char* kChannel = "wheel";
constexpr std::uint8_t kPlayerInfo = 130;

// Depends on the bytes alone, which std::hash does not promise between runs, so a user's seed can
// be repeated.
std::uint64_t Hash(const std::string& text) {
  std::uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace

std::optional<WheelConfig> ReadWheelConfig(const std::string& json_text) {
  try {
    const nlohmann::json json = nlohmann::json::parse(json_text);
    WheelConfig config;
    config.cooldown_seconds = json.value("CooldownTime", 0);
    config.multiplier = json.value("Multiplier", 1);
    config.product_id = json.value("ProductId", std::string());
    for (const auto& sector : json.at("Rewards")) {
      auto& rewards = config.sectors.emplace_back();
      for (const auto& reward : sector) {
        rewards.push_back({reward.value("RewardType", 0), reward.value("Name", std::string()),
                           reward.value("Value", 0)});
      }
    }
    // Draw needs at least one sector, or its range would run from 0 to -1.
    if (config.sectors.empty()) return std::nullopt;
    return config;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

Wheel::Wheel(WheelConfig config, std::uint64_t seed) : config_(std::move(config)), seed_(seed) {}

// The caller must hold `mutex_`. A new user's generator is seeded from the wheel's seed and the
// user id, so users draw independently of who came first. The order of the three draws matters:
// swapping them changes the results for a given seed.
Wheel::Player& Wheel::PlayerOf(const std::string& user_id) {
  auto found = players_.find(user_id);
  if (found != players_.end()) return found->second;
  Player& player = players_[user_id];
  player.random.seed(static_cast<std::mt19937::result_type>(seed_ ^ Hash(user_id)));
  player.free_sector = Draw(player);
  player.ad_sector = Draw(player);
  player.bought_sector = Draw(player);
  return player;
}

int Wheel::Draw(Player& player) {
  // Both ends are included, so eight sectors give 0 to 7.
  std::uniform_int_distribution<int> sector(0, static_cast<int>(config_.sectors.size()) - 1);
  return sector(player.random);
}

Map Wheel::Info(const std::string& user_id, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  Player& player = PlayerOf(user_id);
  // Rounded up, so 0.4 seconds left shows as 1 and the wheel never reads 0 while it would still
  // refuse a free spin.
  const auto left = std::chrono::ceil<std::chrono::seconds>(player.free_at - now).count();
  const int seconds = left > 0 ? static_cast<int>(left) : 0;
  Map info;
  info.Set(0, Value::I32(seconds));
  info.Set(1, seconds > 0 && !config_.product_id.empty());
  return info;
}

Map Wheel::Spin(const std::string& user_id, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  Player& player = PlayerOf(user_id);
  // A free spin that is due again brings back the chance of one respin.
  if (player.free_at <= now) player.respin_used = false;
  Map spin;
  spin.Set(0, true);
  spin.Set(1, Value::I32(player.free_sector));
  // Once per free spin: not again while a granted respin waits for its collect.
  spin.Set(2, !player.respin_used && !player.respin_granted);
  spin.Set(3, Value::I32(player.ad_sector));
  spin.Set(4, Value::I32(player.bought_sector));
  return spin;
}

// Pays at most one spin a call, and a granted respin goes before the free one. During the cooldown
// without a respin nothing is paid and the list is empty, which the collect operation reports as
// false.
std::vector<WheelReward> Wheel::Collect(const std::string& user_id, Clock::time_point now) {
  std::vector<WheelReward> rewards;
  {
    std::lock_guard lock(mutex_);
    Player& player = PlayerOf(user_id);
    if (player.respin_granted) {
      player.respin_granted = false;
      player.respin_used = true;
      // Copied before the next draw replaces the index, so the payout is the sector Spin showed.
      rewards = config_.sectors[static_cast<std::size_t>(player.ad_sector)];
      player.ad_sector = Draw(player);
      // The respin took the place of a free spin that was not collected: that one is used.
      if (player.free_at <= now) {
        player.free_at = now + std::chrono::seconds(config_.cooldown_seconds);
        player.free_sector = Draw(player);
      }
    } else if (player.free_at <= now) {
      rewards = config_.sectors[static_cast<std::size_t>(player.free_sector)];
      player.free_at = now + std::chrono::seconds(config_.cooldown_seconds);
      player.free_sector = Draw(player);
    }
  }
  // Called without the lock, so the lobby's work does not hold up other players.
  Credit(user_id, rewards, 1);
  return rewards;
}

void Wheel::GrantAdvert(const std::string& user_id, const std::string& placement) {
  if (placement != kRespinPlacement) return;
  std::lock_guard lock(mutex_);
  // A flag, not a count: two adverts before one collect still give one respin.
  PlayerOf(user_id).respin_granted = true;
}

std::vector<WheelReward> Wheel::GrantPurchase(const std::string& user_id) {
  std::vector<WheelReward> rewards;
  {
    std::lock_guard lock(mutex_);
    Player& player = PlayerOf(user_id);
    rewards = config_.sectors[static_cast<std::size_t>(player.bought_sector)];
    player.bought_sector = Draw(player);
  }
  // Only the credit is multiplied: with a value of 100 and a multiplier of 3 the balance gains
  // 300, while the returned list still says 100.
  Credit(user_id, rewards, config_.multiplier);
  return rewards;
}

void Wheel::Credit(const std::string& user_id, const std::vector<WheelReward>& rewards, int times) {
  for (const WheelReward& reward : rewards) {
    // Types 0 and 1 are balances the lobby keeps; other types, and any reward before a lobby is
    // installed, are only logged.
    if ((reward.type == 0 || reward.type == 1) && lobby_) {
      lobby_->AddToBalance(user_id, reward.type, reward.value * times);
    } else {
      LogInfo(kChannel, user_id + " won " + std::to_string(reward.value * times) + " " +
                            reward.name + " (not kept by the stand-in)");
    }
  }
}

// The handlers keep `this` and a reference to the server, so both must outlive the registered
// operations.
void Wheel::Install(RealtimeServer& server, std::shared_ptr<LobbySetup> lobby) {
  lobby_ = std::move(lobby);
  server.SetOperation(kWheelInfoOperation, [this](const OperationContext& context, const Value&) {
    OperationAnswer answer;
    answer.payload = Info(context.user_id);
    return std::optional<OperationAnswer>(std::move(answer));
  });
  server.SetOperation(kWheelSpinOperation, [this](const OperationContext& context, const Value&) {
    OperationAnswer answer;
    answer.payload = Spin(context.user_id);
    return std::optional<OperationAnswer>(std::move(answer));
  });
  server.SetOperation(
      kWheelCollectOperation, [this, &server](const OperationContext& context, const Value&) {
        const bool credited = !Collect(context.user_id).empty();
        if (credited && lobby_) {
          // The updated balance is pushed before the answer is returned, and only when something
          // was paid.
          if (auto info = lobby_->PlayerInfoOf(context.user_id)) {
            OperationAnswer push;
            push.payload = std::move(*info);
            server.PushNow(SessionSelector::Id(context.session), kPlayerInfo, std::move(push));
          }
        }
        OperationAnswer answer;
        answer.payload.Set(0, credited);
        return std::optional<OperationAnswer>(std::move(answer));
      });
}

}  // namespace stand_in
