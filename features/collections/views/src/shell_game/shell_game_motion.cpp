/*
 * Turns shell game inputs into plain values and moves nothing itself: a bend point for a box's
 * path, a fixed swap script with its length, the flags for a game state, and a lookup from sprite
 * names to art parts. The functions share no mutable state, so they can be called in any order.
 * The script's length is summed from the same table that callers play, so retiming a swap changes
 * both together.
 */
#include "collections/views/shell_game/shell_game_motion.h"

#include <algorithm>
#include <cmath>

namespace collections::shell_game {

engine::Vec3 CurveControlPoint(engine::Vec3 from, engine::Vec3 to, float offset) {
  const engine::Vec3 d = to - from;
  const float length = std::sqrt(engine::Dot(d, d));
  // Coinciding points have no direction; the zero vector avoids dividing by zero and leaves the
  // midpoint as the result.
  const engine::Vec3 u = length <= 0.00001F ? engine::Vec3{} : d / length;
  const engine::Vec3 middle = (from + to) * 0.5F;
  // Crossing the z axis with u gives (-u.y, u.x, 0). From (0,0,0) to (100,0,0) with offset 0.5 the
  // result is (50,50,0); a negative offset bends the path to the other side.
  return middle + engine::Cross(engine::Vec3{0.0F, 0.0F, 1.0F}, u) * (length * offset);
}

const std::array<ShellSwap, 20>& ShuffleSwaps() {
  static const std::array<ShellSwap, 20> kSwaps = {{
      {0, 1, 0.38, +1, 0.08},  {2, 1, 0.36, +1, 0.07},  {0, 2, 0.34, -1, 0.06},
      {1, 0, 0.29, +1, 0.04},  {2, 1, 0.25, -1, 0.02},  {2, 1, 0.20, -1, 0.02},
      {1, 0, 0.20, +1, 0.02},  {1, 0, 0.19, +1, 0.01},  {1, 2, 0.18, -1, 0.01},
      {0, 2, 0.17, +1, 0.009}, {1, 0, 0.15, -1, 0.008}, {1, 2, 0.14, +1, 0.007},
      {0, 2, 0.14, -1, 0.007}, {2, 1, 0.14, +1, 0.007}, {2, 0, 0.14, -1, 0.007},
      {0, 1, 0.14, +1, 0.007}, {1, 2, 0.14, -1, 0.007}, {0, 1, 0.14, -1, 0.007},
      {1, 0, 0.14, +1, 0.007}, {2, 1, 0.14, +1, 0.0},
  }};
  return kSwaps;
}

double ShuffleSwapsDuration() {
  double total = 0.0;
  // The last swap's pause is 0, so the sum, about 4.373 seconds, ends exactly with its movement.
  for (const ShellSwap& swap : ShuffleSwaps()) total += swap.duration + swap.pause_after;
  return total;
}

StateLook LookOf(MiniGameState state) {
  StateLook look;
  // Only a player short of stars sees the boxes locked.
  look.set_locks = true;
  look.locks_shown = state == MiniGameState::IncompleteStars;
  switch (state) {
    case MiniGameState::IncompleteStars:
      look.middle = MiddleInfo::Progress;
      look.back_shown = true;
      break;
    case MiniGameState::ReadyToShuffle:
      look.show_contents = true;
      // Input stays off from here through Shuffling and returns in ReadyToPick.
      look.input = false;
      break;
    case MiniGameState::Shuffling:
      look.shuffle = true;
      look.input = false;
      look.stop_spinners = false;
      break;
    case MiniGameState::ReadyToPick:
      look.middle = MiddleInfo::SelectReward;
      look.box_buttons_shown = true;
      look.back_shown = true;
      break;
    case MiniGameState::Picking:
      look.input = false;
      look.stop_spinners = false;
      break;
    case MiniGameState::Finish:
      look.reset_view = false;
      look.back_shown = true;
      break;
  }
  return look;
}

std::vector<std::pair<std::string, int>> IndexBoxArt(const std::vector<std::string>& sprite_names) {
  std::vector<std::pair<std::string, int>> index;
  for (int i = 0; i < static_cast<int>(sprite_names.size()); ++i) {
    const std::string& name = sprite_names[static_cast<std::size_t>(i)];
    std::string key = name;
    for (const char* canonical : kBoxArtNames) {
      if (name.find(canonical) != std::string::npos) {
        key = canonical;
        break;
      }
    }
    const auto found = std::find_if(index.begin(), index.end(),
                                    [&](const auto& entry) { return entry.first == key; });
    if (found != index.end()) {
      // Only the index changes, the entry keeps its place: "gift_big_top", "other",
      // "gift_big_top_2" give gift_big_top with 2, then other with 1.
      found->second = i;
    } else {
      index.emplace_back(std::move(key), i);
    }
  }
  return index;
}

}  // namespace collections::shell_game
