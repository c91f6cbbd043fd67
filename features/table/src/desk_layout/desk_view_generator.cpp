/*
 * Lays a new bone against its parent on the desk grid and keeps the picture within the playable
 * area. An attempt first goes straight on, then turns left, then right, rolling the model back
 * after each failure. If that fails, the area is enlarged once, and after that the whole chain is
 * laid again from a chosen start in ever larger areas. model_ and backup_ are shared by the
 * private steps, so the public entry has to set model_ before they run.
 */
#include "table/desk_layout/desk_view_generator.h"

#include <deque>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "table/model/bones.h"
#include "table/model/game_extensions.h"

namespace game {
namespace {

// The new bone shows the parent's touching value on its touching half; a double never flips.
bool GetFlippingOfNewBone(const BoneViewModel& new_bone, const BoneViewModel& parent_bone) {
  if (new_bone.IsDouble()) return false;
  const int parent_value = GetValueOfSide(parent_bone, new_bone.center);
  const int new_value = GetValueOfSide(new_bone, parent_bone.center);
  // Example: the parent shows 5 and an unflipped bone with Value1 2 and Value2 5 lies to its
  // right. Its left half shows 2, so the flip is toggled and 5 touches 5.
  return new_value == parent_value ? new_bone.is_flipped : !new_bone.is_flipped;
}

void PositionSecondBone(BoneViewModel& new_bone, const BoneViewModel& parent_bone) {
  GridVector direction{1, 0};
  if (!parent_bone.IsDouble()) {
    const int left_value = GetValueOfSide(parent_bone, parent_bone.center + GridVector{-1, 0});
    // The second bone goes left only if it matches the parent's left value; otherwise, and for a
    // double parent, it goes right.
    if (HasValue(new_bone, left_value)) direction = {-1, 0};
  }
  new_bone.center = parent_bone.center + (parent_bone.HalfSize() + new_bone.HalfSize()) * direction;
  new_bone.is_flipped = GetFlippingOfNewBone(new_bone, parent_bone);
}

const BoneViewModel* FirstDouble(const DeskViewModel& model) {
  for (const auto& bone : model.Bones()) {
    if (bone.IsDouble()) return &bone;
  }
  return nullptr;
}

// Needs at least one bone, as front() is read unchecked; on a tie the earlier bone wins.
const BoneViewModel& ClosestToCenter(const DeskViewModel& model) {
  const auto& bones = model.Bones();
  const BoneViewModel* best = &bones.front();
  auto distance = [](const BoneViewModel& b) {
    return b.center.x * b.center.x + b.center.y * b.center.y;
  };
  for (const auto& bone : bones) {
    if (distance(bone) < distance(*best)) best = &bone;
  }
  return *best;
}

// Walks parent links in both directions, so the start may be any bone of the chain. A bone enters
// the queue through a neighbour already in the order, which lets Rebuild find something laid to
// attach it to. The discovered set stops the walk from going back along a link.
std::vector<BoneViewModel> BreadthFirstFrom(const BoneViewModel& start,
                                            const DeskViewModel& model) {
  std::vector<BoneViewModel> order;
  std::deque<BoneViewModel> queue{start};
  std::set<int> discovered{start.id};
  while (!queue.empty()) {
    // Copied, because pop_front destroys the element that front() refers to.
    const BoneViewModel bone = queue.front();
    queue.pop_front();
    order.push_back(bone);
    for (const auto& child : model.GetChildren(bone)) {
      if (discovered.insert(child.id).second) queue.push_back(child);
    }
    const BoneViewModel parent = model.GetParent(bone);
    if (!parent.IsDummy() && discovered.insert(parent.id).second) queue.push_back(parent);
  }
  return order;
}

}  // namespace

DeskViewGenerator::DeskViewGenerator(Factory factory,
                                     std::shared_ptr<const core::DeskSettings> settings)
    : factory_(std::move(factory)), settings_(std::move(settings)) {}

std::shared_ptr<DeskViewModel> DeskViewGenerator::Generate(
    std::shared_ptr<DeskViewModel> view_model, int id, int parent_id) {
  if (parent_id != BoneOnDesk::EmptyParentID && (parent_id < 0 || parent_id > 255)) {
    throw std::out_of_range("parent id " + std::to_string(parent_id) + " is not a bone id");
  }
  const BoneViewModel parent = parent_id == BoneOnDesk::EmptyParentID
                                   ? BoneViewModel::Dummy()
                                   : view_model->GetBone(parent_id);
  // Only an earlier fallback can leave a parent out of the picture: the bone stays out too,
  // as laying it against nothing would cut the chain in two.
  if (parent_id != BoneOnDesk::EmptyParentID && parent.IsDummy()) return view_model;
  BoneViewModel bone;
  bone.id = static_cast<std::uint8_t>(id);
  GetValuesOfId(id);  // an id outside 0..27 is a fault of the caller
  return Generate(std::move(view_model), parent, bone);
}

// On failure the result is pre_move, a separate model holding the state before the call, while the
// model passed in has been changed. Callers must go on with the returned pointer.
std::shared_ptr<DeskViewModel> DeskViewGenerator::Generate(
    std::shared_ptr<DeskViewModel> view_model, BoneViewModel parent_bone, BoneViewModel new_bone) {
  model_ = view_model;
  auto pre_move = factory_();
  view_model->CopyInto(*pre_move);
  new_bone.parent_id = parent_bone.id;
  if (TryAddingBone(parent_bone, new_bone)) return view_model;
  const GridRect& area = model_->PlayableArea();
  model_->SetPlayableArea(area.width + 6, area.height + 6);
  if (TryAddingBone(parent_bone, new_bone)) return view_model;
  // Not a placement: the bone is appended so that Rebuild's snapshot includes it and its parent
  // link.
  model_->AddBone(new_bone, parent_bone.id);
  if (Rebuild()) return view_model;
  return pre_move;
}

// On false the model is as it was on entry. Centring happens only on success, so parent_bone's
// coordinates stay valid for the next attempt by Generate.
bool DeskViewGenerator::TryAddingBone(const BoneViewModel& parent_bone, BoneViewModel new_bone) {
  SaveBackup();
  const std::size_t count = model_->Bones().size();
  if (count == 0) {
    PlaceFirstBone(new_bone);
  } else if (count == 1) {
    PlaceSecondBone(parent_bone, new_bone);
  } else {
    const auto neighbours = model_->GetIntersectionsOnDistance(parent_bone, 1);
    if (neighbours.empty()) return false;  // a chain built by these rules always touches
    // Pointing from the neighbour to the parent gives the way the branch was already heading.
    const GridVector dir = GetDirectionTo(neighbours.front(), parent_bone);
    ExtendBranch(dir, parent_bone, new_bone);
    if (!ValidateLastBone()) {
      Rollback();
      PlaceWithRotation(dir, parent_bone, new_bone, true);
      if (!ValidateLastBone()) {
        Rollback();
        PlaceWithRotation(dir, parent_bone, new_bone, false);
        if (!ValidateLastBone()) {
          Rollback();
          return false;
        }
      }
    }
  }
  model_->AlignToCenter();
  return true;
}

void DeskViewGenerator::PlaceFirstBone(BoneViewModel new_bone) {
  new_bone.is_placed_vertically = new_bone.IsDouble();
  new_bone.is_flipped = false;
  new_bone.center = {0, 0};
  model_->AddBone(new_bone, BoneViewModel::kNoBone);
}

void DeskViewGenerator::PlaceSecondBone(const BoneViewModel& parent_bone, BoneViewModel new_bone) {
  new_bone.is_placed_vertically = new_bone.IsDouble();
  PositionSecondBone(new_bone, parent_bone);
  model_->AddBone(new_bone, parent_bone.id);
}

void DeskViewGenerator::ExtendBranch(GridVector direction, const BoneViewModel& parent_bone,
                                     BoneViewModel new_bone) {
  // A double lies across the direction of the branch, any other bone along it.
  new_bone.is_placed_vertically = new_bone.IsDouble() ? direction.y == 0 : direction.x == 0;
  new_bone.center = parent_bone.center + (parent_bone.HalfSize() + new_bone.HalfSize()) * direction;
  // Must come last, since the flip is worked out from the new bone's centre and orientation.
  new_bone.is_flipped = GetFlippingOfNewBone(new_bone, parent_bone);
  model_->AddBone(new_bone, parent_bone.id);
}

void DeskViewGenerator::PlaceWithRotation(GridVector old_direction,
                                          const BoneViewModel& parent_bone, BoneViewModel new_bone,
                                          bool left_turn) {
  // For an old direction of (1, 0), left gives (0, 1), upwards, and right gives (0, -1),
  // downwards.
  const GridVector direction = left_turn ? GridVector{-old_direction.y, old_direction.x}
                                         : GridVector{old_direction.y, -old_direction.x};
  const bool parent_double = parent_bone.IsDouble();
  if (parent_double != new_bone.IsDouble()) {
    new_bone.is_placed_vertically = parent_bone.is_placed_vertically;
  } else {
    new_bone.is_placed_vertically = !parent_bone.is_placed_vertically;
  }
  // A parent that is no double is left from its outer half, one cell off its centre. That offset
  // also makes GetValueOfSide pick the outer value: with an old direction of (1, 0) the x
  // difference is 1, so the right half is read.
  const GridVector base = parent_double ? parent_bone.center : parent_bone.center + old_direction;
  new_bone.center = base + (parent_bone.HalfSize() + new_bone.HalfSize()) * direction;
  new_bone.is_flipped = GetFlippingOfNewBone(new_bone, parent_bone);
  model_->AddBone(new_bone, parent_bone.id);
}

// Judges the bone added last, so it must run straight after AddBone. The bounding box is compared
// by size alone, as centring comes later. Exactly one bone may be within distance 1, and the cell
// ahead must be free for the chain to go on.
bool DeskViewGenerator::ValidateLastBone() const {
  const BoneViewModel& last = model_->Bones().back();
  const GridRect& box = model_->BonesBoundingBox();
  const GridRect& area = model_->PlayableArea();
  if (box.width > area.width || box.height > area.height) return false;
  if (model_->GetIntersectionsOnDistance(last, 1).size() != 1) return false;
  return model_->HasFreeSpaceInFront(model_->GetParent(last), last);
}

void DeskViewGenerator::SaveBackup() {
  if (!backup_) backup_ = factory_();
  model_->CopyInto(*backup_);
}

void DeskViewGenerator::Rollback() {
  // The backup is copied and not used up, so one SaveBackup serves all three attempts.
  backup_->CopyInto(*model_);
}

bool DeskViewGenerator::Rebuild() {
  auto snapshot = factory_();
  model_->CopyInto(*snapshot);
  const BoneViewModel* first_double = FirstDouble(*snapshot);
  // Copied from the snapshot, which stays unchanged while model_ is emptied and refilled.
  const BoneViewModel start = first_double ? *first_double : ClosestToCenter(*snapshot);
  const std::vector<BoneViewModel> order = BreadthFirstFrom(start, *snapshot);
  // Read before Reset, which puts the default area back.
  int width = model_->PlayableArea().width;
  int height = model_->PlayableArea().height;
  model_->Reset();
  model_->SetPlayableArea(width, height);
  for (int pass = 0; pass < kMaxRebuildPasses; ++pass) {
    bool laid_all = true;
    for (const BoneViewModel& bone : order) {
      // Fetched afresh for each bone, because centring after every success shifts all the centres.
      BoneViewModel parent =
          model_->Bones().empty() ? BoneViewModel::Dummy() : model_->GetBone(bone.parent_id);
      if (parent.IsDummy() && !model_->Bones().empty()) {
        // Its recorded parent comes later in the walk: lay it against a child laid already.
        for (const auto& child : snapshot->GetChildren(bone)) {
          if (model_->HasBone(child.id)) parent = model_->GetBone(child.id);
        }
      }
      // The bone is recorded under the parent it is laid against, so a link can end up reversed in
      // the model; order keeps the old links for the next pass.
      if (!TryAddingBone(parent, bone)) {
        laid_all = false;
        break;
      }
    }
    if (laid_all) return true;
    model_->Reset();
    width += 4;
    height += 4;
    model_->SetPlayableArea(width, height);
    // A larger area means a smaller scale, so this ends the growth; the model is left empty.
    if (model_->Scale() < settings_->min_allowed_scale) return false;
  }
  // A minimum scale at or below zero (refused when the settings load) would never stop.
  return false;
}

}  // namespace game
