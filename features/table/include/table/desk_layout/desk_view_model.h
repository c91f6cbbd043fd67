#pragma once
// The picture of the chain on the table: the bones in the order they were laid, the area (in
// cells) the chain must fit and the scale at which the desk view shows it. The order matters:
// it decides which neighbour fixes a run's direction, where a rebuild starts and the order in
// which the view visits the bones. Frame loop only.

#include <memory>
#include <vector>

#include "core/startup/game_settings.h"
#include "table/desk_layout/bone_view_model.h"

namespace game {

class DeskViewModel {
 public:
  // `settings` is shared with the desk presenter, which sets the reference and default grid
  // sizes from the view before it makes the first model.
  explicit DeskViewModel(std::shared_ptr<const core::DeskSettings> settings);

  const GridRect& PlayableArea() const { return playable_area_; }
  const std::vector<BoneViewModel>& Bones() const { return bones_; }
  const GridRect& BonesBoundingBox() const { return bones_bounding_box_; }
  float Scale() const { return scale_; }

  void AddBone(BoneViewModel bone, std::uint8_t parent_id);
  // Dummy for kNoBone or an id that is not laid.
  BoneViewModel GetBone(int bone_id) const;
  BoneViewModel GetParent(const BoneViewModel& bone) const { return GetBone(bone.parent_id); }
  std::vector<BoneViewModel> GetChildren(const BoneViewModel& bone) const;
  bool HasBone(int bone_id) const;
  // Every other bone whose rectangle, grown by `distance` cells each way, overlaps `bone`'s:
  // with 1, the bones touching it along an edge or at a corner.
  std::vector<BoneViewModel> GetIntersectionsOnDistance(const BoneViewModel& bone,
                                                        unsigned distance) const;
  std::vector<BoneViewModel> GetAdjacentOnGrid(const BoneViewModel& bone) const {
    return GetIntersectionsOnDistance(bone, 1);
  }
  // Whether the probe cell in front of `child`'s open end, seen from `parent`, is free.
  bool HasFreeSpaceInFront(const BoneViewModel& parent, const BoneViewModel& child) const;

  void UpdateBoundingBox();
  // Moves every bone so that the bounding box is centred on the origin.
  void AlignToCenter();
  // Keeps the reference aspect ratio: the scale is the smaller of the two ratios (single
  // precision, as the layout must be reproducible) and the area is the reference over it.
  void SetPlayableArea(int width, int height);
  void ResetGrid();
  void Reset();
  void CopyInto(DeskViewModel& target) const;

 private:
  std::shared_ptr<const core::DeskSettings> settings_;
  GridRect playable_area_;
  std::vector<BoneViewModel> bones_;
  GridRect bones_bounding_box_;
  float scale_ = 1.0f;
};

}  // namespace game
