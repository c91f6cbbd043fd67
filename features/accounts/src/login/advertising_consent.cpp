#include "accounts/services/advertising_consent.h"

#include <memory>

namespace accounts {

void ImmediateAdvertisingConsent::UpdateConsent() {
  ++updates_;
  if (handler_ && *handler_) {
    // A copy: the handler may unsubscribe itself while it runs.
    const std::function<void()> handler = *handler_;
    handler();
  }
}

engine::Disposable ImmediateAdvertisingConsent::OnConsentUpdated(std::function<void()> handler) {
  auto slot = std::make_shared<std::function<void()>>(std::move(handler));
  handler_ = slot;
  return engine::Disposable([slot] { *slot = nullptr; });
}

}  // namespace accounts
