#pragma once
// The table's signals: the local player's intents from the hand, desk and boneyard views, and
// the table's own notices. Declared by the game scene's installer; handlers run synchronously,
// in binding order, on the frame loop.

#include <array>

namespace game {

// A hand bone was pressed, or a tap resolved to one move: remember it as the selection.
struct BoneOnHandSelectedSignal {
  int Bone = -1;
};

// A hand bone was tapped: play it when exactly one listed move fits.
struct TryPlacingBoneSignal {
  int Bone = -1;
};

// A dragged hand bone was let go at a world position.
struct BoneOnHandReleasedSignal {
  int Bone = -1;
  std::array<float, 3> ReleasePosition{};
};

// The desk bone to join (-1 for the empty desk): runs the sent-move chain.
struct BoneOnDeskSelectedSignal {
  int BoneID = -1;
};

// A boneyard slot was clicked: runs the take chain with the slot cached.
struct BoneyardSlotClickedSignal {
  int Index = -1;
};

// The local player is ready for the next round.
struct ReadySignal {};
struct ScoreboardButtonClickedSignal {};
struct SettingsButtonClickedSignal {};
// Every bone view checks that it has been given back.
struct AssertBonesAreFreeSignal {};
// Declared for the scene; nothing fires it.
struct GameIsAboutToStartSignal {};

// Carries the last BoneOnDeskSelectedSignal from its first handler to SaveDeskSelectionCommand,
// which reads and clears it. One per scene.
struct SaveDeskSelectionBuffer {
  bool has_signal = false;
  BoneOnDeskSelectedSignal signal;

  void Store(const BoneOnDeskSelectedSignal& value) {
    signal = value;
    has_signal = true;
  }
};

}  // namespace game
