#pragma once
// The boneyard: the take area that slides in from the right edge (two columns of seven slots on
// a tray, with the count of bones left above them), and the draw pile. A tap on a filled slot
// goes to the delegate. Pictures come from the table's pool and leave through its transit.
// Main thread (the frame loop's).

#include <QPointF>
#include <QRectF>
#include <array>
#include <vector>

#include "engine/tween/tween_manager.h"
#include "table/ui/table_motion.h"
#include "table/views/boneyard_view.h"

class QGraphicsItem;
class QGraphicsPathItem;
class QGraphicsSimpleTextItem;

namespace game::ui {

class BoneItem;
class BonePool;
class BoneTransit;

class BoneyardLayer final : public views::IBoneyardView {
 public:
  BoneyardLayer(engine::TweenManager& tweens, const TableTiming& timing, BonePool& pool,
                BoneTransit& transit, QGraphicsItem* layer);

  void Place(const TableFrame& frame);
  bool Open() const { return open_; }
  // Whether a tap at `at` (table coordinates) chose a filled slot; the delegate has heard it.
  bool Tap(QPointF at);
  // The centre of a slot's touch area, and whether the slot holds a bone.
  QPointF SlotPoint(int slot) const { return SlotTarget(slot).center(); }
  bool SlotFilled(int slot) const;
  int Count() const;

  // IBoneyardView
  void SetDelegate(views::IBoneyardViewDelegate* delegate) override { delegate_ = delegate; }
  void SetOpen(bool open) override;
  void Restock(const std::vector<int>& filled) override;
  void FillDrawArea(int count) override;
  void PrepareBoneForDrawing() override;
  void PrepareBoneForTaking(int slot) override;
  void ClearAllBones() override;
  void SetSidePartVisible(bool visible) override;

 private:
  void PlaceBones(bool animate);
  // The open boneyard's centre, clear of every seat's pile and panel.
  QPointF Centre() const;
  // A slot's touch area: the whole grid cell, wider than its bone.
  QRectF SlotTarget(int slot) const;
  void UpdateCount();

  engine::TweenManager& tweens_;
  const TableTiming& timing_;
  BonePool& pool_;
  BoneTransit& transit_;
  QGraphicsItem* layer_;
  // The take area's tray (the side part) and the count of bones left in it.
  QGraphicsPathItem* tray_;
  QGraphicsSimpleTextItem* count_;
  TableFrame frame_;
  std::array<BoneItem*, views::kBoneyardSlots> slots_{};
  std::vector<BoneItem*> draw_pile_;
  views::IBoneyardViewDelegate* delegate_ = nullptr;
  bool open_ = false;
  bool side_part_ = true;
};

}  // namespace game::ui
