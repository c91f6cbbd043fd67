#pragma once
// The value functions of bones: the two pip values of an id from two constant tables, and the
// lookups built on them. Each reads only the bone's id and allocates nothing. Any thread
// (constant data).
//
// A lookup of an id outside 0..27 throws BoneIdOutOfRange naming the argument "ID"; two bones
// without a shared value make GetCommonValue throw NoCommonValue. Callers pass only ids the
// server sent, and the protocol readers refuse any other id, so these are faults, not
// outcomes: code that handles server data uses the Try forms.

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include "table/model/bones.h"

namespace game {

inline constexpr int kBoneCount = 28;

class BoneIdOutOfRange : public std::out_of_range {
 public:
  explicit BoneIdOutOfRange(int id);
  // The argument's name, "ID".
  const char* ParamName() const { return "ID"; }
  int Id() const { return id_; }

 private:
  int id_;
};

class NoCommonValue : public std::logic_error {
 public:
  NoCommonValue() : std::logic_error("No common value") {}
};

struct BoneValues {
  int value1 = 0;  // value1 <= value2
  int value2 = 0;
  friend constexpr bool operator==(BoneValues, BoneValues) = default;
};

namespace detail {
// The pairs in lexicographic order: 0-0, 0-1, ..., 0-6, 1-1, ..., 6-6.
inline constexpr std::array<std::int8_t, kBoneCount> kValue1 = {
    0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 5, 5, 6};
inline constexpr std::array<std::int8_t, kBoneCount> kValue2 = {
    0, 1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 2, 3, 4, 5, 6, 3, 4, 5, 6, 4, 5, 6, 5, 6, 6};
}  // namespace detail

constexpr bool IsBoneId(int id) {
  return static_cast<unsigned>(id) < static_cast<unsigned>(kBoneCount);
}

constexpr std::optional<BoneValues> TryGetValues(int id) {
  if (!IsBoneId(id)) return std::nullopt;
  return BoneValues{detail::kValue1[static_cast<std::size_t>(id)],
                    detail::kValue2[static_cast<std::size_t>(id)]};
}

BoneValues GetValuesOfId(int id);

template <IBone B>
BoneValues GetValues(const B& bone) {
  return GetValuesOfId(bone.ID());
}
template <IBone B>
int GetValue1(const B& bone) {
  return GetValues(bone).value1;
}
template <IBone B>
int GetValue2(const B& bone) {
  return GetValues(bone).value2;
}
template <IBone B>
bool IsDouble(const B& bone) {
  const BoneValues v = GetValues(bone);
  return v.value1 == v.value2;
}
template <IBone B>
int SumValues(const B& bone) {
  const BoneValues v = GetValues(bone);
  return v.value1 + v.value2;
}
template <IBone B>
bool HasValue(const B& bone, int value) {
  const BoneValues v = GetValues(bone);
  return v.value1 == value || v.value2 == value;
}

// The pip value two bones share; when both halves of `bone` are shared its first half wins.
// Nothing when they share none or either id is not a bone.
std::optional<int> TryGetCommonValueOfIds(int bone, int other);

template <IBone A, IBone B>
int GetCommonValue(const A& bone, const B& other) {
  GetValues(bone);
  GetValues(other);
  if (auto common = TryGetCommonValueOfIds(bone.ID(), other.ID())) return *common;
  throw NoCommonValue();
}

// Index of the first element whose id is `id`, else -1.
template <IBone B>
int IndexOfBone(const std::vector<B>& list, int id) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].ID() == id) return static_cast<int>(i);
  }
  return -1;
}

// Removes the first element whose id is `id`; false (list unchanged) when there is none.
// Hidden bones (all -1) are removed by position, never through this.
template <IBone B>
bool TryRemove(std::vector<B>& list, int id) {
  const int index = IndexOfBone(list, id);
  if (index < 0) return false;
  list.erase(list.begin() + index);
  return true;
}

constexpr BoneOnHand ToBone(int id) {
  return BoneOnHand(id);
}

}  // namespace game
