#pragma once
// What a bone's face shows: the two pip values of a bone id, and the pips of a value from the
// kit's pip table, which every bone picture is drawn from (hand, desk, boneyard, reveal).
// Plain data; any thread. At angle 0 the upper half shows the lower value.

#include "kit/bones/pip_layout.h"

namespace game::views {

struct FaceValues {
  int value1 = 0;  // the lower value, upper half when standing
  int value2 = 0;
  friend constexpr bool operator==(FaceValues, FaceValues) = default;
};

// Ids enumerate the pairs in lexicographic order: 0 is 0-0, 6 is 0-6, 7 is 1-1, 27 is 6-6.
// Outside 0..27: {-1, -1}, which draws as a blank face.
constexpr FaceValues FaceOf(int id) {
  if (id < 0 || id > 27) return {-1, -1};
  int first = 0;
  int remaining = id;
  while (remaining > 6 - first) {
    remaining -= 7 - first;
    ++first;
  }
  return {first, first + remaining};
}

// The pips of a value come from the kit's one pip table.
using kit::bones::kPipPattern;
using kit::bones::kPipPlaces;
using kit::bones::PipCount;
using kit::bones::PipLit;

}  // namespace game::views
