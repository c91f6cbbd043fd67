#pragma once
// The player's advertising consent: asks the consent form (which shows itself when the player
// has not chosen yet), and once the player's choice allows adverts lets every network load and
// starts the third network's SDK. Frame loop only (the form answers marshalled, like the
// networks).
//
// - An update that fails: three log lines (the error, its message, its code), OnConsentUpdated
//   raised, nothing started.
// - A form that fails: the same three lines, no OnConsentUpdated, nothing started.
// - Otherwise: when adverts may be requested, AdsAllowed becomes true and the third network's
//   SDK is started; OnConsentUpdated is raised either way, without waiting for that SDK.
// - AdsAllowed and IsInitialized never return to false once true.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "engine/container.h"
#include "engine/disposable.h"
#include "engine/reactive/reactive_property.h"
#include "engine/reactive/subject.h"
#include "store/adverts/network_wrappers.h"

namespace store {

struct ConsentError {
  std::string message;
  int code = 0;
};

// The consent service as the platform provides it.
class IConsentForm {
 public:
  virtual ~IConsentForm() = default;
  using Done = std::function<void(std::optional<ConsentError>)>;
  virtual void RequestInfoUpdate(bool tag_for_under_age_of_consent, Done done) = 0;
  // Shows the form when the service says it is required, then answers.
  virtual void LoadAndShowConsentFormIfRequired(Done done) = 0;
  virtual bool CanRequestAds() = 0;
};

class UmpManager final : public IAdvertsConsent {
 public:
  using Interfaces = std::tuple<IAdvertsConsent>;
  using Inject = engine::Inject<IConsentForm, AdNetworks>;
  UmpManager(std::shared_ptr<IConsentForm> form, std::shared_ptr<AdNetworks> networks);
  ~UmpManager() override;

  // Starts the flow and returns at once.
  void UpdateConsent();
  [[nodiscard]] engine::Disposable OnConsentUpdated(std::function<void()> handler) {
    return updated_.Subscribe([handler = std::move(handler)](const engine::Unit&) { handler(); });
  }

  const engine::IReadOnlyReactiveProperty<bool>& AdsAllowed() const override { return allowed_; }
  const engine::IReadOnlyReactiveProperty<bool>& IsInitialized() const override {
    return initialized_;
  }

 private:
  void LogError(const ConsentError& error) const;
  void AfterForm();

  std::shared_ptr<IConsentForm> form_;
  std::shared_ptr<AdNetworks> networks_;
  engine::ReactiveProperty<bool> allowed_{false};
  engine::ReactiveProperty<bool> initialized_{false};
  engine::Subject<engine::Unit> updated_;
  engine::Disposable from_sdk_;
  bool sdk_started_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace store
