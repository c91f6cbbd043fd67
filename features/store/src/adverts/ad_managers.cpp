#include "store/adverts/ad_managers.h"

namespace store {

void InterstitialManager::Initialize() {
  // The third network's strategy is made like the others but linked to nothing.
  auto admob = std::make_shared<InterstitialStrategy>(admob_);
  auto yandex = std::make_shared<InterstitialStrategy>(yandex_);
  auto applovin = std::make_shared<InterstitialStrategy>(applovin_);
  applovin->SetNext(yandex);
  strategy_ = applovin;
}

bool InterstitialManager::Load() {
  return !strategy_ || strategy_->LoadInterstitial();
}

bool InterstitialManager::Show(const std::string&) {
  return strategy_ && strategy_->ShowInterstitial();
}

void RewardedChainManager::Initialize() {
  auto admob1 = std::make_shared<RewardedAdStrategy>(admob1_);
  auto admob2 = std::make_shared<RewardedAdStrategy>(admob2_);
  auto yandex = std::make_shared<RewardedAdStrategy>(yandex_);
  auto applovin = std::make_shared<RewardedAdStrategy>(applovin_);
  applovin->SetNext(yandex);
  strategy_ = applovin;
}

}  // namespace store
