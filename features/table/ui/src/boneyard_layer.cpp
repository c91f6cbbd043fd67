/*
 * Runs the boneyard: a two-column grid of face-down bones that slides in from the right, and a
 * separate pile in the middle of the table to draw from. Changes to the bones or the frame end in
 * one placement routine, which computes the positions from the frame and the open flag. A tap goes
 * to the delegate as a slot number and moves nothing itself. A bone that is taken leaves its slot
 * or the pile for the transit, where the next layer picks it up.
 */
#include "table/ui/boneyard_layer.h"

#include <QGraphicsPathItem>
#include <QGraphicsSimpleTextItem>
#include <QPainterPath>
#include <QPen>
#include <algorithm>

#include "kit/ui/look/metrics.h"
#include "table/ui/bone_item.h"

namespace game::ui {

BoneyardLayer::BoneyardLayer(engine::TweenManager& tweens, const TableTiming& timing,
                             BonePool& pool, BoneTransit& transit, QGraphicsItem* layer)
    : tweens_(tweens), timing_(timing), pool_(pool), transit_(transit), layer_(layer) {
  tray_ = new QGraphicsPathItem(layer_);
  // Keeps the tray under the bones, which share its parent and have a Z of 0 when they come from
  // the pool.
  tray_->setZValue(-1);
  tray_->setPen(QPen(QColor(0, 0, 0, 90), 2));
  tray_->setBrush(QColor(8, 28, 20, 150));
  count_ = new QGraphicsSimpleTextItem(layer_);
  count_->setBrush(QColor(0xee, 0xf3, 0xf0));
}

void BoneyardLayer::Place(const TableFrame& frame) {
  frame_ = frame;
  PlaceBones(false);
}

bool BoneyardLayer::Tap(QPointF at) {
  // The touch areas are computed for the open position, so without this check a closed boneyard
  // would still catch taps there.
  if (!open_) return false;
  for (int slot = 0; slot < views::kBoneyardSlots; ++slot) {
    if (slots_[static_cast<std::size_t>(slot)] != nullptr && SlotTarget(slot).contains(at)) {
      if (delegate_ != nullptr) delegate_->OnSlotClicked(slot);
      // A filled slot uses up the tap even when no delegate is set; an empty slot lets it through.
      return true;
    }
  }
  return false;
}

bool BoneyardLayer::SlotFilled(int slot) const {
  return slot >= 0 && slot < views::kBoneyardSlots && slots_[static_cast<std::size_t>(slot)];
}

int BoneyardLayer::Count() const {
  return static_cast<int>(
      std::count_if(slots_.begin(), slots_.end(), [](const BoneItem* b) { return b != nullptr; }));
}

QPointF BoneyardLayer::Centre() const {
  const double u = frame_.unit;
  // Two players: by the right edge, where no seat sits. Four: inside the right seat's pile
  // and panel, which must stay in view (its timer may be running).
  const double x = frame_.players > 2 ? frame_.width - 340 * u : frame_.width - 130 * u;
  return {x, frame_.height * 0.45};
}

QRectF BoneyardLayer::SlotTarget(int slot) const {
  const double u = frame_.unit;
  const QPointF centre = Centre();
  // Even slots are in the left column, odd ones in the right, and slot / 2 gives the row, with row
  // 3 at the centre's height. Slot 5 is on the right (+34) in row 2, so 60 units above the centre.
  // The rows touch, while the columns leave a gap of 2 units.
  const double col = slot % 2 == 0 ? -34 * u : 34 * u;
  const double row = (slot / 2 - 3) * 60 * u;
  return {centre.x() + col - 33 * u, centre.y() + row - 30 * u, 66 * u, 60 * u};
}

void BoneyardLayer::PlaceBones(bool animate) {
  const double u = frame_.unit;
  // A lying slot bone is 48 x 24 units; its touch area is the whole grid cell (66 x 60).
  const double cell = 12 * u;
  // Closed, everything moves right until its centre is 200 units past the edge. For a width of
  // 1280, unit 1 and two players the centre is 1150 and the shift 330, which puts the tray's left
  // edge at 1400.
  const double hidden_shift = open_ ? 0 : frame_.width + 200 * u - Centre().x();
  const float slide = animate ? timing_.boneyard_slide : 0;
  for (int slot = 0; slot < views::kBoneyardSlots; ++slot) {
    BoneItem* bone = slots_[static_cast<std::size_t>(slot)];
    if (bone == nullptr) continue;
    // Two columns of seven, each bone lying in its own cell, gaps between the targets.
    bone->SetCellSize(cell);
    MoveItem(tweens_, bone, SlotTarget(slot).center() + QPointF(hidden_shift, 0), 90, slide, 0,
             "boneyard");
  }
  // The tray behind the slots, with the count above them.
  const QPointF centre = Centre();
  // The slots span 210 units up and down from the centre. The tray starts at -256 and ends at
  // +218, so the 46 units left on top hold the count.
  const QRectF tray(centre.x() - 80 * u, centre.y() - 256 * u, 160 * u, 474 * u);
  QPainterPath path;
  // The path starts at the item's own origin, so that sliding the tray changes just its position.
  path.addRoundedRect(QRectF(0, 0, tray.width(), tray.height()), 22 * u, 22 * u);
  tray_->setPath(path);
  tray_->setPen(QPen(QColor(255, 255, 255, 60), 2 * u));
  tray_->setVisible(side_part_);
  MoveItem(tweens_, tray_, tray.topLeft() + QPointF(hidden_shift, 0), 0, slide, 0, "boneyard");
  count_->setFont(kit::ui::LookFont(kit::ui::TextStyle::Label, u));
  // Font and text must be set before the text is measured, or it would be centred by an old width.
  UpdateCount();
  const QRectF text = count_->boundingRect();
  MoveItem(tweens_, count_,
           QPointF(centre.x() - text.width() / 2, tray.top() + 10 * u) + QPointF(hidden_shift, 0),
           0, slide, 0, "boneyard");
  for (std::size_t i = 0; i < draw_pile_.size(); ++i) {
    draw_pile_[i]->SetCellSize(9 * u);
    // Each bone lies 0.6 pixels right of and above the one before, so the pile looks thick. It
    // ignores the open flag and is placed without a slide.
    MoveItem(tweens_, draw_pile_[i],
             QPointF(frame_.width / 2 + i * 0.6, frame_.height * 0.45 - i * 0.6), 90, 0, 0,
             "boneyard");
  }
}

void BoneyardLayer::UpdateCount() {
  count_->setText(QStringLiteral("\u25a6 %1").arg(Count()));
}

void BoneyardLayer::SetOpen(bool open) {
  open_ = open;
  PlaceBones(true);
}

void BoneyardLayer::Restock(const std::vector<int>& filled) {
  for (BoneItem*& bone : slots_) {
    pool_.Despawn(bone);
    bone = nullptr;
  }
  for (int slot : filled) {
    // Slot numbers outside the grid are skipped, as they index the array directly.
    if (slot < 0 || slot >= views::kBoneyardSlots) continue;
    BoneItem* bone = pool_.Spawn();
    bone->setParentItem(layer_);
    bone->SetFaceAway(true);
    bone->SetDimmed(false);
    bone->draggable = false;
    bone->eligible = true;
    slots_[static_cast<std::size_t>(slot)] = bone;
  }
  PlaceBones(false);
}

void BoneyardLayer::FillDrawArea(int count) {
  for (BoneItem* bone : draw_pile_) pool_.Despawn(bone);
  draw_pile_.clear();
  for (int i = 0; i < count; ++i) {
    BoneItem* bone = pool_.Spawn();
    bone->setParentItem(layer_);
    bone->SetFaceAway(true);
    draw_pile_.push_back(bone);
  }
  PlaceBones(false);
}

void BoneyardLayer::PrepareBoneForDrawing() {
  if (draw_pile_.empty()) return;
  // The last bone is the top of the pile. It is not despawned, so it keeps its place and look for
  // whoever takes it from the transit.
  transit_.Put(draw_pile_.back());
  draw_pile_.pop_back();
}

void BoneyardLayer::PrepareBoneForTaking(int slot) {
  if (slot < 0 || slot >= views::kBoneyardSlots) return;
  // A reference to the slot itself, so that setting it to null below empties the slot; the transit
  // then holds the bone.
  BoneItem*& bone = slots_[static_cast<std::size_t>(slot)];
  if (bone == nullptr) return;
  transit_.Put(bone);
  bone = nullptr;
  UpdateCount();
}

void BoneyardLayer::ClearAllBones() {
  for (BoneItem* bone : draw_pile_) pool_.Despawn(bone);
  draw_pile_.clear();
  for (BoneItem*& bone : slots_) {
    pool_.Despawn(bone);
    bone = nullptr;
  }
  UpdateCount();
}

void BoneyardLayer::SetSidePartVisible(bool visible) {
  // Remembered because each placement sets the tray's visibility again. The bones and the count
  // are not affected.
  side_part_ = visible;
  tray_->setVisible(visible);
}

}  // namespace game::ui
