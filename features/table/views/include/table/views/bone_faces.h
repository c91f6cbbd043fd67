#pragma once
// What a bone's face shows: the two pip values of a bone id and the pip pattern of a value,
// the one table every bone picture is drawn from (hand, desk, boneyard, reveal). Plain data;
// any thread.
//
// A half has seven pip places. Place 0 is the centre; 1 and 2 the middle of the left and the
// right column; 3 and 4 the top-left and bottom-right corners; 5 and 6 the top-right and
// bottom-left corners. At angle 0 the upper half shows the lower value.

#include <array>
#include <cstdint>

namespace game::views {

struct FaceValues {
  int value1 = 0;  // the lower value, upper half when standing
  int value2 = 0;
  friend constexpr bool operator==(FaceValues, FaceValues) = default;
};

// Ids enumerate the pairs in lexicographic order: 0 is 0-0, 6 is 0-6, 7 is 1-1, 27 is 6-6.
// Outside 0..27: {-1, -1}, which draws as a blank face.
constexpr FaceValues FaceOf(int id) {
  if (id < 0 || id > 27) return {-1, -1};
  int first = 0;
  int remaining = id;
  while (remaining > 6 - first) {
    remaining -= 7 - first;
    ++first;
  }
  return {first, first + remaining};
}

inline constexpr int kPipPlaces = 7;
// Which of the seven places a value lights, as a bit mask (bit i = place i).
inline constexpr std::array<std::uint8_t, 7> kPipPattern = {
    0b0000000,  // 0: none
    0b0000001,  // 1: 0
    0b1100000,  // 2: 5, 6
    0b1100001,  // 3: 0, 5, 6
    0b1111000,  // 4: 3, 4, 5, 6
    0b1111001,  // 5: 0, 3, 4, 5, 6
    0b1111110,  // 6: 1, 2, 3, 4, 5, 6
};

struct PipPlace {
  float x = 0;  // in a half of 1 x 1, origin at its centre, x right, y down
  float y = 0;
};
inline constexpr std::array<PipPlace, kPipPlaces> kPipPlaces7 = {{
    {0.0f, 0.0f},
    {-0.27f, 0.0f},
    {0.27f, 0.0f},
    {-0.27f, -0.27f},
    {0.27f, 0.27f},
    {0.27f, -0.27f},
    {-0.27f, 0.27f},
}};

constexpr bool PipLit(int value, int place) {
  if (value < 0 || value > 6 || place < 0 || place >= kPipPlaces) return false;
  return ((kPipPattern[static_cast<std::size_t>(value)] >> place) & 1u) != 0;
}

constexpr int PipCount(int value) {
  int count = 0;
  for (int place = 0; place < kPipPlaces; ++place) count += PipLit(value, place) ? 1 : 0;
  return count;
}

}  // namespace game::views
