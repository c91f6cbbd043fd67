#pragma once
// The client's scenes as this build has them: "Boot" and "Root" (the project-wide container
// with its installers: connection management over the process-wide real-time client, external
// sign-in codes, account deletion, theming and, when asked for, the debug tools), the
// system-message popup, the login, the "Loader", and the "Debugs" and "PointerHelper" overlays.
// Load "Boot" to start. Main thread (the frame loop's).
//
// The program must call ostrin::OstrinNetwork::Service() once per frame and forward the
// application's pause and quit to it.
//
// The parent container of every scene (the engine's services) must bind the frame loop's
// engine::TweenManager, engine::SceneEngine, engine::IApplicationEvents, engine::FrameInput,
// engine::ISystemInfo and engine::Preferences.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/startup/main_settings.h"
#include "engine/scene/scene_registry.h"
#include "platform_stand_ins/sandbox_store.h"
#include "root/client_options.h"

namespace app::stand_ins {
class DesktopLinkService;
struct DesktopAdvertSettings;
}  // namespace app::stand_ins

namespace app::root {

struct ClientOptions {
  core::MainSettings main_settings;
  ClientAddresses addresses;
  // Installs the debug tools, which load the "Debugs" overlay at start in builds that carry
  // them. The program turns this on; tests of the start-up screens leave it off.
  bool debug_tools = false;
  // The data folder (the push user id is kept there); empty in tests that run no platform
  // stand-ins for push.
  std::filesystem::path data_folder;
  // A push notification's data given at start (--push), as if the player had opened it.
  std::optional<std::string> push_json;
  // The desktop's link service (--link and links handed over by other starts); null: none.
  std::shared_ptr<stand_ins::DesktopLinkService> links;
  // The desktop advert networks' fill and failures (--adverts; tests change them as they go).
  // Null: adverts declined without asking (tests that do not look at adverts).
  std::shared_ptr<stand_ins::DesktopAdvertSettings> adverts;
  // Answers the sandbox store's confirm; empty: its dialog asks the person.
  stand_ins::SandboxConfirm sandbox_confirm;
};

void RegisterClientScenes(engine::SceneRegistry& registry, ClientOptions options);

}  // namespace app::root
