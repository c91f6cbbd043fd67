/*
 * Shows an opponent's bones face away, in a row or column centred on one point, with a badge
 * giving their number. Bones come in from the transit and leave through it. After each change to
 * the list or the place, Arrange computes the positions anew from index and count, so no slot is
 * stored.
 */
#include "table/ui/opponent_pile.h"

#include "table/ui/bone_item.h"
#include "table/ui/overlay_items.h"

namespace game::ui {

OpponentPile::OpponentPile(BoneTransit& transit, engine::TweenManager& tweens, QGraphicsItem* layer)
    : transit_(transit), tweens_(tweens), layer_(layer) {
  count_ = std::make_unique<BadgeItem>("0", QColor(0x1d, 0x1b, 0x22), Qt::white, 16, layer_);
  count_->setZValue(5);
}

OpponentPile::~OpponentPile() = default;

void OpponentPile::SetPlace(QPointF at, double cell, bool vertical) {
  at_ = at;
  cell_ = cell;
  vertical_ = vertical;
  Arrange(false);
}

// Id 0 is given to each bone here, so the pile's bones cannot be told apart by id. The delay holds
// back the whole rearrangement, not just the new bone.
void OpponentPile::AddBone(float delay) {
  BoneItem* bone = transit_.TakeOrSpawn();
  bone->setParentItem(layer_);
  bone->SetId(0);
  bone->SetFaceAway(true);
  bone->SetDimmed(false);
  bone->SetCellSize(cell_);
  bone->draggable = false;
  bone->eligible = false;
  bones_.push_back(bone);
  Arrange(true, delay);
}

// Takes the front bone, turns it face up for its flight and closes the gap; an empty pile gives
// nothing.
void OpponentPile::PrepareForTransition() {
  if (bones_.empty()) return;
  BoneItem* bone = bones_.front();
  bones_.erase(bones_.begin());
  bone->SetFaceAway(false);
  transit_.Put(bone);
  Arrange(true);
}

void OpponentPile::Clear() {
  for (BoneItem* bone : bones_) {
    transit_.Put(bone);
    // Cleared after each Put, so the pile's bones do not gather in the transit.
    transit_.Clear();
  }
  bones_.clear();
  Arrange(false);
}

void OpponentPile::SetVisible(bool visible) {
  visible_ = visible;
  for (BoneItem* b : bones_) b->setVisible(visible);
  count_->setVisible(visible && !bones_.empty());
}

// An empty pile gives a null rectangle, which also serves as the neutral start for the union.
QRectF OpponentPile::Bounds() const {
  QRectF bounds;
  for (const BoneItem* bone : bones_) bounds |= bone->sceneBoundingRect();
  return bounds;
}

// Offsets are symmetric about the centre: with a cell of 10 the step is 9, so three bones stand at
// -9, 0 and 9. Later bones lie above earlier ones.
void OpponentPile::Arrange(bool animate, float delay) {
  const double step = cell_ * 0.9;
  const double n = static_cast<double>(bones_.size());
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    const double offset = (static_cast<double>(i) - (n - 1) / 2) * step;
    const QPointF to = vertical_ ? at_ + QPointF(0, offset) : at_ + QPointF(offset, 0);
    BoneItem* bone = bones_[i];
    bone->setZValue(static_cast<double>(i));
    const double rotation = vertical_ ? 90 : 0;
    if (!animate) {
      bone->setPos(to);
      bone->setRotation(rotation);
      continue;
    }
    // A bone has one tween under its own id; the new one starts from the present position and
    // rotation, so quick changes in a row do not make it jump.
    tweens_.Kill(engine::TweenId::ForObject(bone));
    const QPointF from = bone->pos();
    const double r0 = bone->rotation();
    tweens_
        .To([bone] { return 0.0; },
            [bone, from, to, r0, rotation](double t) {
              bone->setPos(from + (to - from) * t);
              bone->setRotation(r0 + (rotation - r0) * t);
            },
            1.0, engine::Seconds(0.3))
        .SetDelay(engine::Seconds(delay))
        .SetId(engine::TweenId::ForObject(bone));
  }
  // Refreshed here because each change of the list ends in this method. The badge disappears with
  // the last bone, even in a visible pile.
  count_->SetText(QString::number(bones_.size()));
  count_->setPos(vertical_ ? at_ + QPointF(cell_ * 3.2, 0) : at_ + QPointF(0, cell_ * 3.2));
  count_->setZValue(50);
  count_->setVisible(visible_ && !bones_.empty());
}

}  // namespace game::ui
