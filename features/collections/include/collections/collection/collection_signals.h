#pragma once
// The collection screen's own signals, declared in the "Collection" scene's container.

#include "core/records/reward.h"

namespace collections {

// Show that category (the tabs, and the completion of a visit's data).
struct SetCategoryTypeSignal {
  core::RewardType type = core::RewardType::Unspecified;
  static SetCategoryTypeSignal New(core::RewardType type) { return {type}; }
};

// The player tapped the item with this id (its card, or its filled emoji slot).
struct OnInteractWithItemSignal {
  int id = -1;
  static OnInteractWithItemSignal New(int id) { return {id}; }
};

}  // namespace collections
