/*
 * Starts a push-notification purchase through the payment relay, but only for players set to the
 * alternative payment method. The model is reset and the relay's earlier purchase cancelled first;
 * the callbacks then pass the payment id and the success back to the model.
 */
#include "store/payments/push_notification_purchase.h"

#include "kit/system_message/system_message_presets.h"

namespace store {

void BuyWithPushNotificationCommand::Execute(const std::string& product_id) {
  if (!player_->UseAlternativeMethodForPurchases()) return;
  model_->OnStarted();
  model_->SetProductId(product_id);
  relay_->Cancel();
  // The callbacks may come after this command is gone: they hold what they use.
  std::weak_ptr<IPaymentPushNotificationModel> model = model_;
  std::weak_ptr<core::IAnalyticEvents> analytics = analytics_;
  std::weak_ptr<engine::SignalBus> bus = bus_;
  relay_->InitiatePurchaseWithPushNotification(
      product_id,
      [model, analytics, bus, product_id](const PaymentResult&) {
        // Each pointer is locked separately, so if one object is gone the others are still told.
        if (auto a = analytics.lock()) a->PurchaseSuccessful(product_id);
        if (auto b = bus.lock()) {
          core::system_message::Request message(
              core::system_message::SystemMessagePresets::Congratulations());
          b->Fire(message);
        }
        if (auto m = model.lock()) m->OnSuccess();
      },
      [model](const std::string& payment_id) {
        if (auto m = model.lock()) m->SetRetrievedPaymentId(payment_id);
      });
}

}  // namespace store
