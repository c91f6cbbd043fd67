#pragma once
// The server's game state as a resynchronisation reports it. The client only tests it: a game
// counts as running when it is neither WaitingForStart nor GameOver. Any thread.

#include <cstdint>

namespace game {

enum class GameState : std::int32_t {
  WaitingForStart = 0,
  ReadyToPlace = 1,
  OnBoneyard = 2,
  RoundOver = 3,
  GameOver = 4,
};

// Also for values the enumeration does not name: only 0 and 4 mean "not running".
constexpr bool IsGameRunning(GameState state) {
  return state != GameState::WaitingForStart && state != GameState::GameOver;
}

}  // namespace game
