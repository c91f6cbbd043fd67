#pragma once
// What a released hand bone means: a move onto the nearest legal desk parent, or a return to
// its slot. The decision is a pure function; the resolver applies it. Frame loop only.

#include <functional>
#include <optional>
#include <vector>

#include "table/model/active_turn.h"
#include "table/model/bones.h"
#include "table/views/desk_drop_area.h"
#include "table/views/hand_view.h"

namespace game {

struct ReleaseDecision {
  enum class Kind { SelectParent, ReturnToHand };
  Kind kind = Kind::ReturnToHand;
  int parent_id = -1;  // SelectParent only; -1 opens the empty desk
  friend bool operator==(const ReleaseDecision&, const ReleaseDecision&) = default;
};

// `distance_to(parent)`: squared distance from the release point to that desk bone, nothing
// when the desk shows none. Among the legal moves of the released bone the nearest parent wins
// (the empty desk at distance 0), ties to the first listed. Outside the table area, or without
// a legal move for the bone, it goes back. A legal parent the desk does not show is skipped; if
// no parent is left the bone goes back too, rather than staying where it was dropped.
ReleaseDecision ResolveRelease(int bone_id, bool inside_table_area, const std::vector<Move>& moves,
                               const std::function<std::optional<float>(int)>& distance_to);

class ReleasedBonePlacementResolver {
 public:
  // `select_desk_parent` fires BoneOnDeskSelectedSignal with the parent id.
  ReleasedBonePlacementResolver(const views::IDeskDropArea& desk, views::ILocalHandView& hand,
                                IActiveTurn& turn, std::function<void(int)> select_desk_parent);

  void Resolve(BoneOnHand bone, views::TablePoint where);
  void ReturnSelectedBoneToHand(int bone_id) { hand_.ReturnBoneToHand(bone_id); }
  void HoldSelectedBone(int bone_id) { hand_.HoldForChoice(bone_id); }

 private:
  const views::IDeskDropArea& desk_;
  views::ILocalHandView& hand_;
  IActiveTurn& turn_;
  std::function<void(int)> select_desk_parent_;
};

}  // namespace game
