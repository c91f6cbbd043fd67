/*
 * Shows rings and score badges over the desk's bones and keeps them in place while the bones move.
 * Each mark stores a bone id and an offset in cells, not a pointer, and Follow looks both up on
 * the desk again from a loop callback. The Show methods add marks and place them at once, the Hide
 * methods erase them by kind, and RingAt turns a touch into the id of a ringed bone.
 */
#include "table/ui/desk_overlays.h"

#include <cmath>

#include "table/ui/bone_item.h"
#include "table/ui/desk_layer.h"
#include "table/ui/overlay_items.h"
#include "table/ui/table_motion.h"

namespace game::ui {

// DeskLayer passes itself in while it is still being constructed, so the reference may only be
// stored here, not used.
DeskOverlays::DeskOverlays(engine::TweenManager& tweens, const DeskLayer& desk,
                           QGraphicsItem* layer)
    : desk_(desk), layer_(layer) {
  // Marks follow their bones, which move under tweens: with none shown there is nothing to do.
  tick_ = tweens.Loop().Add(
      [this](const engine::FrameTime&) { Follow(); }, "Desk overlays",
      [this] { return overlays_.empty() ? engine::kNoDeadline : engine::Seconds(0); });
}

// The callbacks capture this, so they are withdrawn before the members go.
DeskOverlays::~DeskOverlays() {
  tick_.Dispose();
}

void DeskOverlays::ShowHighlight(const views::BoneHalfMark& mark) {
  if (desk_.Bone(mark.bone_id) == nullptr) return;
  overlays_.push_back({Overlay::Kind::Highlight, mark.bone_id, mark.half,
                       std::make_unique<RingItem>(desk_.CellSize(), layer_)});
  // Without this the ring would stand at the layer's origin until the next tick.
  Follow();
}

void DeskOverlays::HideHighlights() {
  Hide(Overlay::Kind::Highlight);
}

void DeskOverlays::ShowPreviewScore(const views::EndLabel& label) {
  if (desk_.Bone(label.bone_id) == nullptr) return;
  // One cell beyond the bone's edge along the direction.
  const views::DeskCell half{label.direction.x * (std::abs(label.half_size.x) + 1),
                             label.direction.y * (std::abs(label.half_size.y) + 1)};
  overlays_.push_back(
      {Overlay::Kind::Preview, label.bone_id, half,
       std::make_unique<BadgeItem>(QString::number(label.score), QColor(0x1d, 0x1b, 0x22),
                                   TableGold(), 13 * unit_, layer_)});
  Follow();
}

void DeskOverlays::HidePreviewScores() {
  Hide(Overlay::Kind::Preview);
}

void DeskOverlays::ShowScoreContributions(const std::vector<views::BoneHalfMark>& marks) {
  for (const auto& mark : marks) {
    // A missing bone costs only its own badge; the others are still shown.
    if (desk_.Bone(mark.bone_id) == nullptr) continue;
    overlays_.push_back(
        {Overlay::Kind::Contribution, mark.bone_id, mark.half,
         std::make_unique<BadgeItem>(QStringLiteral("+%1").arg(mark.score), TableGold(),
                                     QColor(0x3a, 0x24, 0x00), 15 * unit_, layer_)});
  }
  Follow();
}

void DeskOverlays::HideScoreContributions() {
  Hide(Overlay::Kind::Contribution);
}

// The entry owns its item, so erasing it deletes the item, and Qt then takes that out of the
// scene.
void DeskOverlays::Hide(Overlay::Kind kind) {
  std::erase_if(overlays_, [kind](const Overlay& o) { return o.kind == kind; });
}

std::optional<int> DeskOverlays::RingAt(QPointF at) const {
  // A ring is a small target: a touch counts within two cells of its centre.
  const double reach = 2.2 * desk_.CellSize() * desk_.Scale();
  std::optional<int> nearest;
  // Starts at the limit, so one comparison checks both the reach and the nearest so far. With a
  // cell of 20 and a scale of 0.5 the reach is 22 scene units; on an exact tie the later mark
  // wins.
  double best = reach * reach;
  for (const auto& overlay : overlays_) {
    if (overlay.kind != Overlay::Kind::Highlight) continue;
    const QPointF d = overlay.item->scenePos() - at;
    const double distance = QPointF::dotProduct(d, d);
    if (distance > best) continue;
    best = distance;
    nearest = overlay.bone_id;
  }
  return nearest;
}

// Scene points go straight into setPos, so the parent layer has to coincide with scene
// coordinates. A mark whose bone has left the desk stays where it was until hidden. Rings shrink
// with the desk, badges keep their size.
void DeskOverlays::Follow() {
  for (const auto& overlay : overlays_) {
    const BoneItem* bone = desk_.Bone(overlay.bone_id);
    if (bone == nullptr) continue;
    overlay.item->setPos(desk_.BoneHalfPoint(bone, overlay.half));
    if (overlay.kind == Overlay::Kind::Highlight) overlay.item->setScale(desk_.Scale());
  }
}

}  // namespace game::ui
