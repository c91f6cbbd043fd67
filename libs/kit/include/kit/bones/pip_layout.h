#pragma once
// The one pip table every bone picture is drawn from (the table's hand, desk and boneyard, the
// quick-game tiles, the collection screens). Plain data; any thread.
//
// A half of a bone has seven pip places. Place 0 is the centre; 1 and 2 the middle of the left
// and the right column; 3 and 4 the top-left and bottom-right corners; 5 and 6 the top-right and
// bottom-left corners (as seen on an upright bone).

#include <array>
#include <cstddef>
#include <cstdint>

namespace kit::bones {

inline constexpr int kPipPlaces = 7;

// Which of the seven places a value lights, as a bit mask (bit i = place i). Any value outside
// 1..6 lights none.
inline constexpr std::array<std::uint8_t, 7> kPipPattern = {
    0b0000000,  // 0: none
    0b0000001,  // 1: 0
    0b1100000,  // 2: 5, 6
    0b1100001,  // 3: 0, 5, 6
    0b1111000,  // 4: 3, 4, 5, 6
    0b1111001,  // 5: 0, 3, 4, 5, 6
    0b1111110,  // 6: 1, 2, 3, 4, 5, 6
};

constexpr bool PipLit(int value, int place) {
  if (value < 0 || value > 6 || place < 0 || place >= kPipPlaces) return false;
  return ((kPipPattern[static_cast<std::size_t>(value)] >> place) & 1u) != 0;
}

constexpr int PipCount(int value) {
  int count = 0;
  for (int place = 0; place < kPipPlaces; ++place) count += PipLit(value, place) ? 1 : 0;
  return count;
}

// Where a place sits in an upright half of 1 x 1, origin at its centre, x right, y down.
struct PipPlace {
  float x = 0;
  float y = 0;
};
inline constexpr float kPipSpread = 0.27f;
inline constexpr std::array<PipPlace, kPipPlaces> kPipPlaceCentres = {{
    {0.0f, 0.0f},
    {-kPipSpread, 0.0f},
    {kPipSpread, 0.0f},
    {-kPipSpread, -kPipSpread},
    {kPipSpread, kPipSpread},
    {kPipSpread, -kPipSpread},
    {-kPipSpread, kPipSpread},
}};

// The place in a half of a lying bone: the upright half turned a quarter clockwise, so a six
// reads as two rows of three along the bone.
constexpr PipPlace LyingPlace(int place) {
  const PipPlace up = kPipPlaceCentres[static_cast<std::size_t>(place)];
  return {-up.y, up.x};
}

}  // namespace kit::bones
