#pragma once
// The lobby's scenes: "Lobby_Background", "Lobby_Bars" and "Lobby_Main" with their real
// installers and the lobby's widgets, the lobby's shared models in the project-wide container
// (with the quick game's pregame model behind the lobby's "with friends" switch), and a themed
// placeholder screen for each feature the lobby opens that this build does not register yet.
// Main thread (the frame loop's).

#include "core/startup/startup_scenes.h"
#include "engine/scene/scene_registry.h"

namespace app::root {

// Before the start-up scenes are registered: adds the shared-model installer to `startup`'s
// project installers and registers the three lobby scenes and the flying-rewards overlay
// ("RewardOverlayAnimation") the lobby keeps shown.
void RegisterLobbyScenes(engine::SceneRegistry& registry, core::StartupOptions& startup);

// After every other scene: a placeholder for each tab, screen and popup of the lobby whose
// scene nobody registered.
void RegisterLobbyTabPlaceholderScenes(engine::SceneRegistry& registry);

}  // namespace app::root
