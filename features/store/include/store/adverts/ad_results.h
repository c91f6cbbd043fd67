#pragma once
// The two faces of an advert network wrapper (interstitial and rewarded) and how their adverts
// end. Frame loop only.

#include <cstdint>
#include <string>

#include "engine/reactive/subject.h"

namespace store {

enum class InterstitialResult : std::int32_t { Finished = 0, Skipped = 1, Failed = 2 };

// Finished: reward earned; Skipped: advert closed; Failed: could not display; Ready: loaded.
enum class RewardedVideoResult : std::int32_t { Finished = 0, Skipped = 1, Failed = 2, Ready = 3 };

struct RewardedAdArgs {
  RewardedVideoResult result = RewardedVideoResult::Ready;
  // The placement of the advert shown (empty for Ready).
  std::string placement;
};

class IInterstitialAds {
 public:
  virtual ~IInterstitialAds() = default;
  // True when an advert is ready now; otherwise a load is requested (where it serves).
  virtual bool LoadInterstitial() = 0;
  // True when an advert started showing.
  virtual bool ShowInterstitial() = 0;
  virtual engine::Observable<InterstitialResult> OnInterstitialResult() const = 0;
};

class IRewardedVideoAds {
 public:
  virtual ~IRewardedVideoAds() = default;
  virtual bool LoadRewardedVideo() = 0;
  virtual bool ShowRewardedVideo(const std::string& placement) = 0;
  virtual engine::Observable<RewardedAdArgs> OnRewardedVideoResult() const = 0;
};

}  // namespace store
