/*
 * Turns bone ids into their pairs of values, finds the value two bones share, and prints bones,
 * moves and sides as text. An id without values is handled in two ways: GetValuesOfId throws,
 * while TryGetCommonValueOfIds returns an empty optional, as it does for bones with nothing in
 * common.
 */
#include "table/model/bones.h"

#include <string>

#include "table/model/game_extensions.h"

namespace game {

BoneIdOutOfRange::BoneIdOutOfRange(int id)
    : std::out_of_range("Bone id " + std::to_string(id) + " is outside 0..27 (Parameter 'ID')"),
      id_(id) {}

BoneValues GetValuesOfId(int id) {
  if (auto values = TryGetValues(id)) return *values;
  throw BoneIdOutOfRange(id);
}

std::optional<int> TryGetCommonValueOfIds(int bone, int other) {
  const auto a = TryGetValues(bone);
  const auto b = TryGetValues(other);
  if (!a || !b) return std::nullopt;
  // The first bone's value1 is tried first: 1:4 and 4:6 share 4, and 2:5 compared with itself
  // gives 2.
  if (a->value1 == b->value1 || a->value1 == b->value2) return a->value1;
  if (b->value1 == a->value2 || b->value2 == a->value2) return a->value2;
  return std::nullopt;
}

std::string BoneOnHand::ToString() const {
  const BoneValues v = GetValuesOfId(id_);
  return "[" + std::to_string(v.value1) + ":" + std::to_string(v.value2) + "]";
}

std::ostream& operator<<(std::ostream& out, BoneOnHand bone) {
  return out << "BoneOnHand(" << bone.ID() << ")";
}
std::ostream& operator<<(std::ostream& out, BoneOnDesk bone) {
  return out << "BoneOnDesk(" << bone.ParentID() << ", " << bone.ID() << ")";
}
std::ostream& operator<<(std::ostream& out, Move move) {
  return out << "Move(" << move.BoneID() << ", " << move.ParentID() << ")";
}
std::ostream& operator<<(std::ostream& out, BoneSide side) {
  return out << "BoneSide(" << side.BoneId << ", " << side.SideValue << ")";
}

}  // namespace game
