#pragma once
// Owner: store (adverts). Held in the foundation until that code is built; moves there then.
// Showing a rewarded advert for a placement code, and how it ended: the one interface every
// feature that offers something for an advert asks. Until the advert network is wired in, the
// client binds the unavailable advert, which logs the refusal and reports it as failed (nothing
// could be shown), so an offer can tell the player, unlike after an advert closed early.
// Frame loop only.

#include <cstdint>
#include <string>

#include "engine/cancellation.h"
#include "engine/task.h"

namespace core {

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

}  // namespace core
