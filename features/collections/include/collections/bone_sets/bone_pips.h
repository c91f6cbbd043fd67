#pragma once
// The bone id table of the double-six set: id 0 to 27 names the pip pair at that place of
// (0,0), (0,1) ... (0,6), (1,1) ... (1,6), (2,2) ... (6,6), upper value first. Any thread.

#include <optional>
#include <utility>

namespace collections {

// The pair of the id; nothing outside 0 to 27.
constexpr std::optional<std::pair<int, int>> BonePips(int id) {
  if (id < 0) return std::nullopt;
  for (int upper = 0; upper <= 6; ++upper) {
    const int row = 7 - upper;
    if (id < row) return std::pair<int, int>{upper, upper + id};
    id -= row;
  }
  return std::nullopt;
}

}  // namespace collections
