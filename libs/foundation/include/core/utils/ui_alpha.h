#pragma once
// The fade rule of user-interface groups: a group blocks touches only when fully opaque, and
// an alpha within 0.001 of 1 counts as fully opaque (fades end on float steps). Any thread.

namespace core::utils {

struct GroupAlpha {
  float alpha = 1.0f;
  bool blocks_touches = true;

  friend bool operator==(GroupAlpha, GroupAlpha) = default;
};

// What SetAlphaAndRaycast gives a group for `alpha`.
constexpr GroupAlpha AlphaAndRaycast(float alpha) {
  const float distance = alpha > 1.0f ? alpha - 1.0f : 1.0f - alpha;
  if (distance < 0.001f) alpha = 1.0f;
  return {alpha, alpha == 1.0f};
}

}  // namespace core::utils
