#pragma once
// The hands at the table as their presenters drive them. The local hand shows real bones face
// up in the model's order (never sorted), dims the bones that cannot be played, and lets the
// player tap, drag onto the desk, reorder or scroll; its intents go out through the delegate.
// An opponent's hand is a face-down pile with a counter. Bone pictures pass between holders
// through the table's one-slot transit, which the Qt views share; presenters never see it.
// Frame loop only.

#include "table/views/table_point.h"

namespace game::views {

class ILocalHandViewDelegate {
 public:
  virtual ~ILocalHandViewDelegate() = default;
  // A short tap on a playable bone.
  virtual void OnBoneTapped(int bone_id) = 0;
  // A press on a playable bone selected it (before any release).
  virtual void OnBoneSelected(int bone_id) = 0;
  // A selected bone was let go at `where`, or a drag ended there.
  virtual void OnBoneReleased(int bone_id, TablePoint where) = 0;
  // The player's reordering: entries i and j exchanged (adjacent steps, in order).
  virtual void OnBonesSwapped(int i, int j) = 0;
};

class ILocalHandView {
 public:
  virtual ~ILocalHandView() = default;
  virtual void SetDelegate(ILocalHandViewDelegate* delegate) = 0;
  // Takes the picture out of the transit (the boneyard or a deal put it there) and appends it
  // dimmed where it stands; it flies once FlyInBone is called.
  virtual void AddBone(int bone_id) = 0;
  // Flies an added bone to its slot after `delay` seconds and grows the hand; returns the
  // flight's length in seconds.
  virtual float FlyInBone(int bone_id, float delay) = 0;
  // Puts the bone's picture into the transit for whoever receives it; unknown ids do nothing.
  virtual void PrepareForTransition(int bone_id) = 0;
  virtual void ReturnBoneToHand(int bone_id) = 0;
  // Undims one bone; unknown ids do nothing.
  virtual void EnableBone(int bone_id) = 0;
  virtual void DisableBones() = 0;
  virtual void Clear() = 0;
  // The tapped bone fits more than one open end: it stays lifted and outlined while the desk
  // rings the ends. The next tap on a ring releases it onto that ring's bone, a tap anywhere
  // else releases it back to its slot; disabling the bones ends the choice.
  virtual void HoldForChoice(int bone_id) = 0;
};

class IOpponentHandView {
 public:
  virtual ~IOpponentHandView() = default;
  // Takes a picture out of the transit face down and adds it to the pile after `delay`.
  virtual void AddBone(float delay) = 0;
  // The pile's first picture, turned face up, goes into the transit (the played bone).
  virtual void PrepareForTransition() = 0;
  virtual void Clear() = 0;
};

}  // namespace game::views
