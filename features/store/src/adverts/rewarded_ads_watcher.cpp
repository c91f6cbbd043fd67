/*
 * Keeps rewarded adverts loading by firing a type 1 load signal at once and then both types on
 * every interval. The interval runs on unscaled time, so changing the game speed does not alter
 * it.
 */
#include "store/adverts/rewarded_ads_watcher.h"

#include "core/feature_signals/advert_signals.h"
#include "engine/reactive/frame_timers.h"

namespace store {

void RewardedAdsWatcher::Initialize() {
  core::LoadRewardedAdType1Signal first;
  bus_->Fire(first);
  interval_ = engine::Interval(*loop_, config_->rewarded_watch_period, engine::TimeKind::Unscaled)
                  .Subscribe([this](std::int64_t) {
                    core::LoadRewardedAdType1Signal type1;
                    bus_->Fire(type1);
                    core::LoadRewardedAdType2Signal type2;
                    bus_->Fire(type2);
                  });
}

}  // namespace store
