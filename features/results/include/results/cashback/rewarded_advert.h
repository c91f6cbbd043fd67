#pragma once
// Showing a rewarded advert for a placement code, and how it ended, as the cashback claim needs
// it. The advert network is the store-and-adverts feature's; until it is wired in, the popup
// binds the unavailable advert, which says so in the log and reports that nothing was shown.
// Frame loop only.

#include <cstdint>
#include <string>

#include "engine/cancellation.h"
#include "engine/task.h"

namespace results {

enum class AdStatus : std::int32_t { None = 0, Showing = 1, Skipped = 2, Ended = 3, Failed = 4 };

class IShowRewardedAd {
 public:
  virtual ~IShowRewardedAd() = default;
  // Ended when the reward was earned; Skipped when closed without it or not shown; Showing when
  // a rewarded advert is on screen already; Failed on failure.
  virtual engine::Task<AdStatus> Execute(std::string placement,
                                         engine::CancellationToken token) = 0;
};

// No advert network: every request is refused at once, as a network without fill refuses it.
class UnavailableRewardedAd final : public IShowRewardedAd {
 public:
  engine::Task<AdStatus> Execute(std::string placement, engine::CancellationToken token) override;
};

}  // namespace results
