#pragma once
// Owner: store (adverts). Held in the foundation until that code is built; moves there then.
// Signals of the interstitial and rewarded adverts (declared by the adverts installer). The
// strings they carry are produced and read only by the adverts code. Frame loop only.

#include <string>

namespace core {

struct LoadInterstitialSignal {};
struct ShowInterstitialSignal {};
struct InterstitialResultSignal {};

struct LoadRewardedAdType1Signal {};
struct ShowRewardedAdType1Signal {
  std::string parameters;
};
struct RewardedAdType1IsLoadedSignal {
  bool is_loaded = false;
};
struct RewardedAdType1FinishedSignal {};

struct LoadRewardedAdType2Signal {};
struct ShowRewardedAdType2Signal {
  std::string parameters;
};
struct RewardedAdType2IsLoadedSignal {
  bool is_loaded = false;
};
struct RewardedAdType2SkippedSignal {};
struct RewardedAdType2FinishedSignal {
  std::string parameters;
};

struct RewardedAdReceiptResponseSignal {
  std::string response;
};
struct RewardedAdYandexFinishedSignal {
  std::string placement;
};

}  // namespace core
