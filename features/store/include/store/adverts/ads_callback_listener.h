#pragma once
// Turns the wrappers' results into the app-wide advert signals. The results reach it on the
// frame loop (the networks' reports are marshalled there first, see ad_network.h).
//
// - Any interstitial result raises InterstitialResultSignal.
// - Rewarded (first network, third network's type 1, second network): Ready raises
//   RewardedAdType1IsLoadedSignal{true}; Skipped raises RewardedAdType2SkippedSignal; Finished
//   raises RewardedAdType1FinishedSignal for "_free" only and then RewardedAdType2FinishedSignal
//   with the placement; Failed raises RewardedAdType2FailedSignal. The second network's
//   Finished first raises RewardedAdYandexFinishedSignal (its reward receipt).
// - The third network's type 2: Finished and Skipped as above; Ready raises nothing.

#include <memory>

#include "engine/container.h"
#include "engine/disposable.h"
#include "engine/initializable.h"
#include "engine/signal_bus.h"
#include "store/adverts/network_wrappers.h"

namespace store {

// A rewarded advert could not be displayed.
struct RewardedAdType2FailedSignal {};

class AdsCallbackListener final : public engine::IInitializable {
 public:
  using Inject = engine::Inject<NewAdMobInterstitialController, YandexInterstitialController,
                                ApplovinInterstitial, NewAdMobRewardedAdType1Controller,
                                NewAdMobRewardedAdType2Controller, YandexRewardedAdController,
                                ApplovinRewarded, engine::SignalBus>;
  AdsCallbackListener(std::shared_ptr<NewAdMobInterstitialController> admob_interstitial,
                      std::shared_ptr<YandexInterstitialController> yandex_interstitial,
                      std::shared_ptr<ApplovinInterstitial> applovin_interstitial,
                      std::shared_ptr<NewAdMobRewardedAdType1Controller> admob_rewarded1,
                      std::shared_ptr<NewAdMobRewardedAdType2Controller> admob_rewarded2,
                      std::shared_ptr<YandexRewardedAdController> yandex_rewarded,
                      std::shared_ptr<ApplovinRewarded> applovin_rewarded,
                      std::shared_ptr<engine::SignalBus> bus);
  void Initialize() override;

 private:
  enum class Source { Primary, Receipted, TypeTwoOnly };
  void OnRewarded(Source source, const RewardedAdArgs& args);

  std::shared_ptr<IInterstitialAds> interstitials_[3];
  std::shared_ptr<NewAdMobRewardedAdType1Controller> admob_rewarded1_;
  std::shared_ptr<NewAdMobRewardedAdType2Controller> admob_rewarded2_;
  std::shared_ptr<YandexRewardedAdController> yandex_rewarded_;
  std::shared_ptr<ApplovinRewarded> applovin_rewarded_;
  std::shared_ptr<engine::SignalBus> bus_;
  engine::CompositeDisposable subscriptions_;
};

}  // namespace store
