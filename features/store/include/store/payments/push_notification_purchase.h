#pragma once
// The purchase whose payment the relay creates for a push notification: the model that tells
// others it started, which product it is for, the payment id the relay reports and that it
// succeeded; and the command that starts it. Frame loop only.
//
// No flow of the application starts this purchase; the wheel's listener watches the model so
// that a payment made this way is remembered.

#include <memory>
#include <string>
#include <tuple>

#include "core/analytics/analytic_events.h"
#include "core/models/player_global_data.h"
#include "engine/container.h"
#include "engine/reactive/subject.h"
#include "engine/signal_bus.h"
#include "store/api/payment_push_notification.h"
#include "store/payments/payment_relay_controller.h"

namespace store {

class IPaymentPushNotificationModel {
 public:
  virtual ~IPaymentPushNotificationModel() = default;
  virtual void OnStarted() = 0;
  virtual std::string ProductId() const = 0;
  virtual void SetProductId(std::string product_id) = 0;
  virtual void SetRetrievedPaymentId(const std::string& payment_id) = 0;
  virtual void OnSuccess() = 0;
};

class PaymentPushNotificationModel final : public IPaymentPushNotificationModel,
                                           public IPaymentPushNotificationModelReactive {
 public:
  using Interfaces =
      std::tuple<IPaymentPushNotificationModel, IPaymentPushNotificationModelReactive>;

  void OnStarted() override { started_.OnNext(engine::Unit{}); }
  std::string ProductId() const override { return product_id_; }
  void SetProductId(std::string product_id) override { product_id_ = std::move(product_id); }
  void SetRetrievedPaymentId(const std::string& payment_id) override {
    payment_ids_.OnNext(payment_id);
  }
  void OnSuccess() override { success_.OnNext(engine::Unit{}); }

  engine::Observable<engine::Unit> Started() const override { return started_.AsObservable(); }
  engine::Observable<std::string> RetrievedPaymentId() const override {
    return payment_ids_.AsObservable();
  }
  engine::Observable<engine::Unit> Success() const override { return success_.AsObservable(); }

 private:
  std::string product_id_;
  engine::Subject<engine::Unit> started_;
  engine::Subject<std::string> payment_ids_;
  engine::Subject<engine::Unit> success_;
};

// Only while the relay route is switched on for the player: the model hears the start and the
// product, the relay's running purchase is cancelled, and the push purchase begins. On its
// success: analytics, the Congratulations message (not awaited) and the model's success; each
// payment id the relay reports goes to the model. Bound with the relay client.
class BuyWithPushNotificationCommand {
 public:
  using Inject = engine::Inject<core::IPlayerGlobalData, IPaymentPushNotificationModel,
                                IPaymentRelayController, core::IAnalyticEvents, engine::SignalBus>;
  BuyWithPushNotificationCommand(std::shared_ptr<core::IPlayerGlobalData> player,
                                 std::shared_ptr<IPaymentPushNotificationModel> model,
                                 std::shared_ptr<IPaymentRelayController> relay,
                                 std::shared_ptr<core::IAnalyticEvents> analytics,
                                 std::shared_ptr<engine::SignalBus> bus)
      : player_(std::move(player)),
        model_(std::move(model)),
        relay_(std::move(relay)),
        analytics_(std::move(analytics)),
        bus_(std::move(bus)) {}

  void Execute(const std::string& product_id);

 private:
  std::shared_ptr<core::IPlayerGlobalData> player_;
  std::shared_ptr<IPaymentPushNotificationModel> model_;
  std::shared_ptr<IPaymentRelayController> relay_;
  std::shared_ptr<core::IAnalyticEvents> analytics_;
  std::shared_ptr<engine::SignalBus> bus_;
};

}  // namespace store
