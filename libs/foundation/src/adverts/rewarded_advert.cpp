/*
 * Gives a rewarded advert that never plays: it logs the placement at info level and completes with
 * Failed without awaiting anything.
 */
#include "core/adverts/rewarded_advert.h"

#include "engine/log.h"

namespace core {

engine::Task<AdStatus> UnavailableRewardedAd::Execute(std::string placement,
                                                      engine::CancellationToken) {
  engine::Log::Channel(engine::log_channels::kAds)
      .Info("Rewarded advert for placement '{}' not available", placement);
  co_return AdStatus::Failed;
}

}  // namespace core
