#pragma once
// The advertising consent flow as the login starts it: asks the consent service to update
// (showing its form when required) and reports once the update has ended. Frame loop only.

#include <functional>

#include "engine/disposable.h"

namespace accounts {

class IAdvertisingConsent {
 public:
  virtual ~IAdvertisingConsent() = default;
  virtual void UpdateConsent() = 0;
  // Raised on the frame loop when an update has ended (form dismissed, or an error).
  [[nodiscard]] virtual engine::Disposable OnConsentUpdated(std::function<void()> handler) = 0;
};

// Until the advertising networks are part of the client: every update ends at once.
class ImmediateAdvertisingConsent final : public IAdvertisingConsent {
 public:
  void UpdateConsent() override;
  engine::Disposable OnConsentUpdated(std::function<void()> handler) override;
  int Updates() const { return updates_; }

 private:
  std::shared_ptr<std::function<void()>> handler_;
  int updates_ = 0;
};

}  // namespace accounts
