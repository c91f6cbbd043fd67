#pragma once
// The payment relay's host: the one object per project container that gives the purchase
// controller its frame-time waits, the application's focus and the return links, and owns
// the controller. Frame loop only.
//
// Initialize builds the relay client and a new controller (disposing the previous one) and
// raises Initialized; only the relay client type exists, the SDK type throws. Disposing the
// host (with its container) disposes the controller.

#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "core/commands/open_url_command.h"
#include "core/web_service/web_service_client.h"
#include "engine/container.h"
#include "engine/disposable.h"
#include "engine/frame_loop.h"
#include "engine/host/application_events.h"
#include "engine/reactive/subject.h"
#include "store/payments/payment_relay_controller.h"
#include "store/payments/payments_config.h"

namespace store {

enum class PaymentRelayType { Api = 0, Sdk = 1 };

class PaymentRelayHost final : public IFrameAwaiter,
                               public IApplicationFocus,
                               public IReturnLinks,
                               public engine::IDisposable,
                               public std::enable_shared_from_this<PaymentRelayHost> {
 public:
  // Also what the web shop's sequence waits on.
  using Interfaces = std::tuple<IFrameAwaiter, IApplicationFocus, IReturnLinks>;
  using Inject = engine::Inject<engine::FrameLoop, engine::IApplicationEvents,
                                core::IWebServiceClient, core::IUrlOpener>;
  PaymentRelayHost(std::shared_ptr<engine::FrameLoop> loop,
                   std::shared_ptr<engine::IApplicationEvents> events,
                   std::shared_ptr<core::IWebServiceClient> web_service,
                   std::shared_ptr<core::IUrlOpener> url_opener)
      : loop_(std::move(loop)),
        events_(std::move(events)),
        web_service_(std::move(web_service)),
        url_opener_(std::move(url_opener)) {}
  ~PaymentRelayHost() override { Dispose(); }

  // Throws std::logic_error for Sdk and std::out_of_range for an unknown type.
  void Initialize(PaymentRelayType type, PaymentsConfig config,
                  PaymentTrackingSettings tracking = {});
  bool Initialized() const { return controller_ != nullptr; }
  std::shared_ptr<PaymentRelayController> Controller() const { return controller_; }
  void OnInitialized(std::function<void()> listener) { on_initialized_ = std::move(listener); }

  // The platform reopened the application with this link.
  void OpenReturnLink(const std::string& url) {
    current_link_ = url;
    links_.OnNext(url);
  }

  engine::Task<void> Wait(double seconds, engine::CancellationToken token) override;
  engine::Observable<bool> FocusChanges() const override { return events_->FocusChanges(); }
  engine::Observable<std::string> ReturnLinks() const override { return links_.AsObservable(); }
  std::string CurrentLink() const override { return current_link_; }
  void Dispose() override;

 private:
  std::shared_ptr<engine::FrameLoop> loop_;
  std::shared_ptr<engine::IApplicationEvents> events_;
  std::shared_ptr<core::IWebServiceClient> web_service_;
  std::shared_ptr<core::IUrlOpener> url_opener_;
  engine::Subject<std::string> links_;
  std::string current_link_;
  std::shared_ptr<PaymentRelayController> controller_;
  std::function<void()> on_initialized_;
};

// Binds the host (also as the frame-time awaiter, the focus and the return links),
// IPaymentRelayController (the host's controller, initialised with the relay client type) and
// BuyWithPushNotificationCommand. The config's user id is the device user id and its e-mail
// provider the preference of that id. Needs engine::FrameLoop, engine::IApplicationEvents,
// core::IWebServiceClient, core::IUrlOpener, core::IClientInfo and engine::Preferences; the
// push purchase also needs the store's bindings (store::InstallStore).
void InstallPaymentRelay(engine::Container& container, PaymentsConfig config = {});

}  // namespace store
