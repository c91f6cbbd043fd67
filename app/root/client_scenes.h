#pragma once
// The client's scenes as this build has them: "Boot" and "Root" (the project-wide container
// with its installers), the system-message popup and the login. Load "Boot" to start.
// Main thread (the frame loop's).
//
// The parent container of every scene (the engine's services) must bind the frame loop's
// engine::TweenManager, engine::SceneEngine, engine::IApplicationEvents, engine::FrameInput,
// engine::ISystemInfo and engine::Preferences.

#include "core/startup/main_settings.h"
#include "engine/scene/scene_registry.h"
#include "root/client_options.h"

namespace app::root {

struct ClientOptions {
  core::MainSettings main_settings;
  ClientAddresses addresses;
};

void RegisterClientScenes(engine::SceneRegistry& registry, ClientOptions options);

}  // namespace app::root
