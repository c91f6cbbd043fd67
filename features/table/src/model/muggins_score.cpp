/*
 * Works out the sum of the open ends after a bone is laid, from the branch scores before the move.
 * The branch the bone is laid on gives way to the bone's new end, and the other branches are
 * carried over unchanged. A caller that passes components also gets the parts of the sum appended
 * to it.
 */
#include "table/model/muggins_score.h"

#include <ostream>

#include "table/model/game_extensions.h"

namespace game {

std::ostream& operator<<(std::ostream& out, const BranchMugginsScore& score) {
  return out << "(" << score.BoneSide.BoneId << ", " << score.BoneSide.SideValue << ", "
             << score.Score << ")";
}

int GetMugginsScoreForMove(IActiveTurn& turn, BoneOnHand bone, BoneOnDesk parent,
                           std::vector<BranchMugginsScore>* components) {
  return GetMugginsScoreForMove(turn.BranchMugginsScores(), bone, parent, components);
}

int GetMugginsScoreForMove(const std::vector<BranchMugginsScore>& branches, BoneOnHand bone,
                           BoneOnDesk parent, std::vector<BranchMugginsScore>* components) {
  const BoneValues values = GetValues(bone);
  const bool bone_is_double = values.value1 == values.value2;
  const int bone_sum = values.value1 + values.value2;

  // On an empty desk both values count: 3:4 gives 7 in two parts, 5:5 gives 10 in one.
  if (parent.ID() == BoneOnDesk::EmptyParentID) {
    if (components) {
      if (bone_is_double) {
        components->emplace_back(bone.ID(), values.value1, 2 * values.value1);
      } else {
        components->emplace_back(bone.ID(), values.value1, values.value1);
        components->emplace_back(bone.ID(), values.value2, values.value2);
      }
    }
    return bone_sum;
  }

  int sum = 0;
  bool matched = false;
  for (const BranchMugginsScore& end : branches) {
    if (!matched && end.BoneSide.BoneId == parent.ID()) {
      // A double's branch scores both halves, so a 6:6 with score 12 has the end value 6.
      const int end_value = IsDouble(parent) ? end.Score / 2 : end.Score;
      // The id alone is not enough, since a first bone 3:4 has two branches: laying 4:6 passes
      // over the 3 and replaces the 4.
      if (values.value1 == end_value || values.value2 == end_value) {
        // Laying 3:5 on a 5 leaves 8 - 5 = 3.
        const int new_end = bone_is_double ? bone_sum : bone_sum - end_value;
        sum += new_end;
        matched = true;
        if (components) {
          components->emplace_back(bone.ID(), bone_is_double ? new_end / 2 : new_end, new_end);
        }
        continue;
      }
    }
    sum += end.Score;
    if (components) components->push_back(end);
  }
  if (!matched) {
    const int new_end = bone_sum - GetCommonValue(bone, parent);
    sum += new_end;
    if (components) components->emplace_back(bone.ID(), new_end, new_end);
  }
  return sum;
}

}  // namespace game
