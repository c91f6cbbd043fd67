#pragma once
// The quick-game settings the server sends as JSON text inside the Settings reply. Plain data;
// any thread.
//
// JSON keys: "final_score" (mode -> ints), "bets", "bets_for_ads" (optional), "bets_vs_friends",
// "currency", "vs_friends_currency" (RewardType values), "rewards" (per bet card a list of
// {"RewardType", "Name", "Value"}), "titles" and "logo" (optional, per bet card).

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/reward.h"

namespace matchmaking {

struct QuickGameSettingResponseData {
  std::map<std::string, std::vector<int>> final_score;
  std::vector<int> bets;
  std::optional<std::vector<int>> bets_for_ads;
  std::vector<int> bets_vs_friends;
  core::RewardType currency = core::RewardType::Coins;
  core::RewardType vs_friends_currency = core::RewardType::Coins;
  std::vector<std::vector<core::Reward>> rewards;
  std::optional<std::vector<std::string>> titles;
  std::optional<std::vector<std::string>> logo;
};

// Throws nlohmann::json::exception on a field of the wrong type.
void from_json(const nlohmann::json& j, QuickGameSettingResponseData& data);

// Nothing when the text is not JSON of this shape.
std::optional<QuickGameSettingResponseData> ParseQuickGameSettings(std::string_view text);

// The hash under which the applied settings text is remembered: two 33-multiplying XOR
// accumulators over the even and the odd UTF-16 code units, stopping at a unit of 0, combined
// as A + B * 0x5D588B65, wrapping at 32 bits. It only detects change, and is the same on every
// run. Malformed UTF-8 counts as U+FFFD per bad sequence.
int SettingsTextHash(std::string_view utf8_text);

}  // namespace matchmaking
