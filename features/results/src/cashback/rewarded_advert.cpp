/*
 * The fallback when no advert can be shown: it logs the placement and reports Skipped at once, so
 * no cashback amount is set.
 */
#include "results/cashback/rewarded_advert.h"

#include "engine/log.h"

namespace results {

engine::Task<AdStatus> UnavailableRewardedAd::Execute(std::string placement,
                                                      engine::CancellationToken) {
  engine::Log::Channel(engine::log_channels::kAds)
      .Info("Rewarded advert for placement '{}' not available: no cashback paid", placement);
  co_return AdStatus::Skipped;
}

}  // namespace results
