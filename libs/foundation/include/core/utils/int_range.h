#pragma once
// A run of consecutive integer indices: a start and a length, the end exclusive. Value type.

#include <string>

namespace core::utils {

struct IntRange {
  int start = 0;
  int length = 0;

  constexpr int End() const { return start + length; }
  friend constexpr bool operator==(IntRange, IntRange) = default;
};

// The part of `from` that `values` does not cover, on one side: when values starts inside
// from, the part of from before it; otherwise, when values' last index lies inside from, the
// part after it; otherwise from unchanged. When values lies strictly inside from the part before
// it wins and the tail is dropped. (The scroll layout finds the items that left its window.)
constexpr IntRange Subtract(IntRange from, IntRange values) {
  if (from.start <= values.start && values.start < from.End()) {
    return {from.start, values.start - from.start};
  }
  const int last = values.End() - 1;
  if (from.start <= last && last < from.End()) return {values.End(), from.End() - values.End()};
  return from;
}

// "[start, last]" with the last index inside the range.
inline std::string ToStringExt(IntRange range) {
  return "[" + std::to_string(range.start) + ", " + std::to_string(range.End() - 1) + "]";
}

}  // namespace core::utils
