/*
 * Keeps the ladder of free rewards and collects from it. The settings handler rebuilds the ladder
 * from the server's JSON, the collect command plays an advert for the rung at the current level
 * and then fires the animation signals, and the update command sets that rung's state as adverts
 * become available or not. All three work on the shared FreeRewards model, which holds the level
 * and the details of the reward being collected.
 */
#include "rewards/free_rewards/free_reward_commands.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "core/feature_signals/effect_signals.h"

namespace rewards {

using core::ExecutionResult;
using core::FailureReason;

namespace {

// One rung as the settings reply writes it; every field required with its type.
struct FreeRewardResponseData {
  std::string preview;
  int reward_type = 0;
  int reward_value = 0;
  bool vip = false;
};

void from_json(const nlohmann::json& j, FreeRewardResponseData& rung) {
  j.at("preview").get_to(rung.preview);
  j.at("reward_type").get_to(rung.reward_type);
  j.at("reward_value").get_to(rung.reward_value);
  j.at("vip").get_to(rung.vip);
}

// The rung at the current level, or null when the level names none.
std::shared_ptr<core::FreeReward> CurrentRung(FreeRewards& model) {
  const int level = model.CurrentLevel();
  const auto& rungs = model.Rewards().Items();
  if (level < 0 || level >= static_cast<int>(rungs.size())) return nullptr;
  return rungs[static_cast<std::size_t>(level)];
}

}  // namespace

// The JSON text sits under the byte key 3. A null payload, a missing key or a value that is not
// text throws before the model is touched.
void HandleFreeRewardsSettingsCommand::Handle(
    const std::shared_ptr<ostrin::OstrinHashtable>& payload) {
  const ostrin::Value* value = payload ? payload->Find(ostrin::Value(std::uint8_t{3})) : nullptr;
  const auto* text = value != nullptr ? value->AsString() : nullptr;
  if (text == nullptr) throw std::runtime_error("settings: key 3 is not a text");
  // Parsed whole before the ladder changes: a bad text leaves it as it was.
  const auto rungs = nlohmann::json::parse(*text).get<std::vector<FreeRewardResponseData>>();
  model_->Rewards().Clear();
  const int level = model_->CurrentLevel();
  for (std::size_t i = 0; i < rungs.size(); ++i) {
    auto rung = std::make_shared<core::FreeReward>();
    rung->SetRewardType(static_cast<core::RewardType>(rungs[i].reward_type));
    rung->SetValue(rungs[i].reward_value);
    rung->SetIsVip(rungs[i].vip);
    rung->SetPreview(rungs[i].preview);
    const int index = static_cast<int>(i);
    // VIP rungs are marked as such whatever the level. For the others at level 2, rungs 0 and 1
    // are collected, rung 2 is ready and rung 3 onwards is unavailable.
    rung->SetRewardState(rungs[i].vip     ? core::RewardState::Vip
                         : index == level ? core::RewardState::Ready
                         : index < level  ? core::RewardState::Collected
                                          : core::RewardState::Unavailable);
    // Added only when fully set, because the popup reads the value, type and preview as soon as it
    // hears of the addition.
    model_->Rewards().Add(std::move(rung));
  }
}

engine::Task<ExecutionResult> CollectFreeRewardCommand::Execute() {
  const auto rung = CurrentRung(*model_);
  if (!rung) co_return ExecutionResult::Failure(FailureReason::ActionIsNotPossible);
  // Going through -1 makes the index change even when the same rung is tried twice. The popup
  // ignores the negative index and takes the icon position on the second call.
  model_->SetRewardIndex(-1);
  model_->SetRewardIndex(model_->CurrentLevel());
  const core::RewardType type = rung->RewardType();
  const int value = rung->Value();
  // The balance to count up to, worked out before the advert: 120 coins and a reward of 50 give
  // 170. Types other than tickets and coins get 0.
  const int new_balance = type == core::RewardType::Tickets ? player_->TicketsBalance() + value
                          : type == core::RewardType::Coins ? player_->CoinsBalance() + value
                                                            : 0;
  model_->SetRewardType(type);
  model_->SetRewardAmount(value);
  model_->SetNewBalance(new_balance);
  const core::AdStatus status = co_await advert_->Execute(kFreeRewardPlacement, {});
  // Only an advert that ran to its end goes on; any other status fires no animation.
  if (status != core::AdStatus::Ended) {
    co_return ExecutionResult::Failure(FailureReason::Unspecified);
  }
  // The server credits the rung; its next player-info event brings the level and balances.
  core::OverlayAnimationSignal overlay{model_->RewardType()};
  bus_->Fire(overlay);
  core::BalanceAnimationSignal balance{model_->RewardType(), model_->RewardAmount(),
                                       model_->NewBalance()};
  bus_->Fire(balance);
  co_return ExecutionResult::Success();
}

// Touches only the rung at the current level, and nothing while the reset timer runs or when the
// level is outside the ladder.
void UpdateFreeRewardStateCommand::Run(bool is_loaded) {
  if (model_->TimerToReset() > 0) return;
  const auto rung = CurrentRung(*model_);
  if (!rung) return;
  rung->SetRewardState(is_loaded ? core::RewardState::Ready : core::RewardState::Unavailable);
}

}  // namespace rewards
