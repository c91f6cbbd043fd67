#pragma once
// The seasonal collection box's scenes: "Collection Box" (the box screen) and "Collection Main"
// (its bone sets), each fading in and out under the lobby's bars, and in the project-wide
// container the older collection list's runners, which keep the top bar's collection tabs in
// step with every collection data reply. Main thread (the frame loop's).
//
// Nothing in the client opens the box: the debug tools' scene list does. The project-wide
// container must bind the older list's model (the lobby's shared models do), the rules model,
// the remote asset system and the messaging.

#include "core/startup/startup_scenes.h"
#include "engine/scene/scene_registry.h"

namespace app::root {

void RegisterCollectionBoxScenes(engine::SceneRegistry& registry, core::StartupOptions& startup);

}  // namespace app::root
