#pragma once
// Chains of responsibility over the networks: a load asks each network in turn until one has
// an advert ready (each one before it is asked to load), a show stops at the first network
// that shows. Frame loop only.

#include <memory>
#include <string>

#include "store/adverts/ad_results.h"

namespace store {

class IAdsStartegyContext {
 public:
  virtual ~IAdsStartegyContext() = default;
  virtual bool IsDone() const = 0;
  // Throws std::logic_error when a finished context is set back to false.
  virtual void SetIsDone(bool done) = 0;
};

// One walk of a chain: once done, it stays done.
class AdsStrategyContext final : public IAdsStartegyContext {
 public:
  bool IsDone() const override { return done_; }
  void SetIsDone(bool done) override;

 private:
  bool done_ = false;
};

class InterstitialStrategyBase {
 public:
  virtual ~InterstitialStrategyBase() = default;
  // Takes the next strategy (never null) and returns it, so a chain is written head first.
  InterstitialStrategyBase& SetNext(std::unique_ptr<InterstitialStrategyBase> next);
  // Always true.
  bool LoadInterstitial();
  // The last asked strategy's answer.
  bool ShowInterstitial();

 protected:
  virtual bool LoadInterstitial(IAdsStartegyContext& context) = 0;
  virtual bool ShowInterstitial(IAdsStartegyContext& context) = 0;

 private:
  std::unique_ptr<InterstitialStrategyBase> next_;
};

class InterstitialStrategy final : public InterstitialStrategyBase {
 public:
  explicit InterstitialStrategy(std::shared_ptr<IInterstitialAds> ads) : ads_(std::move(ads)) {}
  using InterstitialStrategyBase::LoadInterstitial;
  using InterstitialStrategyBase::ShowInterstitial;

 protected:
  bool LoadInterstitial(IAdsStartegyContext& context) override;
  bool ShowInterstitial(IAdsStartegyContext& context) override;

 private:
  std::shared_ptr<IInterstitialAds> ads_;
};

class RewardedAdStrategyBase {
 public:
  virtual ~RewardedAdStrategyBase() = default;
  // Takes the next strategy and returns it, like the interstitial chain.
  RewardedAdStrategyBase& SetNext(std::unique_ptr<RewardedAdStrategyBase> next);
  // The last asked strategy's answer.
  bool LoadRewardedAd();
  bool ShowRewardedAd(const std::string& placement);

 protected:
  virtual bool LoadRewardedAd(IAdsStartegyContext& context) = 0;
  virtual bool ShowRewardedAd(const std::string& placement, IAdsStartegyContext& context) = 0;

 private:
  std::unique_ptr<RewardedAdStrategyBase> next_;
};

class RewardedAdStrategy final : public RewardedAdStrategyBase {
 public:
  explicit RewardedAdStrategy(std::shared_ptr<IRewardedVideoAds> ads) : ads_(std::move(ads)) {}
  using RewardedAdStrategyBase::LoadRewardedAd;
  using RewardedAdStrategyBase::ShowRewardedAd;

 protected:
  bool LoadRewardedAd(IAdsStartegyContext& context) override;
  bool ShowRewardedAd(const std::string& placement, IAdsStartegyContext& context) override;

 private:
  std::shared_ptr<IRewardedVideoAds> ads_;
};

}  // namespace store
