#pragma once
// A rewarded advert that records the placements it was asked for and ends with `status` at
// once. Frame loop only.

#include <string>
#include <vector>

#include "core/adverts/rewarded_advert.h"

namespace core::testing_support {

class RecordingRewardedAd final : public IShowRewardedAd {
 public:
  engine::Task<AdStatus> Execute(std::string placement, engine::CancellationToken) override {
    placements.push_back(std::move(placement));
    co_return status;
  }

  std::vector<std::string> placements;
  AdStatus status = AdStatus::Ended;
};

}  // namespace core::testing_support
