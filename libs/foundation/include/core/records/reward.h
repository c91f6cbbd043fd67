#pragma once
// One reward: what kind, which asset or item, how much. Frame loop (plain data, no locking).
//
// JSON form: {"RewardType": int, "Name": string, "Value": int}; the type travels as its integer
// value, and a value outside the list below is kept as it is.

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>

namespace core {

enum class RewardType : std::int32_t {
  Unspecified = -1,
  Coins = 0,
  Tickets = 1,
  Xp = 2,
  Chest = 3,
  Parts = 4,
  Packs = 5,
  RewardedAd = 6,
  TournamentPoints = 7,
  FriendAd = 8,
  Stars = 9,
  FreeTournamentGame = 10,
  Vip = 11,
  Tiles = 12,
  Background = 13,
  AvatarFrame = 14,
  Emoji = 15,
  Cards = 16,
};

// The enumerator's name; the decimal value for a value outside the list.
std::string ToString(RewardType type);

// The common view of a reward.
class IReward {
 public:
  virtual ~IReward() = default;
  virtual core::RewardType RewardType() const = 0;
  virtual void SetRewardType(core::RewardType type) = 0;
  virtual const std::string& Name() const = 0;  // an asset or item name
  virtual void SetName(std::string name) = 0;
  virtual int Value() const = 0;  // the amount
  virtual void SetValue(int value) = 0;
};

class Reward : public virtual IReward {
 public:
  Reward() = default;
  Reward(core::RewardType type, std::string name, int value)
      : reward_type_(type), name_(std::move(name)), value_(value) {}

  core::RewardType RewardType() const override { return reward_type_; }
  void SetRewardType(core::RewardType type) override { reward_type_ = type; }
  const std::string& Name() const override { return name_; }
  void SetName(std::string name) override { name_ = std::move(name); }
  int Value() const override { return value_; }
  void SetValue(int value) override { value_ = value; }

  // A separate reward with the same three values.
  Reward Clone() const { return Reward(reward_type_, name_, value_); }

  friend bool operator==(const Reward& a, const Reward& b) {
    return a.reward_type_ == b.reward_type_ && a.name_ == b.name_ && a.value_ == b.value_;
  }

 private:
  core::RewardType reward_type_ = core::RewardType::Coins;
  std::string name_;
  int value_ = 0;
};

void to_json(nlohmann::json& j, const Reward& reward);
// Fills the fields present in j; throws nlohmann::json::type_error on a field of the wrong type.
void from_json(const nlohmann::json& j, Reward& reward);

}  // namespace core
