#pragma once
// The wheel of fortune in the client: its project-wide bindings (so the configuration reply
// after sign-in finds them), the scene "Roulette Popup" over the wheel widget, and the lobby's
// wheel button driven by the wheel's state. Main thread (the frame loop's).

#include "core/startup/startup_scenes.h"
#include "engine/container.h"
#include "engine/scene/scene_registry.h"

namespace kit::ui {
class GameButton;
}  // namespace kit::ui

namespace app::root {

void RegisterWheelScene(engine::SceneRegistry& registry, core::StartupOptions& startup);
// In the lobby's main scene: its wheel button follows the wheel.
void InstallWheelButton(engine::Container& container, kit::ui::GameButton& button);

}  // namespace app::root
