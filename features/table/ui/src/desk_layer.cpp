/*
 * Keeps the played bones as children of one rectangle, whose local origin is the middle of the
 * playable area. Place sets the area and the unit, GetDeskSize tells how many cells fit, and Sync
 * turns a finished layout into flights for bones already there and for those taken from the
 * transit. Bone positions are local to the rectangle, so hit tests, the sweep and the marks
 * convert between local and scene points. The desk's scale runs in a tween of its own, apart from
 * the bones.
 */
#include "table/ui/desk_layer.h"

#include <QGraphicsRectItem>
#include <cmath>

#include "table/ui/bone_item.h"
#include "table/views/sweep_plan.h"

namespace game::ui {

DeskLayer::DeskLayer(engine::TweenManager& tweens, const TableTiming& timing, BonePool& pool,
                     BoneTransit& transit, QGraphicsRectItem* playable, QGraphicsItem* overlays,
                     std::function<void()> relayout)
    : tweens_(tweens),
      timing_(timing),
      pool_(pool),
      transit_(transit),
      playable_(playable),
      relayout_(std::move(relayout)),
      marks_(tweens, *this, overlays) {}

DeskLayer::~DeskLayer() = default;

// The rectangle is centred on its own origin and then moved, so cell (0, 0) falls mid-area: 800 x
// 400 runs from (-400, -200). Bones already placed keep their local positions until the next Sync.
void DeskLayer::Place(const QRectF& area, const TableFrame& frame) {
  frame_ = frame;
  marks_.SetUnit(frame.unit);
  playable_->setRect(QRectF(-area.width() / 2, -area.height() / 2, area.width(), area.height()));
  playable_->setPos(area.center());
  marks_.Follow();
}

QRectF DeskLayer::Area() const {
  // As laid out: the desk's scale shrinks the chain on it, not the area it may use.
  return playable_->rect().translated(playable_->pos());
}

double DeskLayer::CellSize() const {
  // A desk bone at scale 1 is 40 x 80 units, near the hand's 48 x 96, so the first bones read
  // at a glance; the layout scales the desk down only as the chain outgrows it.
  return 20 * frame_.unit;
}

double DeskLayer::Scale() const {
  return playable_->scale();
}

// Counts whole cells at scale 1: with a unit of 1, a rectangle of 810 x 405 gives 40 x 20. Place
// has to supply a positive unit first, since the cell size is a divisor here.
views::DeskCell DeskLayer::GetDeskSize() const {
  const QRectF r = playable_->rect();
  const double cell = CellSize();
  return {static_cast<int>(std::floor(r.width() / cell)),
          static_cast<int>(std::floor(r.height() / cell))};
}

// Cell y grows upwards and Qt's downwards: with a unit of 1, cell (2, 3) lies at (40, -60).
QPointF DeskLayer::CellPoint(const views::DeskCell& cell) const {
  return {cell.x * CellSize(), -cell.y * CellSize()};
}

// Only a layout with fewer bones than are shown empties the desk; otherwise known ids keep their
// bone and new ids get one.
void DeskLayer::Sync(const views::DeskLayout& layout) {
  if (layout.bones.size() < bones_.size()) {
    for (BoneItem* bone : bones_) {
      // Stopped before the pool gets it back, or a running tween would go on moving the bone in
      // its next use.
      StopBoneMotion(tweens_, bone);
      pool_.Despawn(bone);
    }
    bones_.clear();
  }
  // Starting from the current scale lets an interrupted change carry on without a jump.
  const double scale = playable_->scale();
  tweens_.Kill("desk-scale");
  tweens_
      .To([scale] { return scale; }, [this](double s) { playable_->setScale(s); },
          static_cast<double>(layout.scale), engine::Seconds(layout.scale_seconds))
      .SetId("desk-scale");
  for (const auto& placed : layout.bones) {
    BoneItem* bone = Bone(placed.id);
    if (bone == nullptr) {
      // The bone the hand released flies from where it is; a rebuilt desk gets fresh ones.
      bone = transit_.TakeOrSpawn();
      StopBoneMotion(tweens_, bone);
      // The scene point is read before the parent changes, because Qt keeps pos() as it is and
      // reads it in the new parent's coordinates.
      const QPointF at = bone->scenePos();
      bone->setParentItem(playable_);
      bone->setPos(playable_->mapFromScene(at));
      // A hand cell of 24 over a desk cell of 20 gives 1.2, which offsets the smaller cell size
      // set below; the tween then brings the scale to 1.
      bone->setScale(bone->CellSize() / CellSize());
      bones_.push_back(bone);
    }
    bone->SetId(placed.id);
    bone->SetFaceAway(false);
    bone->SetDimmed(false);
    bone->SetSelected(false);
    bone->SetShadowed(true);
    bone->SetCellSize(CellSize());
    bone->draggable = false;
    bone->eligible = false;
    const double from_scale = bone->scale();
    if (from_scale != 1.0) {
      tweens_.To([from_scale] { return from_scale; }, [bone](double s) { bone->setScale(s); }, 1.0,
                 engine::Seconds(layout.flight_seconds));
    }
    // Flipping y also reverses the sense of rotation, hence the minus.
    MoveItem(tweens_, bone, CellPoint(placed.center), -placed.angle, layout.flight_seconds, 0,
             "desk");
  }
  // A released bone the layout had no room for.
  transit_.Clear();
}

void DeskLayer::SetExtendedDeskSize(bool extended) {
  extended_ = extended;
  relayout_();
}

// Flies the bones to a point 80 units beyond the right edge, halfway down. They stay in bones_
// afterwards, until a shorter layout reaches Sync.
void DeskLayer::SweepOffBones() {
  const QPointF destination =
      playable_->mapFromScene(QPointF(frame_.width + 80 * frame_.unit, frame_.height / 2));
  std::vector<float> distances;
  for (BoneItem* bone : bones_) {
    const QPointF d = bone->pos() - destination;
    distances.push_back(static_cast<float>(QPointF::dotProduct(d, d)));
  }
  int turn = 0;
  for (const auto& start : views::PlanSweep(distances, timing_.sweep)) {
    BoneItem* bone = bones_[start.index];
    // A later start gets a shorter flight, so the bones arrive together: with a sweep of 0.8, a
    // delay of 0.2 leaves 0.6. The turns cycle through 0, 90 and 180 degrees.
    MoveItem(tweens_, bone, destination, 90.0 * (turn++ % 3), timing_.sweep - start.delay,
             start.delay, "desk");
  }
}

BoneItem* DeskLayer::Bone(int bone_id) const {
  for (BoneItem* bone : bones_) {
    if (bone->Id() == bone_id) return bone;
  }
  return nullptr;
}

// The half is an offset in desk cells, so the bone's own rotation is not applied to it.
QPointF DeskLayer::BoneHalfPoint(const BoneItem* bone, views::DeskCell half) const {
  const QPointF local = bone->pos() + QPointF(half.x * CellSize(), -half.y * CellSize());
  return playable_->mapToScene(local);
}

bool DeskLayer::IsInsideTableArea(views::TablePoint where) const {
  const QRectF area = Area();
  return where.x >= area.left() && where.x < area.right() && where.y >= area.top() &&
         where.y < area.bottom();
}

// Measured in unscaled desk units, from where the bone is now, even in mid-flight: on a desk at
// scale 0.5, 10 scene units count as 20, so the result is 400.
std::optional<float> DeskLayer::SquaredDistanceToBone(views::TablePoint where, int bone_id) const {
  const BoneItem* bone = Bone(bone_id);
  if (bone == nullptr) return std::nullopt;
  const QPointF d = playable_->mapFromScene(QPointF(where.x, where.y)) - bone->pos();
  return static_cast<float>(QPointF::dotProduct(d, d));
}

}  // namespace game::ui
