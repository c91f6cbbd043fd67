/*
 * Decides where a bone released over the table goes: ResolveRelease picks the nearest parent among
 * the legal moves, and the resolver selects it or sends the bone back to the hand.
 */
#include "table/presenters/released_bone_resolver.h"

#include <limits>
#include <utility>

namespace game {

ReleaseDecision ResolveRelease(int bone_id, bool inside_table_area, const std::vector<Move>& moves,
                               const std::function<std::optional<float>(int)>& distance_to) {
  if (!inside_table_area) return {};
  float best_distance = std::numeric_limits<float>::max();
  std::optional<int> best_parent;
  for (const Move& move : moves) {
    if (move.BoneID() != bone_id) continue;
    // A move without a parent counts as distance zero, so no parent can beat it; on a tie the
    // earlier move stays.
    std::optional<float> distance = 0.0f;
    if (move.ParentID() != BoneOnDesk::EmptyParentID) distance = distance_to(move.ParentID());
    // A parent without a known distance is passed over, even if this leaves no candidate.
    if (!distance) continue;
    if (!best_parent || *distance < best_distance) {
      best_distance = *distance;
      best_parent = move.ParentID();
    }
  }
  if (!best_parent) return {};
  return {ReleaseDecision::Kind::SelectParent, *best_parent};
}

ReleasedBonePlacementResolver::ReleasedBonePlacementResolver(
    const views::IDeskDropArea& desk, views::ILocalHandView& hand, IActiveTurn& turn,
    std::function<void(int)> select_desk_parent)
    : desk_(desk), hand_(hand), turn_(turn), select_desk_parent_(std::move(select_desk_parent)) {}

void ReleasedBonePlacementResolver::Resolve(BoneOnHand bone, views::TablePoint where) {
  const auto decision =
      ResolveRelease(bone.ID(), desk_.IsInsideTableArea(where), turn_.AvailableMoves().Items(),
                     [&](int parent) { return desk_.SquaredDistanceToBone(where, parent); });
  if (decision.kind == ReleaseDecision::Kind::SelectParent) {
    select_desk_parent_(decision.parent_id);
    return;
  }
  // Clears the selection too, so the returned bone does not stay chosen in the turn.
  turn_.SetSelectedOnHand(BoneOnHand::Dummy());
  hand_.ReturnBoneToHand(bone.ID());
}

}  // namespace game
