/*
 * Records evidence of a wheel purchase in the bought-spin cache: a completed store purchase
 * approves the payment, while a pushed payment id is kept for a later check with the relay.
 */
#include "rewards/wheel/buy_advanced_roulette_listener.h"

namespace rewards::wheel {

void BuyAdvancedRouletteListener::Initialize() {
  if (bus_->IsDeclared<store::PurchaseCompletedSignal>()) {
    subscriptions_.Add(bus_->Subscribe<store::PurchaseCompletedSignal>(
        [this](store::PurchaseCompletedSignal& signal) { OnPurchaseCompleted(signal); }));
  }
  // CheckProduct reads push_ without a test, which holds because it is subscribed only when push_
  // is set.
  if (push_) {
    subscriptions_.Add(push_->RetrievedPaymentId().Subscribe(
        [this](const std::string& payment_id) { CheckProduct(payment_id); }));
  }
}

void BuyAdvancedRouletteListener::OnPurchaseCompleted(
    const store::PurchaseCompletedSignal& signal) {
  if (signal.id == data_->product_id) cache_->SetPaymentApprove(true);
}

void BuyAdvancedRouletteListener::CheckProduct(const std::string& payment_id) {
  if (push_->ProductId() == data_->product_id) cache_->SetPaymentId(payment_id);
}

}  // namespace rewards::wheel
