#pragma once
// The daily chest's replies read whole into plain records; a reply that does not read gives
// nothing and changes nothing. Integers of any width that fit are accepted.

#include <optional>
#include <string>
#include <vector>

#include "ostrin/hashtable.h"
#include "rewards/protocol/daily_chest_records.h"

namespace rewards::daily_chest::protocol {

// 72: {0: [{0: claimed, 1: score to unlock, 2: unlocked}...], 1: cooldown, 2: score, 3: max}.
struct DailyChestInfo {
  std::vector<ChestRewardData> chests;
  int cooldown = 0;
  int current_score = 0;
  int max_score = 0;
};
std::optional<DailyChestInfo> ReadDailyChestInfo(const ostrin::OstrinHashtable* reply);

// 73: key 0, whether the claim was accepted.
std::optional<bool> ReadClaimAccepted(const ostrin::OstrinHashtable* reply);

}  // namespace rewards::daily_chest::protocol
