/*
 * Builds each manager's chain of network strategies, applovin first with yandex linked behind it,
 * and passes interstitial loads and shows to its head. Before Initialize there is no chain: an
 * interstitial load then answers true, a show false.
 */
#include "store/adverts/ad_managers.h"

namespace store {

void InterstitialManager::Initialize() {
  // The third network's strategy is made like the others but linked to nothing.
  auto admob = std::make_unique<InterstitialStrategy>(admob_);
  auto applovin = std::make_unique<InterstitialStrategy>(applovin_);
  applovin->SetNext(std::make_unique<InterstitialStrategy>(yandex_));
  strategy_ = std::move(applovin);
}

bool InterstitialManager::Load() {
  return !strategy_ || strategy_->LoadInterstitial();
}

// The placement is ignored for interstitials.
bool InterstitialManager::Show(const std::string&) {
  return strategy_ && strategy_->ShowInterstitial();
}

void RewardedChainManager::Initialize() {
  auto admob1 = std::make_unique<RewardedAdStrategy>(admob1_);
  auto admob2 = std::make_unique<RewardedAdStrategy>(admob2_);
  auto applovin = std::make_unique<RewardedAdStrategy>(applovin_);
  applovin->SetNext(std::make_unique<RewardedAdStrategy>(yandex_));
  strategy_ = std::move(applovin);
}

}  // namespace store
