/*
 * Rotates vectors by Euler angles given in degrees and changes a part's pivot without moving the
 * part itself. SetPivot sends the scaled pivot change through Rotate and takes the result off the
 * local position.
 */
#include "kit/logo/logo_part.h"

#include <cmath>
#include <numbers>

namespace kit::logo {
namespace {

engine::Vec3 AboutZ(float degrees, engine::Vec3 v) {
  const double a = degrees * std::numbers::pi / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  return {static_cast<float>(c * v.x - s * v.y), static_cast<float>(s * v.x + c * v.y), v.z};
}
engine::Vec3 AboutX(float degrees, engine::Vec3 v) {
  const double a = degrees * std::numbers::pi / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  return {v.x, static_cast<float>(c * v.y - s * v.z), static_cast<float>(s * v.y + c * v.z)};
}
engine::Vec3 AboutY(float degrees, engine::Vec3 v) {
  const double a = degrees * std::numbers::pi / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  return {static_cast<float>(c * v.x + s * v.z), v.y, static_cast<float>(-s * v.x + c * v.z)};
}

}  // namespace

// The order is fixed as Z, then X, then Y, and another order gives another result. With angles (0,
// 0, 90), the vector (1, 0, 0) becomes (0, 1, 0).
engine::Vec3 Rotate(engine::Vec3 euler_degrees, engine::Vec3 v) {
  return AboutY(euler_degrees.y, AboutX(euler_degrees.x, AboutZ(euler_degrees.z, v)));
}

void SetPivot(LogoPart& part, engine::Vec2 pivot) {
  const engine::Vec2 old = part.pivot;
  // With size.x 100, scale 1, no rotation and the pivot going from 0.5 to 0, the offset is 50, so
  // local_position.x drops by 50 to where the left edge already was.
  const engine::Vec3 offset =
      Rotate(part.local_rotation, {part.local_scale.x * part.size.x * (old.x - pivot.x),
                                   part.local_scale.y * part.size.y * (old.y - pivot.y), 0.0f});
  part.pivot = pivot;
  part.local_position = part.local_position - offset;
}

}  // namespace kit::logo
