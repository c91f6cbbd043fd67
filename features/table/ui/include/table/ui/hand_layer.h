#pragma once
// The local hand along the bottom of the table, and the touch on it: a tap, a lift onto the
// desk (the bone follows the finger, rising as it moves up), a reorder by dragging sideways in
// the hand's strip, a swipe that scrolls a hand wider than the table. One finger at a time.
// Playable bones stand a little higher than the others. Main thread (the frame loop's).

#include <QPointF>
#include <optional>
#include <vector>

#include "engine/tween/tween_manager.h"
#include "table/ui/table_motion.h"
#include "table/views/hand_view.h"

class QGraphicsItem;

namespace game::ui {

class BoneItem;
class BonePool;
class BoneTransit;

class HandLayer final : public views::ILocalHandView {
 public:
  HandLayer(engine::TweenManager& tweens, const TableTiming& timing, BonePool& pool,
            BoneTransit& transit, QGraphicsItem* layer, QGraphicsItem* lifted);

  void Place(const TableFrame& frame);
  double CellSize() const;
  BoneItem* Bone(int bone_id) const;
  QPointF Slot(int index) const;

  // The touch, in table coordinates. Press returns whether it took the press (a bone was hit).
  bool Pressing() const { return press_.has_value(); }
  // A bone held for the choice of its end; the next tap ends the choice either way.
  bool Holding() const { return held_ != nullptr; }
  void ChooseEnd(QPointF parent);
  void CancelChoice();
  bool Press(QPointF at);
  void Move(QPointF at);
  void Release();

  // ILocalHandView
  void SetDelegate(views::ILocalHandViewDelegate* delegate) override { delegate_ = delegate; }
  void AddBone(int bone_id) override;
  float FlyInBone(int bone_id, float delay) override;
  void PrepareForTransition(int bone_id) override;
  void ReturnBoneToHand(int bone_id) override;
  void EnableBone(int bone_id) override;
  void DisableBones() override;
  void Clear() override;
  void HoldForChoice(int bone_id) override;

 private:
  // Lets the held bone go at `where` (table coordinates).
  void LetGoOfHeld(QPointF where);
  void DropHold();
  void PlaceBones(bool animate);
  int IndexAt(QPointF at) const;

  engine::TweenManager& tweens_;
  const TableTiming& timing_;
  BonePool& pool_;
  BoneTransit& transit_;
  QGraphicsItem* layer_;
  QGraphicsItem* lifted_;
  TableFrame frame_;
  double scroll_ = 0;
  std::vector<BoneItem*> bones_;
  BoneItem* held_ = nullptr;
  views::ILocalHandViewDelegate* delegate_ = nullptr;
  // The press in progress.
  struct Touch {
    BoneItem* bone = nullptr;
    QPointF start;
    QPointF bone_start;
    double time = 0;
    bool selected = false;
    enum class Mode { Pending, Drag, Scroll } mode = Mode::Pending;
    double scroll_start = 0;
  };
  std::optional<Touch> press_;
};

}  // namespace game::ui
