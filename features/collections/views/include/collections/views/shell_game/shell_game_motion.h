#pragma once
// The shell game's choreography as plain numbers, so that the screen and its tests share them:
// the curve a box follows when two boxes swap, the twenty swaps of the shuffle, when each lid
// closes after the contents were shown, and what each state of the game shows. Pure functions.

#include <array>
#include <string>
#include <vector>

#include "collections/views/shell_game/mini_game_view.h"
#include "engine/tween/tween_values.h"

namespace collections::shell_game {

// The control point of a box's curved move from `from` to `to`: the midpoint shifted by
// offset x length along the quarter turn counter-clockwise from the direction of travel (the
// midpoint itself for two points closer than 0.00001).
engine::Vec3 CurveControlPoint(engine::Vec3 from, engine::Vec3 to, float offset);

struct ShellSwap {
  int a = 0;
  int b = 0;
  double duration = 0.0;  // seconds
  float offset_sign = 1.0F;
  double pause_after = 0.0;  // seconds
};

// The twenty swaps of one shuffle, in order.
const std::array<ShellSwap, 20>& ShuffleSwaps();
// Seconds from the start of the swaps to the end of the last one.
double ShuffleSwapsDuration();

// When box `index`'s lid starts closing after the contents animation started.
inline double LidCloseDelay(int index, double prize_show_duration, double show_interval_pause) {
  return 2.0 * prize_show_duration + show_interval_pause + 0.3 * index;
}

// The middle panel's content.
enum class MiddleInfo { Disabled = 0, TapToPlay = 1, SelectReward = 2, Progress = 3 };

// What a state of the game shows, and what the screen does on entering it.
struct StateLook {
  MiddleInfo middle = MiddleInfo::Disabled;
  bool reset_view = true;  // Finish keeps the revealed prize
  bool locks_shown = false;
  bool box_buttons_shown = false;
  bool back_shown = false;
  bool stop_spinners = true;   // Picking keeps the tapped box's spinner turning
  bool input = true;           // Picking blocks the screen until the reveal ends
  bool show_contents = false;  // ReadyToShuffle: show the prizes, then close the boxes
  bool shuffle = false;        // Shuffling
  bool set_locks = true;       // whether the state touches the locks at all
};
StateLook LookOf(MiniGameState state);

// The canonical names of the box art's sprites, in lookup order.
inline constexpr std::array<const char*, 4> kBoxArtNames = {"gift_big_front", "gift_big_top",
                                                            "gift_big_bkg", "gift_big_locked"};

// The key each sprite of the box art is stored under: the first canonical name its own name
// contains, else its own name. Later sprites replace earlier ones under the same key, so the
// result maps each key to the index of the last sprite stored under it.
std::vector<std::pair<std::string, int>> IndexBoxArt(const std::vector<std::string>& sprite_names);

}  // namespace collections::shell_game
