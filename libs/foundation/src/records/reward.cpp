/*
 * Gives reward enums readable names and converts two reward records to and from JSON. The names
 * from ToString play no part in the JSON, where a reward type travels as its integer. Each
 * record's writer and reader must agree on the key spelling, which is PascalCase for Reward and
 * snake_case for the response data.
 */
#include "core/records/reward.h"

#include <nlohmann/json.hpp>

#include "core/records/free_reward_data.h"
#include "core/records/json_fields.h"

namespace core {

std::string ToString(RewardType type) {
  switch (type) {
    case RewardType::Unspecified:
      return "Unspecified";
    case RewardType::Coins:
      return "Coins";
    case RewardType::Tickets:
      return "Tickets";
    case RewardType::Xp:
      return "Xp";
    case RewardType::Chest:
      return "Chest";
    case RewardType::Parts:
      return "Parts";
    case RewardType::Packs:
      return "Packs";
    case RewardType::RewardedAd:
      return "RewardedAd";
    case RewardType::TournamentPoints:
      return "TournamentPoints";
    case RewardType::FriendAd:
      return "FriendAd";
    case RewardType::Stars:
      return "Stars";
    case RewardType::FreeTournamentGame:
      return "FreeTournamentGame";
    case RewardType::Vip:
      return "Vip";
    case RewardType::Tiles:
      return "Tiles";
    case RewardType::Background:
      return "Background";
    case RewardType::AvatarFrame:
      return "AvatarFrame";
    case RewardType::Emoji:
      return "Emoji";
    case RewardType::Cards:
      return "Cards";
  }
  // Reached when the value matches no case, as with an integer cast from newer data; the text is
  // then its decimal number instead of an error.
  return std::to_string(static_cast<std::int32_t>(type));
}

std::string ToString(RewardState state) {
  switch (state) {
    case RewardState::Unavailable:
      return "Unavailable";
    case RewardState::Ready:
      return "Ready";
    case RewardState::Collected:
      return "Collected";
    case RewardState::Vip:
      return "Vip";
  }
  return std::to_string(static_cast<std::int32_t>(state));
}

void to_json(nlohmann::json& j, const Reward& reward) {
  j = nlohmann::json{{"RewardType", static_cast<std::int32_t>(reward.RewardType())},
                     {"Name", reward.Name()},
                     {"Value", reward.Value()}};
}

void from_json(const nlohmann::json& j, Reward& reward) {
  // The locals start from the current values, so whatever Read leaves unassigned is written back
  // as it was. The setters wait until all three reads are done, which keeps the reward whole if
  // one throws.
  auto type = reward.RewardType();
  auto name = reward.Name();
  auto value = reward.Value();
  json_fields::Read(j, "RewardType", type);
  json_fields::Read(j, "Name", name);
  json_fields::Read(j, "Value", value);
  reward.SetRewardType(type);
  reward.SetName(std::move(name));
  reward.SetValue(value);
}

void to_json(nlohmann::json& j, const FreeRewardResponseData& data) {
  j = nlohmann::json{{"preview", data.preview},
                     {"reward_type", static_cast<std::int32_t>(data.reward_type)},
                     {"reward_value", data.reward_value},
                     {"vip", data.vip}};
}

// Reads straight into the fields, unlike the Reward reader: if reading "vip" throws, the three
// fields before it have already changed.
void from_json(const nlohmann::json& j, FreeRewardResponseData& data) {
  json_fields::Read(j, "preview", data.preview);
  json_fields::Read(j, "reward_type", data.reward_type);
  json_fields::Read(j, "reward_value", data.reward_value);
  json_fields::Read(j, "vip", data.vip);
}

}  // namespace core
