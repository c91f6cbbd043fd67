/*
 * Puts AppLovin, Yandex and AdMob adverts behind similar load and show calls and turns their SDK
 * events into result streams. WrapperBase picks out the events for its own format and unit and
 * runs one delayed action from the frame loop. The AppLovin classes retry failed loads with
 * growing pauses; the others build on HeldAdvertWrapper, which keeps its own loaded flag, retries
 * after a fixed pause and hands events to Report. Once an advert is hidden or fails to display,
 * the next is requested at once.
 */
#include "store/adverts/network_wrappers.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace store {

bool ServesRussia(const engine::Preferences& preferences) {
  std::string country = preferences.GetString(kCountryCodeKey);
  // The country code is compared in upper case, so "ru" and "Ru" match too. The lambda takes
  // unsigned char because toupper is undefined for negative values other than EOF.
  std::transform(country.begin(), country.end(), country.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return country == "RU";
}

// Escapes colons in the user id only and appends the placement as it stands: "a:b" with "_free"
// gives "a%3Ab_free".
std::string TaggedUserId(const std::string& user_id, const std::string& placement) {
  std::string tagged;
  for (char c : user_id) {
    if (c == ':') {
      tagged += "%3A";
    } else {
      tagged += c;
    }
  }
  return tagged + placement;
}

// Two to the power of failures, in seconds, with the exponent capped. With a cap of 6, failures 1,
// 2 and 3 wait 2, 4 and 8 seconds, and from the sixth on it is 64. The cap must not be negative,
// since clamp needs its low bound not above its high one.
engine::Seconds BackOffDelay(int failures, int max_exponent) {
  return engine::Seconds(std::ldexp(1.0, std::clamp(failures, 0, max_exponent)));
}

AppLovinInitializer::AppLovinInitializer(std::shared_ptr<AdNetworks> networks,
                                         std::shared_ptr<IAdvertsConsent> consent,
                                         std::shared_ptr<core::IClientInfo> client,
                                         std::shared_ptr<AdvertsConfig> config)
    : networks_(std::move(networks)),
      consent_(std::move(consent)),
      client_(std::move(client)),
      config_(std::move(config)) {}

void AppLovinInitializer::Initialize() {
  // Subscribed before consent is watched, because the consent handler may start the SDK and its
  // Initialized event must find a listener.
  subscriptions_.Add(networks_->applovin->Subscribe([this](const AdNetworkEvent& event) {
    // Only an SDK this client started counts as up.
    if (started_ && event.kind == AdNetworkEventKind::Initialized) initialized_.Set(true);
  }));
  subscriptions_.Add(consent_->AdsAllowed().Value().Subscribe([this](bool allowed) {
    if (!allowed || started_) return;
    // Set before Initialize so that an event raised during that call already counts. It also keeps
    // the SDK from being started twice when consent is withdrawn and given again.
    started_ = true;
    networks_->applovin->Initialize(config_->applovin_sdk_key);
    networks_->applovin->SetUserId(client_->GetUserId());
  }));
}

// Call once, before the first request, or its answer has no listener. The subscription brings
// events for other units of the same SDK too, hence the match on both format and unit.
void WrapperBase::Listen() {
  subscriptions_.Add(sdk_->Subscribe([this](const AdNetworkEvent& event) {
    if (event.format == format_ && event.unit == unit_) OnEvent(event.kind);
  }));
  subscriptions_.Add(loop_->Add(
      [this](const engine::FrameTime& time) {
        if (pending_ && time.unscaled_time >= due_at_) {
          // Taken out and cleared before the call, because the action may call After again;
          // clearing afterwards would wipe the new action. A moved-from std::function is not sure
          // to be empty, so it is reset explicitly.
          auto action = std::move(pending_);
          pending_ = {};
          action();
        }
      },
      "AdvertReload",
      [this] {
        // Tells the loop how long this entry can wait: due at 12.0 with the clock at 10.5 gives
        // 1.5 seconds, and an overdue action gives 0.
        if (!pending_) return engine::kNoDeadline;
        return engine::Seconds(std::max(0.0, due_at_ - loop_->UnscaledNow()));
      }));
}

// There is a single slot, so a new action replaces the waiting one together with its due time.
// Wake is needed because the loop may be resting on the earlier deadline, or on none.
void WrapperBase::After(engine::Seconds delay, std::function<void()> action) {
  due_at_ = loop_->UnscaledNow() + delay.count();
  pending_ = std::move(action);
  loop_->Wake();
}

ApplovinInterstitial::ApplovinInterstitial(std::shared_ptr<AppLovinInitializer> initializer,
                                           std::shared_ptr<AdNetworks> networks,
                                           std::shared_ptr<AdvertsConfig> config,
                                           std::shared_ptr<engine::FrameLoop> loop)
    : WrapperBase(networks->applovin, AdFormat::Interstitial, config->applovin_interstitial_unit,
                  std::move(loop)),
      initializer_(std::move(initializer)),
      config_(std::move(config)) {}

void ApplovinInterstitial::Initialize() {
  Listen();
  subscriptions_.Add(initializer_->IsInitialized().Value().Subscribe([this](bool up) {
    if (up) Request();
  }));
}

// Does nothing until the SDK is up; the subscription in Initialize sends the request at that
// point.
void ApplovinInterstitial::Request() {
  if (initializer_->IsInitialized().Get()) sdk_->Load(format_, unit_);
}

// Answers for this moment only. When it returns false a load may have been started, and its
// outcome arrives later in OnEvent.
bool ApplovinInterstitial::LoadInterstitial() {
  const bool ready = sdk_->IsReady(format_, unit_);
  if (!ready) Request();
  return ready;
}

bool ApplovinInterstitial::ShowInterstitial() {
  if (!sdk_->IsReady(format_, unit_)) return false;
  sdk_->Show(format_, unit_);
  return true;
}

void ApplovinInterstitial::OnEvent(AdNetworkEventKind kind) {
  switch (kind) {
    case AdNetworkEventKind::Loaded:
      // A success starts the back-off over, so old failures do not lengthen the next wait.
      retry_attempt_ = 0;
      break;
    case AdNetworkEventKind::LoadFailed:
      // Counted before the delay is worked out, so the first failure waits 2 seconds rather than
      // 1, given a cap of at least 1.
      ++retry_attempt_;
      After(BackOffDelay(retry_attempt_, config_->max_backoff_exponent), [this] { Request(); });
      break;
    case AdNetworkEventKind::Displayed:
      // Being displayed already counts as Finished here, and closing then adds Skipped, so an
      // advert that is shown and closed gives two results.
      results_.OnNext(InterstitialResult::Finished);
      break;
    case AdNetworkEventKind::Hidden:
      results_.OnNext(InterstitialResult::Skipped);
      Request();
      break;
    case AdNetworkEventKind::DisplayFailed:
      results_.OnNext(InterstitialResult::Failed);
      Request();
      break;
    default:
      break;
  }
}

ApplovinRewarded::ApplovinRewarded(std::shared_ptr<AppLovinInitializer> initializer,
                                   std::shared_ptr<AdNetworks> networks,
                                   std::shared_ptr<core::IClientInfo> client,
                                   std::shared_ptr<AdvertsConfig> config,
                                   std::shared_ptr<engine::FrameLoop> loop)
    : WrapperBase(networks->applovin, AdFormat::Rewarded, config->applovin_rewarded_unit,
                  std::move(loop)),
      initializer_(std::move(initializer)),
      client_(std::move(client)),
      config_(std::move(config)) {}

void ApplovinRewarded::Initialize() {
  Listen();
  subscriptions_.Add(initializer_->IsInitialized().Value().Subscribe([this](bool up) {
    if (up) Request();
  }));
}

void ApplovinRewarded::Request() {
  // Leaves early for the same reason as the interstitial, and so sets no user id on an SDK that is
  // not up.
  if (!initializer_->IsInitialized().Get()) return;
  // The plain id again: only a show carries the placement.
  sdk_->SetUserId(client_->GetUserId());
  sdk_->Load(format_, unit_);
}

bool ApplovinRewarded::LoadRewardedVideo() {
  const bool ready = sdk_->IsReady(format_, unit_);
  if (!ready) Request();
  return ready;
}

bool ApplovinRewarded::ShowRewardedVideo(const std::string& placement) {
  if (!sdk_->IsReady(format_, unit_)) return false;
  // Stored before Show because OnEvent gets only the kind of event and needs the placement for its
  // results.
  placement_ = placement;
  sdk_->SetUserId(TaggedUserId(client_->GetUserId(), placement));
  sdk_->Show(format_, unit_);
  return true;
}

void ApplovinRewarded::OnEvent(AdNetworkEventKind kind) {
  switch (kind) {
    case AdNetworkEventKind::Loaded:
      retry_attempt_ = 0;
      // No placement is given, since a loaded advert is not yet tied to one.
      results_.OnNext({RewardedVideoResult::Ready, {}});
      break;
    case AdNetworkEventKind::LoadFailed:
      ++retry_attempt_;
      After(BackOffDelay(retry_attempt_, config_->max_backoff_exponent), [this] { Request(); });
      break;
    case AdNetworkEventKind::DisplayFailed:
      results_.OnNext({RewardedVideoResult::Failed, placement_});
      Request();
      break;
    case AdNetworkEventKind::Hidden:
      // Rewarded and Hidden are reported separately, so Skipped alone does not tell that no reward
      // was earned; an advert that raises both events gives both results.
      results_.OnNext({RewardedVideoResult::Skipped, placement_});
      Request();
      break;
    case AdNetworkEventKind::Rewarded:
      results_.OnNext({RewardedVideoResult::Finished, placement_});
      break;
    default:
      break;
  }
}

void HeldAdvertWrapper::StartWhen(const engine::IReadOnlyReactiveProperty<bool>& ready) {
  Listen();
  // The started flag lives in the mutable lambda, so only the first true value sends a request.
  // Later loads come from Load, the retry or the end of an advert.
  subscriptions_.Add(ready.Value().Subscribe([this, started = false](bool up) mutable {
    if (!up || started) return;
    started = true;
    Request();
  }));
}

bool HeldAdvertWrapper::Load() {
  // Both must hold: loaded_ records the last events seen here, while IsReady is the SDK's answer
  // right now.
  if (loaded_ && sdk_->IsReady(format_, unit_)) return true;
  Request();
  return false;
}

// Leaves loaded_ set; the Hidden or DisplayFailed event clears it through Drop.
bool HeldAdvertWrapper::Show() {
  if (!loaded_ || !sdk_->IsReady(format_, unit_)) return false;
  sdk_->Show(format_, unit_);
  return true;
}

void HeldAdvertWrapper::Request() {
  // Cancels a waiting retry, so a load asked for now is not followed by a second one from the
  // timer.
  CancelPending();
  sdk_->Load(format_, unit_);
}

void HeldAdvertWrapper::Drop() {
  if (!loaded_) return;
  // Cleared so that a further Drop does not destroy the unit again.
  loaded_ = false;
  sdk_->Destroy(format_, unit_);
}

void HeldAdvertWrapper::OnEvent(AdNetworkEventKind kind) {
  switch (kind) {
    case AdNetworkEventKind::Loaded:
      loaded_ = true;
      break;
    case AdNetworkEventKind::LoadFailed:
      // A retry that is already waiting keeps its due time, so repeated failures cannot push it
      // further back. The return skips Report, so subclasses are not told of failed loads.
      if (!HasPending()) After(config_->pause_before_load, [this] { Request(); });
      return;
    case AdNetworkEventKind::Hidden:
    case AdNetworkEventKind::DisplayFailed:
      // The old advert goes before the new request, because both share one format and unit and a
      // later Destroy would hit the new load.
      Drop();
      Request();
      break;
    default:
      break;
  }
  Report(kind);
}

// config is copied, not moved, into the base: the same argument list also reads the unit from it,
// and the order in which arguments are evaluated is not fixed.
YandexInterstitialController::YandexInterstitialController(
    std::shared_ptr<AdNetworks> networks, std::shared_ptr<IAdvertsConsent> consent,
    std::shared_ptr<engine::Preferences> preferences, std::shared_ptr<AdvertsConfig> config,
    std::shared_ptr<engine::FrameLoop> loop)
    : HeldAdvertWrapper(networks->yandex, AdFormat::Interstitial, config->yandex_interstitial_unit,
                        std::move(loop), std::move(preferences), config, {.russia_only = true}),
      consent_(std::move(consent)) {}

void YandexInterstitialController::Report(AdNetworkEventKind kind) {
  // Closing counts as Finished here, whereas the AppLovin interstitial reports Finished on
  // display.
  if (kind == AdNetworkEventKind::Hidden) results_.OnNext(InterstitialResult::Finished);
  if (kind == AdNetworkEventKind::DisplayFailed) results_.OnNext(InterstitialResult::Failed);
}

YandexRewardedAdController::YandexRewardedAdController(
    std::shared_ptr<AdNetworks> networks, std::shared_ptr<IAdvertsConsent> consent,
    std::shared_ptr<engine::Preferences> preferences, std::shared_ptr<AdvertsConfig> config,
    std::shared_ptr<engine::FrameLoop> loop)
    : HeldAdvertWrapper(networks->yandex, AdFormat::Rewarded, config->yandex_rewarded_unit,
                        std::move(loop), std::move(preferences), config, {.russia_only = true}),
      consent_(std::move(consent)) {}

bool YandexRewardedAdController::ShowRewardedVideo(const std::string& placement) {
  // Tested before placement_ changes, so a refused call leaves the stored placement as it was.
  if (!Serves()) return false;
  placement_ = placement;
  return Show();
}

void YandexRewardedAdController::Report(AdNetworkEventKind kind) {
  switch (kind) {
    case AdNetworkEventKind::Loaded:
      results_.OnNext({RewardedVideoResult::Ready, {}});
      break;
    case AdNetworkEventKind::Hidden:
      results_.OnNext({RewardedVideoResult::Skipped, placement_});
      break;
    case AdNetworkEventKind::Rewarded:
      results_.OnNext({RewardedVideoResult::Finished, placement_});
      break;
    case AdNetworkEventKind::DisplayFailed:
      results_.OnNext({RewardedVideoResult::Failed, placement_});
      break;
    default:
      break;
  }
}

NewAdMobInterstitialController::NewAdMobInterstitialController(
    std::shared_ptr<AdNetworks> networks, std::shared_ptr<engine::Preferences> preferences,
    std::shared_ptr<AdvertsConfig> config, std::shared_ptr<engine::FrameLoop> loop)
    : HeldAdvertWrapper(networks->admob, AdFormat::Interstitial, config->admob_interstitial_unit,
                        std::move(loop), std::move(preferences), config, {}) {
  // Listens from construction without sending a request; StartWhen is not used here, so the first
  // load comes from a call to Load.
  Listen();
}

void NewAdMobInterstitialController::Report(AdNetworkEventKind kind) {
  // A failed display is also reported as Finished, so listeners cannot tell it from a closed
  // advert.
  if (kind == AdNetworkEventKind::Hidden || kind == AdNetworkEventKind::DisplayFailed) {
    results_.OnNext(InterstitialResult::Finished);
  }
}

NewAdMobRewardedController::NewAdMobRewardedController(
    std::shared_ptr<AdNetworks> networks, std::shared_ptr<IAdvertsConsent> consent,
    std::shared_ptr<core::IClientInfo> client, std::shared_ptr<core::IAnalyticEvents> analytics,
    std::shared_ptr<engine::Preferences> preferences, std::shared_ptr<AdvertsConfig> config,
    std::shared_ptr<engine::FrameLoop> loop, std::string unit)
    : HeldAdvertWrapper(networks->admob, AdFormat::Rewarded, std::move(unit), std::move(loop),
                        std::move(preferences), std::move(config), {}),
      consent_(std::move(consent)),
      client_(std::move(client)),
      analytics_(std::move(analytics)) {}

bool NewAdMobRewardedController::ShowRewardedVideo(const std::string& placement) {
  placement_ = placement;
  // Repeats the test in Show so that the user id is tagged only when an advert is ready to be
  // shown.
  if (!loaded_ || !sdk_->IsReady(format_, unit_)) return false;
  sdk_->SetUserId(TaggedUserId(client_->GetUserId(), placement));
  return Show();
}

void NewAdMobRewardedController::Report(AdNetworkEventKind kind) {
  switch (kind) {
    case AdNetworkEventKind::Loaded:
      results_.OnNext({RewardedVideoResult::Ready, {}});
      break;
    case AdNetworkEventKind::Hidden:
    case AdNetworkEventKind::DisplayFailed:
      // A failed display is reported as Skipped, so this controller does not produce Failed, and
      // the result carries no placement.
      results_.OnNext({RewardedVideoResult::Skipped, {}});
      break;
    case AdNetworkEventKind::Rewarded:
      // Counted when the reward is earned, not when the advert appears.
      analytics_->RewardedVideoShow("admob", placement_);
      results_.OnNext({RewardedVideoResult::Finished, placement_});
      break;
    default:
      break;
  }
}

}  // namespace store
