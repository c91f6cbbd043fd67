#pragma once
// Lays out each bone the server places: the chain runs straight while there is room, turns a
// right angle (left first, then right) where it would leave the area or touch other bones,
// lets the area grow once by 6 cells each way, and when nothing fits lays the whole chain out
// again from a central bone on ever larger areas until the scale would fall below the minimum.
// Then the new bone is left out and the previous picture stays. Deterministic: the same moves
// give the same layout. Frame loop only; one caller at a time.

#include <functional>
#include <memory>

#include "table/desk_layout/desk_view_model.h"

namespace game {

class DeskViewGenerator {
 public:
  using Factory = std::function<std::shared_ptr<DeskViewModel>()>;
  // A rebuild gives up after this many passes even when the scale never falls below the
  // minimum (a minimum at or below zero); 36 x 20 cells reach half scale in four.
  static constexpr int kMaxRebuildPasses = 32;

  DeskViewGenerator(Factory factory, std::shared_ptr<const core::DeskSettings> settings);

  // `parent_id` is the desk model's parent (BoneOnDesk::EmptyParentID, -1, for the first bone).
  // Returns the model to show from now on: `view_model` changed in place, or a copy of it as
  // it was before the call when the bone could not be laid; keep the returned one. A parent
  // that is not in the picture (left out by an earlier fallback) leaves the bone out too.
  std::shared_ptr<DeskViewModel> Generate(std::shared_ptr<DeskViewModel> view_model, int id,
                                          int parent_id);
  std::shared_ptr<DeskViewModel> Generate(std::shared_ptr<DeskViewModel> view_model,
                                          BoneViewModel parent_bone, BoneViewModel new_bone);

 private:
  bool TryAddingBone(const BoneViewModel& parent_bone, BoneViewModel new_bone);
  void PlaceFirstBone(BoneViewModel new_bone);
  void PlaceSecondBone(const BoneViewModel& parent_bone, BoneViewModel new_bone);
  void ExtendBranch(GridVector direction, const BoneViewModel& parent_bone, BoneViewModel new_bone);
  void PlaceWithRotation(GridVector old_direction, const BoneViewModel& parent_bone,
                         BoneViewModel new_bone, bool left_turn);
  bool ValidateLastBone() const;
  void SaveBackup();
  void Rollback();
  bool Rebuild();

  Factory factory_;
  std::shared_ptr<const core::DeskSettings> settings_;
  std::shared_ptr<DeskViewModel> model_;
  std::shared_ptr<DeskViewModel> backup_;
};

}  // namespace game
