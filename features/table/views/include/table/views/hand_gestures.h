#pragma once
// The decisions of the local hand's touch handling, as pure functions so they are tested by
// tables: whether a gesture that starts on a bone lifts it or scrolls the hand, which slot a
// dragged bone latches onto, the adjacent swaps that carry it there, and which way a bone held
// at an edge scrolls the hand. Any thread.

#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace game::views {

enum class GestureKind { DragBone, ScrollHand };

struct GestureStart {
  float dx = 0;  // the pointer's first movement, screen units, y up
  float dy = 0;
  bool resting_in_hand = true;  // the bone lies under the hand, not already lifted
  bool draggable = true;
  bool another_bone_dragged = false;
  bool is_pushed_bone = true;  // the bone the pointer went down on
};

// Angle of the first movement against the horizontal, 0..90 degrees (a vertical move is 90).
inline float GestureAngle(float dx, float dy) {
  if (dx == 0.0f) return 90.0f;
  return std::fabs(std::atan(dy / dx)) * 57.29578f;
}

// A gesture scrolls the hand when it goes down, is flatter than `min_drag_angle`, or the bone
// cannot be dragged now; otherwise it lifts the bone. Nothing happens (nullopt) for a bone
// that is not resting in the hand.
inline std::optional<GestureKind> DecideGesture(const GestureStart& g, float min_drag_angle) {
  if (!g.resting_in_hand) return std::nullopt;
  if (g.dy < 0.0f || GestureAngle(g.dx, g.dy) < min_drag_angle || !g.draggable ||
      g.another_bone_dragged || !g.is_pushed_bone) {
    return GestureKind::ScrollHand;
  }
  return GestureKind::DragBone;
}

// The slot whose x is nearest to the dragged bone's x, among the slots closer than
// `tolerance`; the lowest index wins a tie. nullopt when none is close enough.
inline std::optional<std::size_t> LatchSlot(float bone_x, const std::vector<float>& slot_xs,
                                            float tolerance) {
  std::optional<std::size_t> best;
  float best_distance = tolerance;
  for (std::size_t i = 0; i < slot_xs.size(); ++i) {
    const float d = std::fabs(bone_x - slot_xs[i]);
    if (d < best_distance) {
      best_distance = d;
      best = i;
    }
  }
  return best;
}

// The adjacent swaps that move the bone at `from` to `to`, one index at a time, in order.
inline std::vector<std::pair<int, int>> SwapSteps(int from, int to) {
  std::vector<std::pair<int, int>> steps;
  for (int k = from; k < to; ++k) steps.emplace_back(k, k + 1);
  for (int k = from; k > to; --k) steps.emplace_back(k, k - 1);
  return steps;
}

enum class AutoScroll { None, ContentRight, ContentLeft };

// A bone held in the left strip moves the content right (uncovering the left end), in the
// right strip left; only when the hand is wider than its viewport.
inline AutoScroll DecideAutoScroll(float content_width, float viewport_width, bool in_left_strip,
                                   bool in_right_strip) {
  if (content_width <= viewport_width) return AutoScroll::None;
  if (in_left_strip) return AutoScroll::ContentRight;
  if (in_right_strip) return AutoScroll::ContentLeft;
  return AutoScroll::None;
}

// A press released before this many milliseconds, without a drag, is a tap.
inline constexpr double kLongPushMilliseconds = 300.0;

enum class PressEnd { Nothing, Click, Release };

// How a press ends: a short press without a drag clicks an eligible bone (and does nothing on
// a dimmed one); a longer press or a drag releases a bone that became selected.
inline PressEnd EndOfPress(double held_seconds, bool dragged, bool eligible, bool selected) {
  if (held_seconds * 1000.0 < kLongPushMilliseconds && !dragged) {
    return eligible ? PressEnd::Click : PressEnd::Nothing;
  }
  return selected ? PressEnd::Release : PressEnd::Nothing;
}

}  // namespace game::views
