#pragma once
// The wheel's configuration, sent once after sign-in as JSON text (custom operation 139).
// Frame loop only.
//
// JSON keys are the member names: Multiplier, CooldownTime, ProductId, Rewards (one Reward
// array per sector), Prices ("rub_value" and "usd_value"), UnlocksAtLevel. After reading,
// AdvancedRewards holds every basic reward times Multiplier, and Prices gains "rub" and "usd"
// (the keys the popup looks up with the client's currency code).

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/reward.h"

namespace rewards::wheel {

using Sector = std::vector<core::Reward>;

struct RouletteData {
  int multiplier = 0;
  int cooldown_time = 0;  // read, not used by the client
  std::string product_id;
  std::vector<Sector> rewards;
  std::vector<Sector> advanced_rewards;
  std::map<std::string, float> prices;
  int unlocks_at_level = 0;  // 0 or less: never shown

  float PlatformRubPrice() const;
  float PlatformUsdPrice() const;
};

class RouletteDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The configuration in `json`, derived members included. Throws RouletteDataError when the
// text is not JSON, a member has the wrong type, or Rewards, Prices or one of the two price
// keys is missing.
RouletteData ParseRouletteData(std::string_view json);

}  // namespace rewards::wheel
