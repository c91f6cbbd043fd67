#pragma once
// The boneyard: the draw pile the deal flies out of and the take area of 14 face-down slots
// the local player draws from while it is open. Frame loop only.

#include <vector>

namespace game::views {

inline constexpr int kBoneyardSlots = 14;

class IBoneyardViewDelegate {
 public:
  virtual ~IBoneyardViewDelegate() = default;
  // A tap on a slot that holds a bone.
  virtual void OnSlotClicked(int slot) = 0;
};

class IBoneyardView {
 public:
  virtual ~IBoneyardView() = default;
  virtual void SetDelegate(IBoneyardViewDelegate* delegate) = 0;
  // Slides in (with the open sound) or out.
  virtual void SetOpen(bool open) = 0;
  // Rebuilds the take area with bones in exactly the listed slots (others stay empty; slots
  // outside 0..13 are ignored).
  virtual void Restock(const std::vector<int>& filled) = 0;
  // A fresh draw pile of `count` face-down bones.
  virtual void FillDrawArea(int count) = 0;
  // The last draw-pile picture goes into the transit (one dealt bone).
  virtual void PrepareBoneForDrawing() = 0;
  // The slot's picture goes into the transit (a drawn bone); the slot stays empty.
  virtual void PrepareBoneForTaking(int slot) = 0;
  virtual void ClearAllBones() = 0;
  // The side part, shown in every variant but "block".
  virtual void SetSidePartVisible(bool visible) = 0;
};

}  // namespace game::views
