/*
 * Lays out the player's own bones in a row along the bottom and turns a touch into taps, drags,
 * scrolls and reorders, reported to a delegate. The order of bones_ is the order of the slots:
 * Slot computes a place from an index, and PlaceBones sends the bones there, except one under the
 * finger. A touch runs from Press through Move, which settles on drag or scroll, to Release. Apart
 * from the touch, one bone can be held for a choice, which ChooseEnd and CancelChoice finish as if
 * it had been dropped at a point.
 */
#include "table/ui/hand_layer.h"

#include <QGraphicsItem>
#include <algorithm>
#include <cmath>

#include "table/ui/bone_item.h"
#include "table/views/hand_gestures.h"

namespace game::ui {

HandLayer::HandLayer(engine::TweenManager& tweens, const TableTiming& timing, BonePool& pool,
                     BoneTransit& transit, QGraphicsItem* layer, QGraphicsItem* lifted)
    : tweens_(tweens),
      timing_(timing),
      pool_(pool),
      transit_(transit),
      layer_(layer),
      lifted_(lifted) {}

void HandLayer::Place(const TableFrame& frame) {
  frame_ = frame;
  PlaceBones(false);
}

double HandLayer::CellSize() const {
  // A hand bone is 48 units wide: a comfortable touch target at every size.
  return 24 * frame_.unit;
}

// With a unit of 1 and a width of 1280, the row may use 270 to 1130 and a step is 56. Seven bones
// start at 700 - 168 = 532; fifteen take 840 and still fit, while sixteen need 896, so they start
// at 298 plus the scroll. The scroll has no effect while the row fits.
QPointF HandLayer::Slot(int index) const {
  const double u = frame_.unit;
  const double step = CellSize() * 2 + 8 * u;
  const double left = 270 * u;
  // The right end stays clear of the open boneyard and of the chat button in the corner.
  const double right = frame_.width - 150 * u;
  const double n = static_cast<double>(bones_.size());
  // Centred while it fits; otherwise it starts at the left and scrolls.
  double start = (left + right) / 2 - (n - 1) * step / 2;
  if (n * step > right - left) start = left + step / 2 + scroll_;
  return {start + index * step, frame_.height - 66 * u};
}

// The lifts add up: an undimmed bone held for a choice stands 10 + 14 = 24 units above its slot.
void HandLayer::PlaceBones(bool animate) {
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    BoneItem* bone = bones_[i];
    // A dragged bone belongs to the finger; a tween to its slot would pull against it.
    if (press_ && press_->bone == bone && press_->mode == Touch::Mode::Drag) continue;
    QPointF slot = Slot(static_cast<int>(i));
    // Playable bones stand a little higher: lifted, besides undimmed.
    if (!bone->Dimmed()) slot.ry() -= 10 * frame_.unit;
    // The bone held for a choice stands higher still, besides its outline.
    if (bone == held_) slot.ry() -= 14 * frame_.unit;
    MoveItem(tweens_, bone, slot, 0, animate ? timing_.bone_flight : 0, 0, "hand");
  }
}

// The bone stays where the transit had it, and a later FlyInBone or PlaceBones moves it to its
// slot. It starts dimmed and not eligible but draggable, so it can be reordered before it can be
// played.
void HandLayer::AddBone(int bone_id) {
  BoneItem* bone = transit_.TakeOrSpawn();
  const QPointF at = bone->scenePos();
  bone->setParentItem(layer_);
  bone->setPos(at);
  bone->SetId(bone_id);
  bone->SetFaceAway(false);
  bone->SetDimmed(true);
  bone->SetShadowed(false);
  bone->SetCellSize(CellSize());
  bone->setScale(1);
  bone->draggable = true;
  bone->eligible = false;
  bones_.push_back(bone);
}

// Returns the flight time without the delay, or 0 if the bone is not in the hand. The slot depends
// on the current number of bones, so one added later shifts the row away from this target.
float HandLayer::FlyInBone(int bone_id, float delay) {
  BoneItem* bone = Bone(bone_id);
  if (bone == nullptr) return 0;
  const auto it = std::find(bones_.begin(), bones_.end(), bone);
  MoveItem(tweens_, bone, Slot(static_cast<int>(it - bones_.begin())), 0, timing_.hand_flight,
           delay, "hand");
  return timing_.hand_flight;
}

BoneItem* HandLayer::Bone(int bone_id) const {
  for (BoneItem* bone : bones_) {
    if (bone->Id() == bone_id) return bone;
  }
  return nullptr;
}

// Hands the bone over to the transit and closes the gap. The touch and the hold keep raw pointers,
// so both must let go of it here.
void HandLayer::PrepareForTransition(int bone_id) {
  BoneItem* bone = Bone(bone_id);
  if (bone == nullptr) return;
  // Erased before DropHold, whose PlaceBones would otherwise start a tween taking the leaving bone
  // back to its slot.
  std::erase(bones_, bone);
  if (press_ && press_->bone == bone) press_.reset();
  if (held_ == bone) DropHold();
  transit_.Put(bone);
  PlaceBones(true);
}

// Changes the parent but keeps the place on screen, then lets the bone slide home. PlaceBones
// skips a bone still being dragged, so Release ends the touch before it calls this.
void HandLayer::ReturnBoneToHand(int bone_id) {
  BoneItem* bone = Bone(bone_id);
  if (bone == nullptr) return;
  const QPointF at = bone->scenePos();
  bone->setParentItem(layer_);
  bone->setPos(at);
  bone->SetSelected(false);
  PlaceBones(true);
}

void HandLayer::EnableBone(int bone_id) {
  BoneItem* bone = Bone(bone_id);
  if (bone == nullptr) return;
  bone->eligible = true;
  bone->SetDimmed(false);
  PlaceBones(true);
}

void HandLayer::DisableBones() {
  // Ends the hold without telling the delegate, unlike CancelChoice, which reports a release.
  DropHold();
  for (BoneItem* bone : bones_) {
    bone->eligible = false;
    bone->SetDimmed(true);
  }
  PlaceBones(true);
}

// The touch and the hold are dropped first, so neither points at a bone that is back in the pool.
void HandLayer::Clear() {
  press_.reset();
  held_ = nullptr;
  for (BoneItem* bone : bones_) pool_.Despawn(bone);
  bones_.clear();
}

// An earlier hold is dropped first, so at most one bone is held. A bone that is missing or not
// eligible leaves the current hold alone.
void HandLayer::HoldForChoice(int bone_id) {
  BoneItem* bone = Bone(bone_id);
  if (bone == nullptr || !bone->eligible) return;
  DropHold();
  held_ = bone;
  bone->SetSelected(true);
  PlaceBones(true);
}

void HandLayer::DropHold() {
  if (held_ == nullptr) return;
  held_->SetSelected(false);
  held_ = nullptr;
  PlaceBones(true);
}

// Needs a held bone; both callers check. The hold ends before the delegate is called, so the
// delegate can remove this bone or hold another without DropHold undoing it afterwards.
void HandLayer::LetGoOfHeld(QPointF where) {
  const int id = held_->Id();
  DropHold();
  if (delegate_ != nullptr) {
    delegate_->OnBoneReleased(id, {static_cast<float>(where.x()), static_cast<float>(where.y())});
  }
}

void HandLayer::ChooseEnd(QPointF parent) {
  if (held_ != nullptr) LetGoOfHeld(parent);
}

void HandLayer::CancelChoice() {
  // Let go where it stands in the hand, off the desk: it goes back to its slot.
  if (held_ != nullptr) LetGoOfHeld(held_->scenePos());
}

int HandLayer::IndexAt(QPointF at) const {
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    // The 6 units taken off each side leave a rim where a touch hits nothing; where bones overlap,
    // the lower index wins.
    if (bones_[i]->sceneBoundingRect().adjusted(6, 6, -6, -6).contains(at)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Returns false and starts no touch when no bone is under the point. A bone that is not eligible
// still starts one, so the row can be scrolled or reordered by it, but only an eligible bone is
// selected and reported.
bool HandLayer::Press(QPointF at) {
  const int index = IndexAt(at);
  if (index < 0) return false;
  Touch press;
  press.bone = bones_[static_cast<std::size_t>(index)];
  press.start = at;
  press.bone_start = press.bone->scenePos();
  press.time = tweens_.Loop().UnscaledNow();
  press.scroll_start = scroll_;
  if (press.bone->eligible) {
    press.selected = true;
    press.bone->SetSelected(true);
    if (delegate_ != nullptr) delegate_->OnBoneSelected(press.bone->Id());
  }
  press_ = press;
  return true;
}

void HandLayer::Move(QPointF at) {
  if (!press_) return;
  const QPointF moved = at - press_->start;
  if (press_->mode == Touch::Mode::Pending) {
    // Up to 8 units of movement the touch stays undecided, so a slightly shaky tap is still a tap.
    // Once chosen, drag or scroll holds until the release.
    if (std::hypot(moved.x(), moved.y()) < 8 * frame_.unit) return;
    views::GestureStart g;
    g.dx = static_cast<float>(moved.x());
    g.dy = static_cast<float>(-moved.y());  // up is positive
    g.draggable = press_->bone->draggable;
    const auto kind = views::DecideGesture(g, timing_.min_drag_angle);
    if (kind == views::GestureKind::DragBone) {
      press_->mode = Touch::Mode::Drag;
      press_->bone->setParentItem(lifted_);
      // A slide still running towards the slot would fight the finger.
      tweens_.Kill(MotionId("hand", press_->bone));
    } else {
      // A scroll releases a held bone back into its slot.
      press_->mode = Touch::Mode::Scroll;
      if (press_->selected && delegate_ != nullptr) {
        // Takes back the selection that Press announced, giving the bone's starting point in the
        // hand as the place of release.
        press_->selected = false;
        press_->bone->SetSelected(false);
        delegate_->OnBoneReleased(press_->bone->Id(), {static_cast<float>(press_->bone_start.x()),
                                                       static_cast<float>(press_->bone_start.y())});
      }
    }
  }
  if (press_->mode == Touch::Mode::Scroll) {
    // The scroll stays at or below 0, so the first bone cannot be pulled right of its starting
    // place: from -40, a move of +60 gives 0, not 20.
    scroll_ = std::min(0.0, press_->scroll_start + moved.x());
    PlaceBones(false);
    return;
  }
  // Dragging: the bone follows the finger, lifted as it moves up.
  const double lift = std::clamp(-moved.y() / frame_.height, 0.0, 1.0) * CellSize() * 2;
  // The lift grows with the way up: with a unit of 1 and a height of 720, a finger 180 higher adds
  // 0.25 * 48 = 12 to the bone's own 180.
  press_->bone->setPos(press_->bone_start + moved - QPointF(0, lift));
  // Sideways in the hand's strip: reorder by adjacent steps.
  if (at.y() > frame_.height - 130 * frame_.unit) {
    std::vector<float> xs;
    for (std::size_t i = 0; i < bones_.size(); ++i) {
      xs.push_back(static_cast<float>(Slot(static_cast<int>(i)).x()));
    }
    const auto from = std::find(bones_.begin(), bones_.end(), press_->bone);
    const auto to = views::LatchSlot(static_cast<float>(press_->bone->scenePos().x()), xs,
                                     static_cast<float>(CellSize()));
    if (from != bones_.end() && to) {
      const int a = static_cast<int>(from - bones_.begin());
      // Each swap is reported as it is made, in the same order, so a delegate repeating them keeps
      // its list equal to bones_.
      for (auto [i, j] : views::SwapSteps(a, static_cast<int>(*to))) {
        std::swap(bones_[static_cast<std::size_t>(i)], bones_[static_cast<std::size_t>(j)]);
        if (delegate_ != nullptr) delegate_->OnBonesSwapped(i, j);
      }
      // The dragged bone is left out, so only its neighbours slide.
      PlaceBones(true);
    }
  }
}

void HandLayer::Release() {
  if (!press_) return;
  const Touch press = *press_;
  // Cleared before the delegate is called, with a copy kept, so whatever the delegate calls back
  // finds no touch in progress.
  press_.reset();
  const double held = tweens_.Loop().UnscaledNow() - press.time;
  const auto end = views::EndOfPress(held, press.mode == Touch::Mode::Drag, press.bone->eligible,
                                     press.selected);
  // Comes before the delegate's turn: if it answers a tap with HoldForChoice, the outline set
  // there must survive.
  press.bone->SetSelected(false);
  // Move already reported the release when the scroll began.
  if (press.mode == Touch::Mode::Scroll) return;
  // The delegate gets the place where the bone stands, lift included, not the finger's.
  const QPointF at = press.bone->scenePos();
  if (end == views::PressEnd::Click && delegate_ != nullptr) {
    delegate_->OnBoneTapped(press.bone->Id());
  } else if (end == views::PressEnd::Release && delegate_ != nullptr) {
    delegate_->OnBoneReleased(press.bone->Id(),
                              {static_cast<float>(at.x()), static_cast<float>(at.y())});
  }
  // A bone still in the hand (dimmed, or the delegate returned it) slides back.
  if (Bone(press.bone->Id()) == press.bone && press.bone->parentItem() == lifted_) {
    ReturnBoneToHand(press.bone->Id());
  }
}

}  // namespace game::ui
