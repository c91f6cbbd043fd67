#pragma once
// One image part of an animated picture (a letter of the logo, the crown): a rectangle placed
// by its pivot, as the views draw it. Plain data; frame loop only.
//
// Coordinates are y up. The pivot is a share of the size ((0, 0) the bottom left, (1, 1) the
// top right); the local position is where the pivot sits in the parent; the rotation is in
// degrees about x, y and z, applied z first, then x, then y; the scale stretches the size
// about the pivot.

#include "engine/tween/tween_values.h"

namespace kit::logo {

struct LogoPart {
  engine::Vec2 size{};
  engine::Vec2 pivot{0.5f, 0.5f};
  engine::Vec3 local_position{};
  engine::Vec3 local_rotation{};
  engine::Vec3 local_scale{1.0f, 1.0f, 1.0f};
};

// The vector turned by Euler angles in degrees (z, then x, then y).
engine::Vec3 Rotate(engine::Vec3 euler_degrees, engine::Vec3 v);

// Moves the pivot without moving the part on screen: the position follows by the part's
// scaled and rotated offset between the two pivots.
void SetPivot(LogoPart& part, engine::Vec2 pivot);

}  // namespace kit::logo
