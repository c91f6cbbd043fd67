/*
 * Asks for advertising consent and starts AdMob once ads may be requested. UpdateConsent refreshes
 * the consent data, shows the form if required and ends in AfterForm, which publishes the outcome;
 * AdMob's own Initialized event then sets initialized_.
 */
#include "store/adverts/ump_manager.h"

#include "engine/log.h"

namespace store {
namespace {

engine::Logger Log() {
  return engine::Log::Channel(engine::log_channels::kAds);
}

}  // namespace

UmpManager::UmpManager(std::shared_ptr<IConsentForm> form, std::shared_ptr<AdNetworks> networks)
    : form_(std::move(form)), networks_(std::move(networks)) {
  from_sdk_ = networks_->admob->Subscribe([this](const AdNetworkEvent& event) {
    if (event.kind != AdNetworkEventKind::Initialized) return;
    for (const auto& [name, ready] : event.adapters) {
      Log().Info("Adapter: {}{}", name, ready ? " is initialized." : " not ready.");
    }
    initialized_.Set(true);
  });
}

UmpManager::~UmpManager() {
  from_sdk_.Dispose();
}

void UmpManager::LogError(const ConsentError& error) const {
  Log().Error("Advertising consent error");
  Log().Error("{}", error.message);
  Log().Error("{}", error.code);
}

void UmpManager::UpdateConsent() {
  // The callbacks may outlive this object, so each tests the token before touching a member.
  std::weak_ptr<int> alive = alive_;
  form_->RequestInfoUpdate(false, [this, alive](std::optional<ConsentError> error) {
    if (alive.expired()) return;
    if (error) {
      LogError(*error);
      // A failed refresh still announces an update, while allowed_ keeps its value.
      updated_.OnNext({});
      return;
    }
    form_->LoadAndShowConsentFormIfRequired([this, alive](std::optional<ConsentError> error) {
      if (alive.expired()) return;
      if (error) {
        LogError(*error);
        return;
      }
      AfterForm();
    });
  });
}

void UmpManager::AfterForm() {
  if (form_->CanRequestAds()) {
    allowed_.Set(true);
    // AfterForm runs again on each later consent round, but AdMob is started only in the first
    // that allows ads.
    if (!sdk_started_) {
      sdk_started_ = true;
      networks_->admob->Initialize({});
    }
  }
  updated_.OnNext({});
}

}  // namespace store
