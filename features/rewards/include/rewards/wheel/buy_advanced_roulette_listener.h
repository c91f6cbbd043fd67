#pragma once
// Remembers a purchase of the wheel's product as the store reports it, whichever way it was
// paid and whether or not the popup is open: a completed purchase approves the bought spin,
// and a payment id reported for a push purchase of that product is stored for the later
// check. Started and disposed with its container. Without the store's bindings (a wheel
// composed alone) it hears nothing. Frame loop only.

#include <memory>
#include <string>

#include "engine/container.h"
#include "engine/disposable.h"
#include "engine/initializable.h"
#include "engine/signal_bus.h"
#include "rewards/wheel/bought_spin.h"
#include "rewards/wheel/roulette_data.h"
#include "store/api/payment_push_notification.h"
#include "store/api/purchase_completed_signal.h"

namespace rewards::wheel {

class BuyAdvancedRouletteListener final : public engine::IInitializable,
                                          public engine::IDisposable {
 public:
  using Inject = engine::Inject<engine::Optional<store::IPaymentPushNotificationModelReactive>,
                                RouletteData, RouletteBoughtSectorCache, engine::SignalBus>;
  BuyAdvancedRouletteListener(std::shared_ptr<store::IPaymentPushNotificationModelReactive> push,
                              std::shared_ptr<RouletteData> data,
                              std::shared_ptr<RouletteBoughtSectorCache> cache,
                              std::shared_ptr<engine::SignalBus> bus)
      : push_(std::move(push)),
        data_(std::move(data)),
        cache_(std::move(cache)),
        bus_(std::move(bus)) {}

  void Initialize() override;
  void Dispose() override { subscriptions_.Clear(); }

 private:
  void OnPurchaseCompleted(const store::PurchaseCompletedSignal& signal);
  void CheckProduct(const std::string& payment_id);

  std::shared_ptr<store::IPaymentPushNotificationModelReactive> push_;
  std::shared_ptr<RouletteData> data_;
  std::shared_ptr<RouletteBoughtSectorCache> cache_;
  std::shared_ptr<engine::SignalBus> bus_;
  engine::CompositeDisposable subscriptions_;
};

}  // namespace rewards::wheel
