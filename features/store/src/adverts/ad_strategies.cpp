/*
 * Passes an advert request along a linked chain of strategies until one marks the context as done
 * or the chain ends. Each request makes its own context, so no progress carries over to the next
 * one.
 */
#include "store/adverts/ad_strategies.h"

#include <stdexcept>

namespace store {
void AdsStrategyContext::SetIsDone(bool done) {
  // Repeating the current value does nothing, so false is accepted while the context is open; only
  // going from true back to false throws.
  if (done == done_) return;
  if (!done) throw std::logic_error("Once the context is finished, it cannot be resumed.");
  done_ = true;
}

InterstitialStrategyBase& InterstitialStrategyBase::SetNext(
    std::unique_ptr<InterstitialStrategyBase> next) {
  // Destroys any link set earlier, with its tail. The returned reference is the new link, so
  // a.SetNext(b).SetNext(c) builds a, b, c. A null next would be dereferenced here.
  next_ = std::move(next);
  return *next_;
}

bool InterstitialStrategyBase::LoadInterstitial() {
  AdsStrategyContext context;
  for (InterstitialStrategyBase* s = this; s != nullptr; s = s->next_.get()) {
    s->LoadInterstitial(context);
    if (context.IsDone()) break;
  }
  return true;
}

bool InterstitialStrategyBase::ShowInterstitial() {
  AdsStrategyContext context;
  bool result = false;
  for (InterstitialStrategyBase* s = this; s != nullptr; s = s->next_.get()) {
    // Keeps the latest link's answer: with false, false, true the third link ends the walk and the
    // result is true.
    result = s->ShowInterstitial(context);
    if (context.IsDone()) break;
  }
  return result;
}

bool InterstitialStrategy::LoadInterstitial(IAdsStartegyContext& context) {
  // Passing false cannot throw in this walk, because it stops as soon as the context is done.
  context.SetIsDone(ads_->LoadInterstitial());
  return true;
}

bool InterstitialStrategy::ShowInterstitial(IAdsStartegyContext& context) {
  const bool shown = ads_->ShowInterstitial();
  if (shown) context.SetIsDone(true);
  return shown;
}

RewardedAdStrategyBase& RewardedAdStrategyBase::SetNext(
    std::unique_ptr<RewardedAdStrategyBase> next) {
  next_ = std::move(next);
  return *next_;
}

bool RewardedAdStrategyBase::LoadRewardedAd() {
  AdsStrategyContext context;
  bool result = false;
  for (RewardedAdStrategyBase* s = this; s != nullptr; s = s->next_.get()) {
    result = s->LoadRewardedAd(context);
    if (context.IsDone()) break;
  }
  return result;
}

bool RewardedAdStrategyBase::ShowRewardedAd(const std::string& placement) {
  AdsStrategyContext context;
  bool result = false;
  for (RewardedAdStrategyBase* s = this; s != nullptr; s = s->next_.get()) {
    result = s->ShowRewardedAd(placement, context);
    if (context.IsDone()) break;
  }
  return result;
}

bool RewardedAdStrategy::LoadRewardedAd(IAdsStartegyContext& context) {
  const bool ready = ads_->LoadRewardedVideo();
  if (ready) context.SetIsDone(true);
  return ready;
}

bool RewardedAdStrategy::ShowRewardedAd(const std::string& placement,
                                        IAdsStartegyContext& context) {
  const bool shown = ads_->ShowRewardedVideo(placement);
  if (shown) context.SetIsDone(true);
  return shown;
}

}  // namespace store
