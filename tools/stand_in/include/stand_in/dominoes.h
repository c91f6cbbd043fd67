#pragma once
// The double-six set: 28 bones, ids 0 to 27 in lexicographic order of their halves (0: 0-0,
// 1: 0-1 ... 7: 1-1 ... 27: 6-6). Constant data; any thread.

#include <array>
#include <cstdint>

namespace stand_in::dominoes {

inline constexpr int kBoneCount = 28;

struct Halves {
  int low = 0;
  int high = 0;
};

namespace detail {
constexpr std::array<Halves, kBoneCount> MakeTable() {
  std::array<Halves, kBoneCount> table{};
  int id = 0;
  for (int low = 0; low <= 6; ++low) {
    for (int high = low; high <= 6; ++high) table[static_cast<std::size_t>(id++)] = {low, high};
  }
  return table;
}
inline constexpr std::array<Halves, kBoneCount> kHalves = MakeTable();
}  // namespace detail

constexpr bool IsBone(int id) {
  return id >= 0 && id < kBoneCount;
}
// The two halves of a bone id 0 to 27 (callers check with IsBone first).
constexpr Halves HalvesOf(int id) {
  return detail::kHalves[static_cast<std::size_t>(id)];
}
constexpr bool IsDouble(int id) {
  return HalvesOf(id).low == HalvesOf(id).high;
}
constexpr int PipsOf(int id) {
  return HalvesOf(id).low + HalvesOf(id).high;
}
constexpr bool HasValue(int id, int value) {
  return HalvesOf(id).low == value || HalvesOf(id).high == value;
}
// The half that stays open when the bone joins an end of `value` (a double keeps its value).
constexpr int OtherHalf(int id, int value) {
  return HalvesOf(id).low == value ? HalvesOf(id).high : HalvesOf(id).low;
}
constexpr int BoneOf(int a, int b) {
  const int low = a < b ? a : b;
  const int high = a < b ? b : a;
  // Bones before row `low`: 7 + 6 + ... counted down from 7.
  return low * 7 - low * (low - 1) / 2 + (high - low);
}

}  // namespace stand_in::dominoes
