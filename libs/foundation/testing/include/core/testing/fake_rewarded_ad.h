#pragma once
// A rewarded advert whose end the test decides: every call is recorded by its placement; with
// `immediate` set each advert ends at once with that status, else it waits for Finish().

#include <optional>
#include <string>
#include <vector>

#include "core/adverts/rewarded_advert.h"
#include "engine/completion_source.h"

namespace core::testing_support {

class FakeRewardedAd final : public core::IShowRewardedAd {
 public:
  std::vector<std::string> placements;
  std::optional<core::AdStatus> immediate;
  std::optional<engine::TaskCompletionSource<core::AdStatus>> pending;

  engine::Task<core::AdStatus> Execute(std::string placement, engine::CancellationToken) override {
    placements.push_back(std::move(placement));
    if (immediate) co_return *immediate;
    pending.emplace();
    co_return co_await pending->Task();
  }
  void Finish(core::AdStatus status) {
    if (pending) pending->TrySetResult(status);
  }
};

}  // namespace core::testing_support
