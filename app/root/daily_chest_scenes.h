#pragma once
// The daily chest in the client: its shared bindings above the lobby and the popup (so both
// read one model), the scene "Daily Chest Popup" over its widget, and the lobby's chest button
// as the chest's progress widget. Main thread (the frame loop's).

#include "core/startup/startup_scenes.h"
#include "engine/container.h"
#include "engine/scene/scene_registry.h"

namespace kit::ui {
class GameButton;
}  // namespace kit::ui

namespace app::root {

void RegisterDailyChestScenes(engine::SceneRegistry& registry, core::StartupOptions& startup);
// In the lobby's main scene, before the lobby's own bindings: its chest button shows the chest.
void InstallDailyChestWidget(engine::Container& container, kit::ui::GameButton& button);

}  // namespace app::root
