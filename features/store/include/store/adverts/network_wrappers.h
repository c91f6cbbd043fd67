#pragma once
// The wrappers of the three advert networks: each owns its network's loading, its reload
// policy after failures and the translation of the SDK's reports into one result type.
// Frame loop only (the SDK's reports arrive marshalled, see ad_network.h).
//
// - The first network ("applovin") serves every player, reloads after 2, 4 ... 64, 64 seconds
//   of failed loads in a row (reset by a load) and tags a rewarded show with the device user
//   id (every ":" as "%3A") followed by the placement code.
// - The second ("yandex") loads for every player but loads and shows only for players whose
//   stored country ("ISOCountryCode", upper-cased) is "RU"; it reloads 20 s after a failure.
// - The third ("admob") keeps adverts loaded once its SDK is up and is linked into no chain.
// - None of them loads before the player's consent allows adverts (IAdvertsConsent).

#include <memory>
#include <optional>
#include <string>

#include "core/analytics/analytic_events.h"
#include "core/settings/client_info.h"
#include "engine/container.h"
#include "engine/disposable.h"
#include "engine/frame_loop.h"
#include "engine/initializable.h"
#include "engine/preferences.h"
#include "engine/reactive/reactive_property.h"
#include "store/adverts/ad_network.h"
#include "store/adverts/ad_results.h"
#include "store/adverts/adverts_config.h"

namespace store {

// The three SDKs as the platform provides them.
struct AdNetworks {
  std::shared_ptr<IAdNetwork> applovin;
  std::shared_ptr<IAdNetwork> yandex;
  std::shared_ptr<IAdNetwork> admob;
};

// Whether the player's advertising consent allows adverts to load; false until it says so.
class IAdvertsConsent {
 public:
  virtual ~IAdvertsConsent() = default;
  virtual const engine::IReadOnlyReactiveProperty<bool>& AdsAllowed() const = 0;
  // True once the third network's SDK has been started and is up.
  virtual const engine::IReadOnlyReactiveProperty<bool>& IsInitialized() const = 0;
};

inline constexpr const char* kCountryCodeKey = "ISOCountryCode";
// Whether the stored country is Russia ("RU" in any case; missing is no country).
bool ServesRussia(const engine::Preferences& preferences);
// The device user id with every ":" as "%3A", then the placement code.
std::string TaggedUserId(const std::string& user_id, const std::string& placement);
// The first network's pause after `failures` failed loads in a row.
engine::Seconds BackOffDelay(int failures, int max_exponent);

// Starts the first network's SDK once consent allows adverts.
class AppLovinInitializer final : public engine::IInitializable {
 public:
  using Inject = engine::Inject<AdNetworks, IAdvertsConsent, core::IClientInfo, AdvertsConfig>;
  AppLovinInitializer(std::shared_ptr<AdNetworks> networks,
                      std::shared_ptr<IAdvertsConsent> consent,
                      std::shared_ptr<core::IClientInfo> client,
                      std::shared_ptr<AdvertsConfig> config);
  void Initialize() override;
  const engine::IReadOnlyReactiveProperty<bool>& IsInitialized() const { return initialized_; }

 private:
  std::shared_ptr<AdNetworks> networks_;
  std::shared_ptr<IAdvertsConsent> consent_;
  std::shared_ptr<core::IClientInfo> client_;
  std::shared_ptr<AdvertsConfig> config_;
  engine::ReactiveProperty<bool> initialized_{false};
  engine::CompositeDisposable subscriptions_;
  bool started_ = false;
};

// What the wrappers of one kind share: the SDK, its unit and the reports of that unit.
class WrapperBase {
 protected:
  WrapperBase(std::shared_ptr<IAdNetwork> sdk, AdFormat format, std::string unit,
              std::shared_ptr<engine::FrameLoop> loop)
      : sdk_(std::move(sdk)), format_(format), unit_(std::move(unit)), loop_(std::move(loop)) {}
  virtual ~WrapperBase() = default;
  // Subscribes to the reports of this unit and starts the pending-action clock.
  void Listen();
  virtual void OnEvent(AdNetworkEventKind kind) = 0;
  // Runs `action` once `delay` of unscaled time has passed, replacing a pending one.
  void After(engine::Seconds delay, std::function<void()> action);
  void CancelPending() { pending_ = {}; }
  bool HasPending() const { return static_cast<bool>(pending_); }

  std::shared_ptr<IAdNetwork> sdk_;
  AdFormat format_;
  std::string unit_;
  std::shared_ptr<engine::FrameLoop> loop_;
  engine::CompositeDisposable subscriptions_;

 private:
  std::function<void()> pending_;
  double due_at_ = 0.0;
};

class ApplovinInterstitial final : public IInterstitialAds,
                                   public engine::IInitializable,
                                   private WrapperBase {
 public:
  using Inject = engine::Inject<AppLovinInitializer, AdNetworks, AdvertsConfig, engine::FrameLoop>;
  ApplovinInterstitial(std::shared_ptr<AppLovinInitializer> initializer,
                       std::shared_ptr<AdNetworks> networks, std::shared_ptr<AdvertsConfig> config,
                       std::shared_ptr<engine::FrameLoop> loop);
  void Initialize() override;
  bool LoadInterstitial() override;
  bool ShowInterstitial() override;
  engine::Observable<InterstitialResult> OnInterstitialResult() const override {
    return results_.AsObservable();
  }

 private:
  void OnEvent(AdNetworkEventKind kind) override;
  void Request();

  std::shared_ptr<AppLovinInitializer> initializer_;
  std::shared_ptr<AdvertsConfig> config_;
  engine::Subject<InterstitialResult> results_;
  int retry_attempt_ = 0;
};

class ApplovinRewarded final : public IRewardedVideoAds,
                               public engine::IInitializable,
                               private WrapperBase {
 public:
  using Inject = engine::Inject<AppLovinInitializer, AdNetworks, core::IClientInfo, AdvertsConfig,
                                engine::FrameLoop>;
  ApplovinRewarded(std::shared_ptr<AppLovinInitializer> initializer,
                   std::shared_ptr<AdNetworks> networks, std::shared_ptr<core::IClientInfo> client,
                   std::shared_ptr<AdvertsConfig> config, std::shared_ptr<engine::FrameLoop> loop);
  void Initialize() override;
  bool LoadRewardedVideo() override;
  bool ShowRewardedVideo(const std::string& placement) override;
  engine::Observable<RewardedAdArgs> OnRewardedVideoResult() const override {
    return results_.AsObservable();
  }

 private:
  void OnEvent(AdNetworkEventKind kind) override;
  void Request();

  std::shared_ptr<AppLovinInitializer> initializer_;
  std::shared_ptr<core::IClientInfo> client_;
  std::shared_ptr<AdvertsConfig> config_;
  engine::Subject<RewardedAdArgs> results_;
  int retry_attempt_ = 0;
  std::string placement_;
};

// The second and third networks: at most one loaded advert held; a failed load is retried
// once after the pause; a dismissed or failed advert is dropped and another requested.
class HeldAdvertWrapper : protected WrapperBase {
 public:
  struct Policy {
    bool russia_only = false;  // load and show only for players in Russia
  };

 protected:
  HeldAdvertWrapper(std::shared_ptr<IAdNetwork> sdk, AdFormat format, std::string unit,
                    std::shared_ptr<engine::FrameLoop> loop,
                    std::shared_ptr<engine::Preferences> preferences,
                    std::shared_ptr<AdvertsConfig> config, Policy policy)
      : WrapperBase(std::move(sdk), format, std::move(unit), std::move(loop)),
        preferences_(std::move(preferences)),
        config_(std::move(config)),
        policy_(policy) {}

  void StartWhen(const engine::IReadOnlyReactiveProperty<bool>& ready);
  bool Serves() const { return !policy_.russia_only || ServesRussia(*preferences_); }
  bool Load();
  bool Show();
  void Request();
  void Drop();
  void OnEvent(AdNetworkEventKind kind) override;
  virtual void Report(AdNetworkEventKind kind) = 0;

  std::shared_ptr<engine::Preferences> preferences_;
  std::shared_ptr<AdvertsConfig> config_;
  Policy policy_;
  bool loaded_ = false;
};

class YandexInterstitialController final : public IInterstitialAds,
                                           public engine::IInitializable,
                                           private HeldAdvertWrapper {
 public:
  using Inject = engine::Inject<AdNetworks, IAdvertsConsent, engine::Preferences, AdvertsConfig,
                                engine::FrameLoop>;
  YandexInterstitialController(std::shared_ptr<AdNetworks> networks,
                               std::shared_ptr<IAdvertsConsent> consent,
                               std::shared_ptr<engine::Preferences> preferences,
                               std::shared_ptr<AdvertsConfig> config,
                               std::shared_ptr<engine::FrameLoop> loop);
  void Initialize() override { StartWhen(consent_->AdsAllowed()); }
  bool LoadInterstitial() override { return Serves() && Load(); }
  bool ShowInterstitial() override { return Serves() && Show(); }
  engine::Observable<InterstitialResult> OnInterstitialResult() const override {
    return results_.AsObservable();
  }

 private:
  void Report(AdNetworkEventKind kind) override;
  std::shared_ptr<IAdvertsConsent> consent_;
  engine::Subject<InterstitialResult> results_;
};

class YandexRewardedAdController final : public IRewardedVideoAds,
                                         public engine::IInitializable,
                                         private HeldAdvertWrapper {
 public:
  using Inject = engine::Inject<AdNetworks, IAdvertsConsent, engine::Preferences, AdvertsConfig,
                                engine::FrameLoop>;
  YandexRewardedAdController(std::shared_ptr<AdNetworks> networks,
                             std::shared_ptr<IAdvertsConsent> consent,
                             std::shared_ptr<engine::Preferences> preferences,
                             std::shared_ptr<AdvertsConfig> config,
                             std::shared_ptr<engine::FrameLoop> loop);
  void Initialize() override { StartWhen(consent_->AdsAllowed()); }
  bool LoadRewardedVideo() override { return Serves() && Load(); }
  bool ShowRewardedVideo(const std::string& placement) override;
  engine::Observable<RewardedAdArgs> OnRewardedVideoResult() const override {
    return results_.AsObservable();
  }

 private:
  void Report(AdNetworkEventKind kind) override;
  std::shared_ptr<IAdvertsConsent> consent_;
  engine::Subject<RewardedAdArgs> results_;
  std::string placement_;
};

// Not started by itself: loads only when asked.
class NewAdMobInterstitialController final : public IInterstitialAds, private HeldAdvertWrapper {
 public:
  using Inject = engine::Inject<AdNetworks, engine::Preferences, AdvertsConfig, engine::FrameLoop>;
  NewAdMobInterstitialController(std::shared_ptr<AdNetworks> networks,
                                 std::shared_ptr<engine::Preferences> preferences,
                                 std::shared_ptr<AdvertsConfig> config,
                                 std::shared_ptr<engine::FrameLoop> loop);
  bool LoadInterstitial() override { return Load(); }
  bool ShowInterstitial() override { return Show(); }
  engine::Observable<InterstitialResult> OnInterstitialResult() const override {
    return results_.AsObservable();
  }

 private:
  void Report(AdNetworkEventKind kind) override;
  engine::Subject<InterstitialResult> results_;
};

// The third network's rewarded adverts (two units); they start once its SDK is up.
class NewAdMobRewardedController : public IRewardedVideoAds,
                                   public engine::IInitializable,
                                   private HeldAdvertWrapper {
 public:
  NewAdMobRewardedController(std::shared_ptr<AdNetworks> networks,
                             std::shared_ptr<IAdvertsConsent> consent,
                             std::shared_ptr<core::IClientInfo> client,
                             std::shared_ptr<core::IAnalyticEvents> analytics,
                             std::shared_ptr<engine::Preferences> preferences,
                             std::shared_ptr<AdvertsConfig> config,
                             std::shared_ptr<engine::FrameLoop> loop, std::string unit);
  void Initialize() override { StartWhen(consent_->IsInitialized()); }
  bool LoadRewardedVideo() override { return Load(); }
  bool ShowRewardedVideo(const std::string& placement) override;
  engine::Observable<RewardedAdArgs> OnRewardedVideoResult() const override {
    return results_.AsObservable();
  }

 private:
  void Report(AdNetworkEventKind kind) override;
  std::shared_ptr<IAdvertsConsent> consent_;
  std::shared_ptr<core::IClientInfo> client_;
  std::shared_ptr<core::IAnalyticEvents> analytics_;
  engine::Subject<RewardedAdArgs> results_;
  std::string placement_;
};

class NewAdMobRewardedAdType1Controller final : public NewAdMobRewardedController {
 public:
  using Inject =
      engine::Inject<AdNetworks, IAdvertsConsent, core::IClientInfo, core::IAnalyticEvents,
                     engine::Preferences, AdvertsConfig, engine::FrameLoop>;
  NewAdMobRewardedAdType1Controller(std::shared_ptr<AdNetworks> n,
                                    std::shared_ptr<IAdvertsConsent> c,
                                    std::shared_ptr<core::IClientInfo> i,
                                    std::shared_ptr<core::IAnalyticEvents> a,
                                    std::shared_ptr<engine::Preferences> p,
                                    std::shared_ptr<AdvertsConfig> config,
                                    std::shared_ptr<engine::FrameLoop> loop)
      : NewAdMobRewardedController(n, c, i, a, p, config, loop, config->admob_rewarded_type1_unit) {
  }
};

class NewAdMobRewardedAdType2Controller final : public NewAdMobRewardedController {
 public:
  using Inject = NewAdMobRewardedAdType1Controller::Inject;
  NewAdMobRewardedAdType2Controller(std::shared_ptr<AdNetworks> n,
                                    std::shared_ptr<IAdvertsConsent> c,
                                    std::shared_ptr<core::IClientInfo> i,
                                    std::shared_ptr<core::IAnalyticEvents> a,
                                    std::shared_ptr<engine::Preferences> p,
                                    std::shared_ptr<AdvertsConfig> config,
                                    std::shared_ptr<engine::FrameLoop> loop)
      : NewAdMobRewardedController(n, c, i, a, p, config, loop, config->admob_rewarded_type2_unit) {
  }
};

}  // namespace store
