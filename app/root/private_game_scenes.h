#pragma once
// The scenes of private games: "ChoosePlayerCount_Popup" and "PrivateGamePurchase_Popup" (raised
// popups), "GameInvitation" (a raised card at the top that leaves the rest of the screen usable)
// and "Search Opponents Private" (fading, loaded hidden before the room is asked for); and the
// project-wide model and routes of invitations. Main thread (the frame loop's).
//
// The project-wide container must bind what the matchmaking scenes need, the table's game room
// and the friends models.

#include "core/startup/startup_scenes.h"
#include "engine/scene/scene_registry.h"

namespace app::root {

// Before the start-up scenes are registered (it adds a project installer to `startup`), and
// before the lobby's placeholders.
void RegisterPrivateGameScenes(engine::SceneRegistry& registry, core::StartupOptions& startup);

}  // namespace app::root
