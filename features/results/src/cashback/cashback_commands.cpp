/*
 * Settles the cashback offer: a claim waits for the rewarded advert and notes the amount won if it
 * ran to its end, after which claim and cancel close the popup through the same command.
 */
#include "results/cashback/cashback_commands.h"

#include "core/scenes/scene_names.h"

namespace results {

std::string CashbackPlacement(const ClaimCashbackData& data) {
  return "_cashback_" + std::to_string(data.Bet) + "_" + std::to_string(data.Id);
}

void DeactivateCashbackCommand::Execute() {
  model_->SetHasCashback(false);
  model_->SetCashbackShown(true);
  scenes_->Deactivate(core::SceneNames::PopupCashback, false);
}

engine::Task<void> ClaimCashbackCommand::Execute(ClaimCashbackData data,
                                                 engine::CancellationToken token) {
  const core::AdStatus status = co_await advert_->Execute(CashbackPlacement(data), token);
  if (status == core::AdStatus::Ended) {
    const auto& rewards = model_->CashbackRewards();
    // An Id outside the list, such as -1 or 3 with three rewards, stores no amount, yet the offer
    // is still closed below.
    if (data.Id >= 0 && static_cast<std::size_t>(data.Id) < rewards.Count()) {
      model_->SetReceivedCashback(rewards[static_cast<std::size_t>(data.Id)].Amount);
    }
  }
  deactivate_->Execute();
}

}  // namespace results
