#pragma once
// Owner: matchmaking (game rooms). Held in the foundation although the owner is built: the project-
// wide installer declares them. Signals around the game rooms that are not the connection manager's
// own. Frame loop only.

namespace core {

// The white button of the no-connection message: try to reach the lobby again.
struct TryReconnectingAgain {};

// Forget the opponents kept from the last game.
struct ClearPlayersCacheDataSignal {
  // One shared object, fired every time.
  static ClearPlayersCacheDataSignal& Instance() {
    static ClearPlayersCacheDataSignal instance;
    return instance;
  }
};

}  // namespace core
