#pragma once
// One cosmetic item of the collection screen: what the catalogue says of it (fixed once read)
// and what the player's data makes of it (its display state, progress and the new mark, each
// reactive). Frame loop only.

#include <cstdint>
#include <memory>
#include <string>

#include "core/records/progress.h"
#include "core/records/reward.h"
#include "engine/reactive/reactive_property.h"
#include "kit/cards/card_from_pack.h"

namespace collections {

using core::cards::CollectionRarity;

enum class CollectionItemUnlockType : std::int32_t { Common = 0, ForAds = 1, Season = 2 };

enum class CollectionState : std::int32_t {
  Locked = 0,
  Collecting = 1,
  WatchAds = 2,
  Unlocked = 3,
  Selected = 4
};

struct CollectionItem {
  int id = 0;
  std::string asset_name;  // the preview's address; an emoji's name
  core::RewardType category_type = core::RewardType::Unspecified;
  CollectionRarity rarity = CollectionRarity::Unspecified;
  CollectionItemUnlockType unlock_type = CollectionItemUnlockType::Common;
  bool is_selected = false;  // in use; for emojis one of the player's chat emojis
  int required_progress = 0;
  std::string unlock_arg;  // the term of the card's unlock hint

  engine::ReactiveProperty<CollectionState> state{CollectionState::Locked};
  engine::ReactiveProperty<core::Progress> progress{core::Progress{0, 0}};
  engine::ReactiveProperty<bool> is_recent{false};
};

using CollectionItemPtr = std::shared_ptr<CollectionItem>;

}  // namespace collections
