#pragma once
// The two scenes that bring the client up: the boot scene, whose RootLoader loads "Root"
// and goes away once "Login" is loaded, and "Root", whose container is the project-wide
// container. Frame loop only.
//
// "Root" is built from, in this order: the focus relay, CoreInstaller, the main settings,
// CommonBindingsInstaller, the other project-wide installers given here (connection
// management, theming, debug tools...), and last the root view, MainContextView, whose first
// frame fires AppStartSignal: "SystemMessage_Popup" is then loaded and hidden at once, and
// "Login" loaded and shown.
//
// The parent of both containers (the engine's services) must bind engine::SceneEngine,
// engine::IApplicationEvents, engine::FrameInput and everything CoreInstaller asks for.

#include <vector>

#include "core/startup/main_settings.h"
#include "engine/container.h"
#include "engine/scene/scene_registry.h"

namespace core {

struct StartupOptions {
  MainSettings main_settings;
  // The reference layout every scene canvas is drawn in.
  int reference_width = 1280;
  int reference_height = 720;
  // Binds the sound-player factory (the presentation kit's); may be empty.
  engine::Installer sound_bindings;
  // Binds the response cache and the sender (the wire-facing layer's); may be empty.
  engine::Installer messaging_bindings;
  // Further project-wide installers, run after the common bindings.
  std::vector<engine::Installer> project_installers;
};

// Registers "Boot" and "Root". Load "Boot" to start the client.
void RegisterStartupScenes(engine::SceneRegistry& registry, StartupOptions options);

}  // namespace core
