/*
 * Remembers a paid wheel spin in the preferences, under keys of the current player, and settles
 * whether it has been paid for. The sector, the payment id and the approval are written
 * separately, as each becomes known, and are removed together. The check takes a stored approval
 * first and asks the relay about the payment id only without one; buying is handed to the store's
 * purchase flow.
 */
#include "rewards/wheel/bought_spin.h"

#include "engine/log.h"
#include "engine/task_delays.h"

namespace rewards::wheel {

// The player's id leads the key, so accounts on one device stay apart: player 42 gets
// "42_BoughtWheelSector".
std::string RouletteBoughtSectorCache::BoughtSectorKey() const {
  return std::to_string(player_->PlayerId()) + "_BoughtWheelSector";
}
std::string RouletteBoughtSectorCache::PaymentKey() const {
  return std::to_string(player_->PlayerId()) + "_RoulettePayment";
}
std::string RouletteBoughtSectorCache::PaymentApprovedKey() const {
  return std::to_string(player_->PlayerId()) + "_RoulettePaymentApproved";
}

void RouletteBoughtSectorCache::SetSector(int index) {
  preferences_->SetInt(BoughtSectorKey(), index);
  preferences_->Save();
}
void RouletteBoughtSectorCache::SetPaymentId(const std::string& payment_id) {
  preferences_->SetString(PaymentKey(), payment_id);
  preferences_->Save();
}
void RouletteBoughtSectorCache::SetPaymentApprove(bool paid) {
  preferences_->SetInt(PaymentApprovedKey(), paid ? 1 : 0);
  preferences_->Save();
}
void RouletteBoughtSectorCache::Clear() {
  preferences_->DeleteKey(BoughtSectorKey());
  preferences_->DeleteKey(PaymentKey());
  preferences_->DeleteKey(PaymentApprovedKey());
  preferences_->Save();
}

engine::Task<bool> CheckRoulettePaymentCommand::Execute(engine::CancellationToken token) {
  if (cache_->IsPaymentApproved()) co_return true;
  if (!cache_->HasPaymentId()) co_return false;
  std::optional<bool> paid;
  try {
    // Only the time-out is caught: a cancellation or a relay error goes on to the caller.
    paid =
        co_await engine::WithTimeout(*loop_, relay_->IsPaid(cache_->GetPaymentId(), token),
                                     timings_->payment_check_timeout, engine::TimeKind::Unscaled);
  } catch (const engine::TaskTimedOut&) {
    engine::Log::Channel("wheel").Info("The payment relay did not answer in time");
  }
  // No answer is not the same as unpaid: false would let the caller open the ordinary wheel, so
  // this case throws.
  if (!paid) throw RoulettePaymentUnknown();
  // An unpaid answer stores 0 and keeps the payment id, so the next check asks the relay again.
  cache_->SetPaymentApprove(*paid);
  co_return *paid;
}

engine::Task<bool> BuyRouletteSpinCommand::Execute(std::string product_id,
                                                   engine::CancellationToken token) {
  const auto chain = store_->Get();
  if (!chain) {
    engine::Log::Channel("wheel").Warn("No purchase flow is available for the wheel");
    co_return false;
  }
  const bool bought = co_await chain->Execute(std::move(product_id), std::move(token));
  co_return bought;
}

}  // namespace rewards::wheel
