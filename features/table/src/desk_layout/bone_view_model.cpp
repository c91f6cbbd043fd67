/*
 * Tells what a laid bone shows and how it lies relative to another, from its id, centre,
 * orientation and flip. The layout code uses both free functions to continue a chain and match
 * touching values; y grows upwards.
 */
#include "table/desk_layout/bone_view_model.h"

#include <algorithm>
#include <sstream>

#include "table/model/game_extensions.h"

namespace game {

int BoneViewModel::Value1() const {
  return GetValuesOfId(id).value1;
}
int BoneViewModel::Value2() const {
  return GetValuesOfId(id).value2;
}

std::string BoneViewModel::ToString() const {
  std::ostringstream out;
  out << "(" << center.x << ", " << center.y << "), ID=" << int{id} << ", Parent=" << int{parent_id}
      << ", Vertical=" << (is_placed_vertically ? "True" : "False")
      << ", Double=" << (!IsDummy() && IsDouble() ? "True" : "False");
  return out.str();
}

GridVector GetDirectionTo(const BoneViewModel& from, const BoneViewModel& to) {
  const BoneViewModel& reference = from.IsDouble() ? to : from;
  const GridVector d = to.center - from.center;
  GridVector axis;
  // An offset across the reference bone wins over one along it: a horizontal reference with d =
  // (1, 3) gives (0, 1).
  if (reference.is_placed_vertically) {
    axis = d.x != 0 ? GridVector{1, 0} : GridVector{0, 1};
  } else {
    axis = d.y != 0 ? GridVector{0, 1} : GridVector{1, 0};
  }
  return {std::clamp(axis.x * d.x, -1, 1), std::clamp(axis.y * d.y, -1, 1)};
}

int GetValueOfSide(const BoneViewModel& bone, GridVector neighbor_center) {
  if (bone.IsDouble()) return bone.Value1();
  bool first_half;  // the half that shows Value1 when unflipped
  if (bone.is_placed_vertically) {
    first_half = neighbor_center.y - bone.center.y >= 1;  // above: the top half
  } else {
    first_half = neighbor_center.x - bone.center.x < 0;  // left: the left half
  }
  // Flipping swaps the halves: a flipped horizontal bone with its neighbour on the left gives true
  // != true, hence Value2.
  return first_half != bone.is_flipped ? bone.Value1() : bone.Value2();
}

}  // namespace game
