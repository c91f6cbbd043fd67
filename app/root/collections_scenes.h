#pragma once
// The collections scenes: "Inventory" (the inventory's installer, its presenter and the
// inventory screen widget), which fades in and out under the lobby's bars, and for now
// placeholders of "Pack_Opening" and "Chest_Opening" that lead back to it. Main thread (the
// frame loop's).
//
// The chests' info, read from every settings reply, is bound in the project-wide container.
// That container must also bind the shared inventory (the lobby's shared models do) and
// the messaging the inventory's requests go through.

#include "core/startup/startup_scenes.h"
#include "engine/scene/scene_registry.h"

namespace app::root {

void RegisterCollectionsScenes(engine::SceneRegistry& registry, core::StartupOptions& startup);

}  // namespace app::root
