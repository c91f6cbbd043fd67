#include "root/client_scenes.h"

#include <memory>

#include "core/feature_signals/account_signals.h"
#include "core/startup/startup_scenes.h"
#include "kit/debug_tools/debugs_installer.h"
#include "kit/theme/theme_manager.h"
#include "ostrin/ostrin_network.h"
#include "root/client_services_installer.h"
#include "root/login_scene.h"
#include "root/system_message_scene.h"
#include "root/tool_scenes.h"
#include "wire/auth/auth_installers.h"
#include "wire/connection/connection_management_installer.h"
#include "wire/connection/connection_settings.h"
#include "wire/messaging/messaging_installer.h"

namespace app::root {

void RegisterClientScenes(engine::SceneRegistry& registry, ClientOptions options) {
  constexpr int kReferenceWidth = 1280;
  constexpr int kReferenceHeight = 720;
  core::StartupOptions startup;
  startup.main_settings = options.main_settings;
  startup.reference_width = kReferenceWidth;
  startup.reference_height = kReferenceHeight;
  const ClientAddresses& addresses = options.addresses;
  // After the core installer: the account signals are declared there, and the debug tools
  // hook into AppStartSignal.
  startup.project_installers.push_back(&core::theming::InstallTheming);
  startup.project_installers.push_back([addresses](engine::Container& c) {
    c.BindInstance(std::make_shared<ClientAddresses>(addresses));
    // Account deletion signs the player out; the sign-in flow, which will listen, is not
    // part of this build yet.
    if (!c.Signals().IsDeclared<core::LogoutSignal>()) {
      c.DeclareSignal<core::LogoutSignal>({.may_have_no_subscriber = true});
    }
  });
  startup.messaging_bindings = &core::InstallMessagingBindings;
  startup.project_installers.push_back(ClientServicesInstaller(ostrin::OstrinNetwork::Client()));
  core::connection::MasterServerSettings master;
  master.host = addresses.server_host;
  master.port = addresses.server_port;
  startup.project_installers.push_back(core::connection::ConnectionManagementInstaller(master));
  startup.project_installers.push_back(core::auth::ExternalAuthInstaller());
  startup.project_installers.push_back(
      core::auth::AccountDeletionInstaller({.web_service_url = addresses.web_service}));
  if (options.debug_tools) {
    startup.project_installers.push_back(&core::debug_tools::DebugsInstaller::InstallBindings);
  }
  core::RegisterStartupScenes(registry, std::move(startup));
  RegisterSystemMessageScene(registry, kReferenceHeight);
  RegisterLoginScene(registry);
  RegisterDebugsScene(registry);
  RegisterPointerHelperScene(registry);
}

}  // namespace app::root
