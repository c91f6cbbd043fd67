#pragma once
// One rung of the free-rewards ladder as the server's settings reply sends it. Plain data.
//
// JSON form: {"preview": string, "reward_type": int, "reward_value": int, "vip": bool}.

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "core/records/reward.h"

namespace core {

enum class RewardState : std::int32_t {
  Unavailable = 0,
  Ready = 1,
  Collected = 2,
  Vip = 3,
};

std::string ToString(RewardState state);

struct FreeRewardResponseData {
  std::string preview;
  core::RewardType reward_type = core::RewardType::Coins;
  int reward_value = 0;
  bool vip = false;

  friend bool operator==(const FreeRewardResponseData&, const FreeRewardResponseData&) = default;
};

void to_json(nlohmann::json& j, const FreeRewardResponseData& data);
void from_json(const nlohmann::json& j, FreeRewardResponseData& data);

}  // namespace core
