#pragma once
// What the drop of a hand bone asks the desk: whether a point lies in the drop area and how far
// it is from a desk bone. Frame loop only.

#include <optional>

#include "table/views/table_point.h"

namespace game::views {

class IDeskDropArea {
 public:
  virtual ~IDeskDropArea() = default;
  // Half-open: the left and top edges belong to the area, the right and bottom ones do not.
  virtual bool IsInsideTableArea(TablePoint where) const = 0;
  // Squared distance, in the desk's own units, to the desk bone's centre; nothing when the
  // desk shows no such bone.
  virtual std::optional<float> SquaredDistanceToBone(TablePoint where, int bone_id) const = 0;
};

}  // namespace game::views
