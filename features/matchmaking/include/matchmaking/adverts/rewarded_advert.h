#pragma once
// The shared rewarded-advert interface (core/adverts) under the names the composition root
// still binds; the feature's own code names core's directly.

#include "core/adverts/rewarded_advert.h"

namespace matchmaking {

using core::AdStatus;
using core::IShowRewardedAd;
using core::UnavailableRewardedAd;

}  // namespace matchmaking
