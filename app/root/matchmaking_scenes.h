#pragma once
// The matchmaking scenes: "QuickGame" (the pregame screen: QuickGameInstaller over the pregame
// widget and its bet cards) and "Search Opponents" (the opponent search: FindOpponentInstaller
// over the search widget), both fading in and out and loaded hidden; and the project-wide
// services they use: the room calls over the process-wide real-time client and the rewarded
// advert, which reports "not available" until an advert network is part of the client. Main
// thread (the frame loop's).
//
// The project-wide container must bind the lobby's shared models (the game record and the
// pregame model) and, for the search, the table's commons (players and room data) and the task
// tracker.

#include "core/startup/startup_scenes.h"
#include "engine/scene/scene_registry.h"

namespace app::root {

// Before the start-up scenes are registered (it adds a project installer to `startup`), and
// before the lobby's placeholders (so "QuickGame" is this one).
void RegisterMatchmakingScenes(engine::SceneRegistry& registry, core::StartupOptions& startup);

}  // namespace app::root
