#pragma once
// The scene "TaskProgress_Popup": the kit's task-progress popup (presenter, hide timer and
// hide) over the kit's widget, and project-wide the popup's model, its show signal and the
// handler of the server's quest-progress report. Loaded on the first report and kept; it
// opens above every other layer. Main thread (the frame loop's).

#include "core/startup/startup_scenes.h"
#include "engine/scene/scene_registry.h"

namespace app::root {

// Before the start-up scenes are registered: adds the project-wide installers to `startup`
// (after the messaging bindings, which the handler's runner needs) and registers the scene.
void RegisterTaskProgressScene(engine::SceneRegistry& registry, core::StartupOptions& startup);

}  // namespace app::root
