#pragma once
// The three managers, each owning one chain over the wrappers: the first network asks first,
// the second stands behind it; the third network's wrappers stay out of every chain. Rewarded
// type 1 (the free-rewards ladder) and type 2 (every other placement) build the same chain.
// Frame loop only.

#include <memory>
#include <string>

#include "engine/initializable.h"
#include "store/adverts/ad_strategies.h"
#include "store/adverts/network_wrappers.h"

namespace store {

class IAdManager {
 public:
  virtual ~IAdManager() = default;
  // Whether a network of the chain has an advert ready (each without one is asked to load).
  virtual bool Load() = 0;
  // Whether a network started showing an advert.
  virtual bool Show(const std::string& placement) = 0;
};

class InterstitialManager final : public IAdManager, public engine::IInitializable {
 public:
  using Inject = engine::Inject<NewAdMobInterstitialController, YandexInterstitialController,
                                ApplovinInterstitial>;
  InterstitialManager(std::shared_ptr<NewAdMobInterstitialController> admob,
                      std::shared_ptr<YandexInterstitialController> yandex,
                      std::shared_ptr<ApplovinInterstitial> applovin)
      : admob_(std::move(admob)), yandex_(std::move(yandex)), applovin_(std::move(applovin)) {}
  void Initialize() override;
  bool Load() override;
  bool Show(const std::string& placement) override;

 private:
  std::shared_ptr<NewAdMobInterstitialController> admob_;
  std::shared_ptr<YandexInterstitialController> yandex_;
  std::shared_ptr<ApplovinInterstitial> applovin_;
  std::unique_ptr<InterstitialStrategyBase> strategy_;
};

// The chain of rewarded adverts; both rewarded managers are one of these.
class RewardedChainManager : public IAdManager, public engine::IInitializable {
 public:
  using Inject =
      engine::Inject<NewAdMobRewardedAdType1Controller, NewAdMobRewardedAdType2Controller,
                     YandexRewardedAdController, ApplovinRewarded>;
  RewardedChainManager(std::shared_ptr<NewAdMobRewardedAdType1Controller> admob1,
                       std::shared_ptr<NewAdMobRewardedAdType2Controller> admob2,
                       std::shared_ptr<YandexRewardedAdController> yandex,
                       std::shared_ptr<ApplovinRewarded> applovin)
      : admob1_(std::move(admob1)),
        admob2_(std::move(admob2)),
        yandex_(std::move(yandex)),
        applovin_(std::move(applovin)) {}
  void Initialize() override;
  // False while the chain is not built.
  bool Load() override { return strategy_ && strategy_->LoadRewardedAd(); }
  bool Show(const std::string& placement) override {
    return strategy_ && strategy_->ShowRewardedAd(placement);
  }

 private:
  std::shared_ptr<NewAdMobRewardedAdType1Controller> admob1_;
  std::shared_ptr<NewAdMobRewardedAdType2Controller> admob2_;
  std::shared_ptr<YandexRewardedAdController> yandex_;
  std::shared_ptr<ApplovinRewarded> applovin_;
  std::unique_ptr<RewardedAdStrategyBase> strategy_;
};

class RewardedAdManager final : public RewardedChainManager {
 public:
  using RewardedChainManager::RewardedChainManager;
};

class RewardedAdType2Manager final : public RewardedChainManager {
 public:
  using RewardedChainManager::RewardedChainManager;
};

}  // namespace store
