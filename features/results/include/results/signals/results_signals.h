#pragma once
// Signals of the results scene (declared by its installer). Frame loop only.

namespace results {

class IGameOverReactive;

// The model was filled from a game-over event.
struct GameOverHandledSignal {
  IGameOverReactive* Model = nullptr;
};
struct PlayAgainSignal {};
struct RematchWithFriendsSignal {};
struct MoveToTournamentSignal {};
// An opponent's add-friend button: the row's actor number.
struct AddFriendSignal {
  int PlayerId = -1;
};

}  // namespace results
