#include "root/client_scenes.h"

#include <memory>

#include "core/connection/connection_settings.h"
#include "core/startup/startup_scenes.h"
#include "core/theme/theme_controller.h"
#include "core/theme/theme_manager.h"
#include "core/theme/theme_target_registry.h"
#include "root/login_scene.h"
#include "root/system_message_scene.h"

namespace app::root {
namespace {

// The theme switch, which the application settings start with.
void InstallTheming(engine::Container& container) {
  container.Bind<core::theming::IThemeTargetRegistry, core::theming::ThemeTargetRegistry>()
      .AsSingle();
  container.Bind<core::theming::ThemeController>().AsSingle();
  container.Bind<core::theming::IThemeManager, core::theming::ThemeManager>().AsSingle();
}

}  // namespace

void RegisterClientScenes(engine::SceneRegistry& registry, ClientOptions options) {
  constexpr int kReferenceWidth = 1280;
  constexpr int kReferenceHeight = 720;
  core::StartupOptions startup;
  startup.main_settings = options.main_settings;
  startup.reference_width = kReferenceWidth;
  startup.reference_height = kReferenceHeight;
  startup.project_installers.push_back(&InstallTheming);
  startup.project_installers.push_back([addresses = options.addresses](engine::Container& c) {
    c.BindInstance(std::make_shared<ClientAddresses>(addresses));
    auto master = std::make_shared<core::connection::MasterServerSettings>();
    master->host = addresses.server_host;
    master->port = addresses.server_port;
    c.BindInstance(master);
  });
  core::RegisterStartupScenes(registry, std::move(startup));
  RegisterSystemMessageScene(registry, kReferenceHeight);
  RegisterLoginScene(registry);
}

}  // namespace app::root
