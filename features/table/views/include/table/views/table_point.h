#pragma once
// A point in the table's own coordinates (the scene the desk, the hands and the boneyard share,
// in logical units, y down). Plain data; any thread.

namespace game::views {

struct TablePoint {
  float x = 0;
  float y = 0;
  friend constexpr bool operator==(TablePoint, TablePoint) = default;
};

}  // namespace game::views
