#pragma once
// Where one bone lies in the picture of the chain: a cell position on an integer grid (x to the
// right, y upwards, origin at the centre of the table), lying (4 x 2 cells) or standing (2 x 4),
// and turned by 180 degrees or not. Plain values, copied everywhere. Any thread.
//
// Side convention, which the bone picture matches: at angle 0 (standing, unflipped) the lower
// value is in the upper half; lying unflipped (angle 90) it is on the left; a flip swaps them.

#include <cstdint>
#include <string>

namespace game {

struct GridVector {
  int x = 0;
  int y = 0;
  friend constexpr GridVector operator+(GridVector a, GridVector b) {
    return {a.x + b.x, a.y + b.y};
  }
  friend constexpr GridVector operator-(GridVector a, GridVector b) {
    return {a.x - b.x, a.y - b.y};
  }
  // Component-wise.
  friend constexpr GridVector operator*(GridVector a, GridVector b) {
    return {a.x * b.x, a.y * b.y};
  }
  friend constexpr bool operator==(GridVector, GridVector) = default;
};

// An integer rectangle with an open interior: rectangles that share only an edge or a corner
// do not overlap.
struct GridRect {
  int x_min = 0;
  int y_min = 0;
  int width = 0;
  int height = 0;
  constexpr int x_max() const { return x_min + width; }
  constexpr int y_max() const { return y_min + height; }
  constexpr bool Overlaps(const GridRect& b) const {
    return x_min < b.x_max() && x_max() > b.x_min && y_min < b.y_max() && y_max() > b.y_min;
  }
  friend constexpr bool operator==(const GridRect&, const GridRect&) = default;
};

struct BoneViewModel {
  static constexpr std::uint8_t kNoBone = 255;

  std::uint8_t id = 0;         // 0..27; kNoBone in Dummy()
  std::uint8_t parent_id = 0;  // the bone it was laid against; kNoBone for the first one
  bool is_placed_vertically = false;
  bool is_flipped = false;
  GridVector center;

  // Stands for "no bone" in every lookup.
  static constexpr BoneViewModel Dummy() { return {kNoBone, kNoBone, false, false, {0, 0}}; }

  int ID() const { return id; }
  bool IsDummy() const { return id == kNoBone; }
  // The lower and the higher pip value; only for real bones (ids 0..27).
  int Value1() const;
  int Value2() const;
  bool IsDouble() const { return Value1() == Value2(); }

  GridVector Size() const { return is_placed_vertically ? GridVector{2, 4} : GridVector{4, 2}; }
  GridVector HalfSize() const { return is_placed_vertically ? GridVector{1, 2} : GridVector{2, 1}; }
  GridVector Min() const { return center - HalfSize(); }
  GridVector Max() const { return center + HalfSize(); }
  GridRect Rect() const { return {Min().x, Min().y, Size().x, Size().y}; }
  // Degrees counter-clockwise: standing 0 (flipped 180), lying 90 (flipped 270).
  int Angle() const {
    if (is_placed_vertically) return is_flipped ? 180 : 0;
    return is_flipped ? 270 : 90;
  }
  // Diagnostics only.
  std::string ToString() const;
};

// The unit step along the chain's axis from one bone towards another, or (0, 0) when their
// centres agree along it. A double lies across the chain, so the other bone fixes the axis.
GridVector GetDirectionTo(const BoneViewModel& from, const BoneViewModel& to);

// The value of the half of `bone` that faces a neighbour centred at `neighbor_center`. A
// neighbour level with a standing bone counts as below it, level with a lying one as right.
int GetValueOfSide(const BoneViewModel& bone, GridVector neighbor_center);

}  // namespace game
