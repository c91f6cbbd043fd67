#include "store/payments/payment_relay_host.h"

#include <stdexcept>

#include "core/settings/client_info.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/task_delays.h"
#include "store/payments/push_notification_purchase.h"

namespace store {

void PaymentRelayHost::Initialize(PaymentRelayType type, PaymentsConfig config,
                                  PaymentTrackingSettings tracking) {
  if (controller_) {
    controller_->Dispose();
    controller_.reset();
  }
  if (type == PaymentRelayType::Sdk) throw std::logic_error("the relay SDK is not implemented");
  if (type != PaymentRelayType::Api) throw std::out_of_range("relayType");
  auto relay = std::make_shared<PaymentsApi>(web_service_, url_opener_, std::move(config));
  auto self = shared_from_this();
  controller_ =
      std::make_shared<PaymentRelayController>(std::move(relay), self, self, self, tracking);
  controller_->Initialize();
  engine::Log::Channel(engine::log_channels::kStore).Info("Yookassa API initialized");
  if (on_initialized_) on_initialized_();
}

engine::Task<void> PaymentRelayHost::Wait(double seconds, engine::CancellationToken token) {
  // Scaled frame time: time in the background, or with the loop stopped, does not count.
  try {
    auto delay = engine::Delay(*loop_, engine::Seconds(seconds), token, engine::TimeKind::Scaled);
    co_await std::move(delay);
  } catch (const engine::TaskCancelled&) {
    // A cancelled wait completes; the caller looks at its token.
  }
}

void PaymentRelayHost::Dispose() {
  // The controller holds this host as its awaiter, focus and links: letting it go here breaks
  // that cycle, so both are freed with the container.
  if (controller_) controller_->Dispose();
  controller_.reset();
}

void InstallPaymentRelay(engine::Container& container, PaymentsConfig config) {
  container.BindInterfacesAndSelfTo<PaymentRelayHost>().AsSingle();
  container.Bind<BuyWithPushNotificationCommand>().AsSingle();
  container.Bind<IPaymentRelayController>().AsSingle().FromMethod(
      [config](engine::Container& c) -> std::shared_ptr<IPaymentRelayController> {
        auto host = c.Resolve<PaymentRelayHost>();
        if (!host->Initialized()) {
          PaymentsConfig filled = config;
          filled.client_uid = c.Resolve<core::IClientInfo>()->GetUserId();
          filled.customer_email_provider = std::make_shared<PreferencesCustomerEmailProvider>(
              c.Resolve<engine::Preferences>(), filled.client_uid);
          host->Initialize(PaymentRelayType::Api, std::move(filled));
        }
        return host->Controller();
      });
}

}  // namespace store
