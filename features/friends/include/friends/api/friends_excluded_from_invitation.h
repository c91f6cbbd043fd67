#pragma once
// The player ids the invite popup leaves out: the other players already in the private room.
// Bound by the friends scene's container. Frame loop only.
//
// Every Set is a change, even with equal ids: each showing of the popup rebuilds its rows.

#include <memory>
#include <vector>

#include "core/feature_signals/friends_signals.h"
#include "engine/reactive/reactive_property.h"

namespace friends {

using ExcludedIds = std::shared_ptr<const std::vector<int>>;

class FriendsExcludedFromInvitation {
 public:
  void SetExcluded(std::vector<int> ids) {
    excluded_.SetAndNotify(std::make_shared<const std::vector<int>>(std::move(ids)));
  }
  void SetExcluded(const core::ShowInviteFriendPopupSignal& signal) {
    SetExcluded(signal.exclude_ids);
  }
  // Null until the first Set.
  const engine::IReadOnlyReactiveProperty<ExcludedIds>& Excluded() const { return excluded_; }

 private:
  engine::ReactiveProperty<ExcludedIds> excluded_{nullptr};
};

}  // namespace friends
