/*
 * Settles an asset load once, as succeeded or failed; later attempts change nothing.
 */
#include <utility>

#include "kit/assets/remote_asset_system.h"

namespace kit {

void AssetOperation::Then(std::function<void()> done) {
  if (!done) return;
  if (IsDone()) {
    done();
    return;
  }
  waiting_.push_back(std::move(done));
}

void AssetOperation::Succeed(std::shared_ptr<const std::string> bytes) {
  if (IsDone()) return;
  bytes_ = std::move(bytes);
  // Set before Complete, so a Then called inside a callback runs at once instead of joining the
  // list.
  status_ = AssetStatus::kSucceeded;
  Complete();
}

void AssetOperation::Fail() {
  if (IsDone()) return;
  status_ = AssetStatus::kFailed;
  Complete();
}

void AssetOperation::Complete() {
  auto waiting = std::move(waiting_);
  waiting_.clear();
  for (auto& done : waiting) done();
}

}  // namespace kit
