#pragma once
// Stand-ins for the lobby's three scenes ("Lobby_Background", "Lobby_Bars", "Lobby_Main")
// until the lobby feature registers its own: a backdrop, an empty bar layer and a main screen
// that names the signed-in player, each fading in and out, so that the sign-in reaches the
// lobby. Remove this file when the lobby scenes are registered. Main thread.

#include "engine/scene/scene_registry.h"

namespace app::root {

void RegisterLobbyPlaceholderScenes(engine::SceneRegistry& registry);

}  // namespace app::root
