#pragma once
// The signals of the scene "Collection Main". Frame loop.

namespace collections {

// The strip rested on a set.
struct SelectedBoneSetIndexChangedSignal {
  int index = 0;
};
struct ClaimSelectedBoneSetSignal {};
// The strip's back button: to the collection screen.
struct LeaveBoneSetsSignal {};

}  // namespace collections
