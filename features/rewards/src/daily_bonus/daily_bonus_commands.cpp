/*
 * Keeps the daily-bonus model in step with the server. The settings reply replaces the reward
 * list; collecting marks a row as requesting and sends its index; the reply clears the marks and,
 * when successful, sets that row's timer and announces the reward.
 */
#include "rewards/daily_bonus/daily_bonus_commands.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "wire/messaging/network_request_factory.h"

namespace rewards {

using core::ExecutionResult;

namespace {

ostrin::Value Key(std::uint8_t key) {
  return ostrin::Value(key);
}

}  // namespace

void HandleDailyBonusSettingsCommand::Handle(
    const std::shared_ptr<ostrin::OstrinHashtable>& payload) {
  const ostrin::Value* value = payload ? payload->Find(Key(5)) : nullptr;
  const auto* text = value != nullptr ? value->AsString() : nullptr;
  if (text == nullptr) throw std::runtime_error("settings: key 5 is not a text");
  // Parsing and conversion finish before the assignment, so a text that throws leaves the previous
  // rewards in place.
  model_->Rewards() = nlohmann::json::parse(*text).get<std::vector<core::Reward>>();
}

ExecutionResult CollectDailyBonusRewardCommand::Execute(std::int32_t index) {
  // The mark is set before sending and stays until a collect reply is handled.
  if (index == kNormalBonusRow) model_->SetIsRequesting(true);
  if (index == kVipBonusRow) model_->SetIsVipRequesting(true);
  sender_->OpCustomCommand(core::MasterCode::CollectDailyBonus,
                           core::NetworkRequestFactory::CollectDailyBonus(index));
  return ExecutionResult::Success();
}

void HandleCollectDailyBonusRewardCommand::Handle(
    const std::shared_ptr<ostrin::OstrinHashtable>& payload) {
  const ostrin::Value* done = payload ? payload->Find(Key(0)) : nullptr;
  // Both marks are cleared before the reply is judged, so a refused or malformed one does not
  // leave a row requesting.
  model_->SetIsRequesting(false);
  model_->SetIsVipRequesting(false);
  // A null payload also returns here, which is why the lookups below use it unchecked.
  if (done == nullptr || !done->AsBool().value_or(false)) return;
  const ostrin::Value* index = payload->Find(Key(1));
  const ostrin::Value* seconds = payload->Find(Key(3));
  if (index == nullptr || !index->TryGetInt() || seconds == nullptr || !seconds->TryGetInt()) {
    throw std::runtime_error("daily bonus reply: keys 1 and 3 must be integers");
  }
  core::RewardType type;
  int value;
  if (*index->TryGetInt() == kVipBonusRow) {
    model_->SetVipTimerToReset(*seconds->TryGetInt());
    type = model_->VipRewardType();
    value = model_->VipRewardValue();
  } else if (*index->TryGetInt() == kNormalBonusRow) {
    model_->SetTimerToReset(*seconds->TryGetInt());
    type = model_->RewardType();
    value = model_->RewardValue();
  } else {
    return;
  }
  const int balance =
      type == core::RewardType::Tickets ? player_->TicketsBalance() : player_->CoinsBalance();
  overlay_ = {type};
  // Carries the reward and the resulting total: 50 won on a balance of 200 gives 50 and 250.
  balance_ = {type, value, value + balance};
  bus_->Fire(overlay_);
  bus_->Fire(balance_);
  analytics_->ClaimBonus();
}

}  // namespace rewards
