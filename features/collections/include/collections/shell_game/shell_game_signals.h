#pragma once
// The signals of the "Mini Game" scene. The views report the end of each animated state; the
// presenter turns them into these.

namespace collections {

// The three boxes showed their contents and closed: the shuffle may start.
struct RewardPlacementEndedSignal {};
// The shuffle ended: the boxes may be picked.
struct ShufflingEndedSignal {};
// The prize was revealed: the game ends and leaves for the collection.
struct ReadyToLeaveAfterClaimingSignal {};
// The player tapped box `index` (0 to 2).
struct BoxClickedSignal {
  int index = 0;
};

}  // namespace collections
