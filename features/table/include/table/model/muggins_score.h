#pragma once
// The client's only scoring: in the "muggins" mode a turn scores when the open ends of the
// chain add up to a multiple of five. These previews are for display; the server's scores are
// the real ones. Frame loop only.

#include <vector>

#include "table/model/active_turn.h"
#include "table/model/bones.h"

namespace game {

// The sum of the chain's open ends after `bone` joins `parent` (only parent.ID() is read; -1
// opens an empty desk), from the turn's branch scores. With `components` the open ends after
// the move are appended to it, in branch order, and their scores add up to the result: the
// branch the bone extends is replaced by the bone's outer end, every other end is kept.
// Throws BoneIdOutOfRange for an id outside 0..27, NoCommonValue when the bone cannot join
// the parent at an unlisted side.
int GetMugginsScoreForMove(IActiveTurn& turn, BoneOnHand bone, BoneOnDesk parent,
                           std::vector<BranchMugginsScore>* components);
int GetMugginsScoreForMove(const std::vector<BranchMugginsScore>& branches, BoneOnHand bone,
                           BoneOnDesk parent, std::vector<BranchMugginsScore>* components);

// A sum that the muggins mode counts: above 0 and divisible by 5.
constexpr bool IsMugginsScore(int sum) {
  return sum > 0 && sum % 5 == 0;
}

}  // namespace game
