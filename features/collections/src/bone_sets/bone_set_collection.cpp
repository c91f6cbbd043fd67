/*
 * Copies the selected set's content into reactive members for watchers, and updates the readiness
 * when a claim flag changes.
 */
#include "collections/bone_sets/bone_set_collection.h"

namespace collections {

BoneSet* BoneSetCollection::SetAt(int index) const {
  if (index < 0 || index >= static_cast<int>(sets_.Count())) return nullptr;
  return sets_[static_cast<std::size_t>(index)].get();
}

void BoneSetCollection::SetSelectedSetIndex(int index) {
  selected_ = index;
  BoneSet* set = SetAt(index);
  // Cleared before the null check, so an index out of range, such as -1, leaves empty lists and
  // not the previous set's content.
  rewards_.Clear();
  bones_.Clear();
  if (set == nullptr) {
    ready_.Set(false);
    return;
  }
  for (const auto& reward : set->rewards) rewards_.Add(reward.Clone());
  for (const auto& bone : set->bones) bones_.Add(bone);
  bone_data_address_.Set(set->bone_prefab_asset_address);
  ready_.Set(set->IsReadyForClaiming());
  if (set->IsReadyForClaiming()) pile_sprite_.OnNext(set->pile_sprite_asset_address);
}

void BoneSetCollection::ChangeClaimAt(int index, bool claimed) {
  BoneSet* set = SetAt(index);
  if (set == nullptr) return;
  // A repeated value fires no change event.
  if (set->is_claimed != claimed) {
    set->is_claimed = claimed;
    changed_at_.OnNext(index);
  }
  // The readiness describes the selected set, so a change to another set must not overwrite it.
  if (index == selected_) ready_.Set(set->IsReadyForClaiming());
  if (set->IsReadyForClaiming()) pile_sprite_.OnNext(set->pile_sprite_asset_address);
}

}  // namespace collections
