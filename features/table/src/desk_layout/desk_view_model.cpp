/*
 * Holds the laid bones in the order they were added, with their bounding box, the playable area
 * and the scale. Adding or centring bones refreshes the box, which the generator compares with the
 * area. Queries return copies, so later changes to the model do not reach bones already handed
 * out.
 */
#include "table/desk_layout/desk_view_model.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace game {

DeskViewModel::DeskViewModel(std::shared_ptr<const core::DeskSettings> settings)
    : settings_(std::move(settings)) {
  ResetGrid();
}

void DeskViewModel::AddBone(BoneViewModel bone, std::uint8_t parent_id) {
  bone.parent_id = parent_id;
  bones_.push_back(bone);
  UpdateBoundingBox();
}

// An unknown id gives a dummy instead of an error, so callers test IsDummy().
BoneViewModel DeskViewModel::GetBone(int bone_id) const {
  if (bone_id == BoneViewModel::kNoBone) return BoneViewModel::Dummy();
  for (const auto& bone : bones_) {
    if (bone.id == bone_id) return bone;
  }
  return BoneViewModel::Dummy();
}

std::vector<BoneViewModel> DeskViewModel::GetChildren(const BoneViewModel& bone) const {
  std::vector<BoneViewModel> children;
  for (const auto& b : bones_) {
    if (b.parent_id == bone.id) children.push_back(b);
  }
  return children;
}

bool DeskViewModel::HasBone(int bone_id) const {
  return std::any_of(bones_.begin(), bones_.end(),
                     [bone_id](const BoneViewModel& b) { return b.id == bone_id; });
}

std::vector<BoneViewModel> DeskViewModel::GetIntersectionsOnDistance(const BoneViewModel& bone,
                                                                     unsigned distance) const {
  const int d = static_cast<int>(distance);
  const GridRect rect = bone.Rect();
  std::vector<BoneViewModel> hits;
  for (const auto& other : bones_) {
    if (other.id == bone.id) continue;
    const GridVector min = other.Min();
    const GridVector max = other.Max();
    // Growing by d on both sides adds 2 * d to the size: with d = 1, a span from 0 to 2 becomes
    // one from -1 to 3.
    const GridRect grown{min.x - d, min.y - d, max.x - min.x + 2 * d, max.y - min.y + 2 * d};
    if (grown.Overlaps(rect)) hits.push_back(other);
  }
  return hits;
}

bool DeskViewModel::HasFreeSpaceInFront(const BoneViewModel& parent,
                                        const BoneViewModel& child) const {
  const GridVector dir = GetDirectionTo(parent, child);
  // Starts at the child's centre and steps half its size plus one cell, away from the parent.
  const GridVector corner = child.center + dir * (child.HalfSize() + GridVector{1, 1});
  const GridRect probe{corner.x, corner.y, 1, 1};
  return std::none_of(bones_.begin(), bones_.end(),
                      [&probe](const BoneViewModel& b) { return b.Rect().Overlaps(probe); });
}

void DeskViewModel::UpdateBoundingBox() {
  // An empty model keeps its old box here, which is why Reset clears the box itself.
  if (bones_.empty()) return;
  GridVector min = bones_.front().Min();
  GridVector max = bones_.front().Max();
  for (const auto& bone : bones_) {
    min = {std::min(min.x, bone.Min().x), std::min(min.y, bone.Min().y)};
    max = {std::max(max.x, bone.Max().x), std::max(max.y, bone.Max().y)};
  }
  bones_bounding_box_ = {min.x, min.y, max.x - min.x, max.y - min.y};
}

void DeskViewModel::AlignToCenter() {
  const GridRect& box = bones_bounding_box_;
  // Single precision, rounded towards negative infinity, so an odd width moves consistently.
  const GridVector c{
      static_cast<int>(std::floor(static_cast<float>(box.x_min) + box.width * 0.5f)),
      static_cast<int>(std::floor(static_cast<float>(box.y_min) + box.height * 0.5f))};
  for (auto& bone : bones_) bone.center = bone.center - c;
  UpdateBoundingBox();
}

void DeskViewModel::SetPlayableArea(int width, int height) {
  const auto& ref = settings_->reference_grid_size;
  const float a = static_cast<float>(ref.x) / static_cast<float>(width);
  const float b = static_cast<float>(ref.y) / static_cast<float>(height);
  // The smaller ratio wins, and the area is then widened to the reference proportions. With a 30
  // by 20 reference, a request for 10 by 10 gives ratios 3 and 2, so the scale is 2 and the area
  // 15 by 10.
  scale_ = a < b ? a : b;
  const float w = static_cast<float>(ref.x) / scale_;
  const float h = static_cast<float>(ref.y) / scale_;
  playable_area_ = {0, 0, static_cast<int>(std::floor(w)), static_cast<int>(std::floor(h))};
}

void DeskViewModel::ResetGrid() {
  SetPlayableArea(settings_->default_grid_size.x, settings_->default_grid_size.y);
}

void DeskViewModel::Reset() {
  bones_.clear();
  ResetGrid();
  bones_bounding_box_ = {};
}

// Replaces all the layout state of the target but not its settings, which makes it fit for both
// backup and restore.
void DeskViewModel::CopyInto(DeskViewModel& target) const {
  target.bones_ = bones_;
  target.playable_area_ = playable_area_;
  target.scale_ = scale_;
  target.bones_bounding_box_ = bones_bounding_box_;
}

}  // namespace game
