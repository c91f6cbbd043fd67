/*
 * Turns the results of the advert controllers into signals on the bus. Initialize subscribes to
 * every controller. Interstitial results all become the same signal, while rewarded results go
 * through OnRewarded, where the Source given at subscription decides which signals may fire.
 */
#include "store/adverts/ads_callback_listener.h"

#include "core/feature_signals/advert_signals.h"

namespace store {

AdsCallbackListener::AdsCallbackListener(
    std::shared_ptr<NewAdMobInterstitialController> admob_interstitial,
    std::shared_ptr<YandexInterstitialController> yandex_interstitial,
    std::shared_ptr<ApplovinInterstitial> applovin_interstitial,
    std::shared_ptr<NewAdMobRewardedAdType1Controller> admob_rewarded1,
    std::shared_ptr<NewAdMobRewardedAdType2Controller> admob_rewarded2,
    std::shared_ptr<YandexRewardedAdController> yandex_rewarded,
    std::shared_ptr<ApplovinRewarded> applovin_rewarded, std::shared_ptr<engine::SignalBus> bus)
    : interstitials_{std::move(admob_interstitial), std::move(yandex_interstitial),
                     std::move(applovin_interstitial)},
      admob_rewarded1_(std::move(admob_rewarded1)),
      admob_rewarded2_(std::move(admob_rewarded2)),
      yandex_rewarded_(std::move(yandex_rewarded)),
      applovin_rewarded_(std::move(applovin_rewarded)),
      bus_(std::move(bus)) {}

void AdsCallbackListener::Initialize() {
  for (const auto& ads : interstitials_) {
    // The result value is dropped, so listeners learn that an interstitial reported something, not
    // whether it finished, was skipped or failed.
    subscriptions_.Add(ads->OnInterstitialResult().Subscribe([this](InterstitialResult) {
      core::InterstitialResultSignal signal;
      bus_->Fire(signal);
    }));
  }
  // The source is captured by value because the handler outlives this call; RewardedAdArgs is not
  // used to tell the controllers apart.
  const auto route = [this](const IRewardedVideoAds& ads, Source source) {
    subscriptions_.Add(ads.OnRewardedVideoResult().Subscribe(
        [this, source](const RewardedAdArgs& args) { OnRewarded(source, args); }));
  };
  route(*admob_rewarded1_, Source::Primary);
  route(*applovin_rewarded_, Source::Primary);
  route(*admob_rewarded2_, Source::TypeTwoOnly);
  route(*yandex_rewarded_, Source::Receipted);
}

void AdsCallbackListener::OnRewarded(Source source, const RewardedAdArgs& args) {
  switch (args.result) {
    case RewardedVideoResult::Ready:
      // Readiness and failure of the TypeTwoOnly controller fire nothing here; skipped and
      // finished are passed on for every source.
      if (source != Source::TypeTwoOnly) {
        core::RewardedAdType1IsLoadedSignal signal{true};
        bus_->Fire(signal);
      }
      break;
    case RewardedVideoResult::Skipped: {
      core::RewardedAdType2SkippedSignal signal;
      bus_->Fire(signal);
      break;
    }
    case RewardedVideoResult::Finished: {
      if (source == Source::Receipted) {
        core::RewardedAdYandexFinishedSignal receipt{args.placement};
        bus_->Fire(receipt);
      }
      // One finished advert can fire several signals. Placement "_free" from the Receipted source
      // fires the receipt, type 1 and type 2 signals in that order; any other placement from a
      // Primary source fires only the type 2 one.
      if (args.placement == "_free") {
        core::RewardedAdType1FinishedSignal free;
        bus_->Fire(free);
      }
      core::RewardedAdType2FinishedSignal finished{args.placement};
      bus_->Fire(finished);
      break;
    }
    case RewardedVideoResult::Failed:
      if (source != Source::TypeTwoOnly) {
        RewardedAdType2FailedSignal signal;
        bus_->Fire(signal);
      }
      break;
  }
}

}  // namespace store
