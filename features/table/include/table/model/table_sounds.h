#pragma once
// The sounds the table plays itself, with the sound list's numbers, and the player that plays
// them. The app binds the player to its audio; without one the table stays silent. Frame loop.

#include <cstdint>

namespace game {

enum class TableSound : std::int32_t {
  MusicGame = 7,
  BoneDraw = 17,
  BoneDrawFinal = 23,
};

class ITableSoundPlayer {
 public:
  virtual ~ITableSoundPlayer() = default;
  virtual void Play(TableSound sound) = 0;
};

}  // namespace game
