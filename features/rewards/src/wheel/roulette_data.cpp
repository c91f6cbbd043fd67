/*
 * Reads the wheel's JSON configuration and derives from it what the rest of the code uses
 * directly: the multiplied rewards and the prices under currency codes. Reading comes first and
 * deriving second, because the derived values need the final multiplier, rewards and prices. A
 * failure to parse, or to find what is required, reaches the caller as RouletteDataError.
 */
#include "rewards/wheel/roulette_data.h"

#include <nlohmann/json.hpp>

namespace rewards::wheel {
namespace {

constexpr const char* kRubValue = "rub_value";
constexpr const char* kUsdValue = "usd_value";

template <class T>
void ReadIfPresent(const nlohmann::json& j, const char* key, T& out) {
  // An absent or null key leaves the default in place, while a value of the wrong type still
  // throws.
  if (auto it = j.find(key); it != j.end() && !it->is_null()) it->get_to(out);
}

void DeriveAfterReading(RouletteData& data) {
  // Sectors keep their order, so one index names the same sector in both lists. With a multiplier
  // of 3, a reward of 50 becomes 150.
  data.advanced_rewards.clear();
  for (const Sector& sector : data.rewards) {
    Sector& advanced = data.advanced_rewards.emplace_back();
    for (const core::Reward& reward : sector) {
      advanced.emplace_back(reward.RewardType(), reward.Name(), data.multiplier * reward.Value());
    }
  }
  const auto rub = data.prices.find(kRubValue);
  const auto usd = data.prices.find(kUsdValue);
  if (rub == data.prices.end() || usd == data.prices.end()) {
    throw RouletteDataError("the wheel's prices lack rub_value or usd_value");
  }
  // FormatRoulettePrice looks prices up by the client's currency code, hence these second entries.
  data.prices["rub"] = rub->second;
  data.prices["usd"] = usd->second;
}

}  // namespace

float RouletteData::PlatformRubPrice() const {
  return prices.at(kRubValue);
}
float RouletteData::PlatformUsdPrice() const {
  return prices.at(kUsdValue);
}

RouletteData ParseRouletteData(std::string_view json) {
  RouletteData data;
  try {
    const auto j = nlohmann::json::parse(json);
    if (!j.is_object()) throw RouletteDataError("the wheel's configuration is not an object");
    if (!j.contains("Rewards") || !j.contains("Prices")) {
      throw RouletteDataError("the wheel's configuration lacks Rewards or Prices");
    }
    ReadIfPresent(j, "Multiplier", data.multiplier);
    ReadIfPresent(j, "CooldownTime", data.cooldown_time);
    ReadIfPresent(j, "ProductId", data.product_id);
    ReadIfPresent(j, "UnlocksAtLevel", data.unlocks_at_level);
    j.at("Rewards").get_to(data.rewards);
    j.at("Prices").get_to(data.prices);
  } catch (const nlohmann::json::exception& error) {
    throw RouletteDataError(std::string("the wheel's configuration does not read: ") +
                            error.what());
  }
  DeriveAfterReading(data);
  return data;
}

}  // namespace rewards::wheel
