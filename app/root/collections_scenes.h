#pragma once
// The collections scenes: "Inventory" (the inventory's installer, its presenter and the
// inventory screen widget), which fades in and out under the lobby's bars, and for now
// a placeholder of "Pack_Opening" that leads back to it ("Chest_Opening" is the daily chest's).
// Main thread (the frame loop's).
//
// The chests' info, read from every settings reply, is bound in the project-wide container.
// That container must also bind the shared inventory (the lobby's shared models do) and
// the messaging the inventory's requests go through.

#include "core/startup/startup_scenes.h"
#include "engine/scene/scene_registry.h"

namespace app::root {

void RegisterCollectionsScenes(engine::SceneRegistry& registry, core::StartupOptions& startup);

}  // namespace app::root
