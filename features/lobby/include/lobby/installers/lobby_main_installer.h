#pragma once
// The installer of the scene "Lobby_Main": the lobby's commands and sequences, the reactions to
// the scene's own activation, the player-info runner, the map from signals to lobby commands,
// the level-up report, the reconnection indicator and the focus listener. Frame loop only
// (installers run before the container starts).
//
// Each activation of "Lobby_Main" runs, in order: the bars and background shown and "Friends"
// preloaded hidden; the bar presets Main / Main / Home; the cached player-info event applied
// (when not applied yet); the real-time lobby joined; the Game context deactivated; a delayed
// invitation handled; saved links sent; then the lobby music, "RewardOverlayAnimation" and
// "PointerHelper" shown. Commands run through the executor, which refuses them outside their
// context without a word.
//
// The neighbours' commands (lobby/api) are taken from the container's parents when a
// feature bound them there, else their stand-ins are bound here. The container or its parents
// bind the shared models (LobbySharedModelInstaller), the project-wide services (among them
// core::IAnalyticEvents, for the level-up report) and the connection tasks.

#include "engine/container.h"

namespace lobby {

class LobbyMainInstaller {
 public:
  // `presenters` binds the lobby's presenters and their views (first, as the scene requires);
  // may be empty.
  explicit LobbyMainInstaller(engine::Installer presenters = {})
      : presenters_(std::move(presenters)) {}

  void InstallBindings(engine::Container& container) const;

  // The signals the lobby scene's container declares.
  static void DeclareSignals(engine::Container& container);

 private:
  engine::Installer presenters_;
};

}  // namespace lobby
