/*
 * Returns an installer that, run on a container, binds the connection, messaging, client facts and
 * HTTP services. The two wrappers over the real-time client are built at once and bound as
 * finished instances. The client info and the HTTP client come from factories that take what they
 * need from the container handed to them.
 */
#include "root/client_services_installer.h"

#include <memory>

#include "core/settings/client_info.h"
#include "engine/host/system_info.h"
#include "engine/http_client.h"
#include "engine/preferences.h"
#include "wire/connection/application_state_game_running.h"
#include "wire/connection/ostrin_client_connection.h"
#include "wire/connection/scene_transition_loss_scenes.h"
#include "wire/messaging/ostrin_client_messaging.h"

namespace app::root {

engine::Installer ClientServicesInstaller(ostrin::OstrinClient& realtime) {
  return [&realtime](engine::Container& c) {
    using namespace core::connection;
    // Both wrappers share the one client held by reference, so running the returned installer
    // needs that client still alive.
    c.BindInstance<IRealtimeConnection>(std::make_shared<OstrinClientConnection>(realtime));
    c.BindInstance<core::IRealtimeMessaging>(
        std::make_shared<core::OstrinClientMessaging>(realtime));
    c.Bind<IConnectionLossScenes, SceneTransitionLossScenes>().AsSingle();
    c.Bind<IGameRunningState, ApplicationStateGameRunning>().AsSingle();
    c.Bind<core::IClientInfo, core::ClientInfo>().AsSingle().FromMethod(
        [](engine::Container& from) {
          core::ClientEnvironment environment;
          auto system = from.Resolve<engine::ISystemInfo>();
          // The language is read once, when this factory runs; the device facts are read through a
          // callback that carries its own copy of the system pointer.
          environment.system_language = system->LanguageCode();
          // One identity per installation: the user id derives from the engine's device id.
          environment.read_device_facts = [system] {
            core::DeviceFacts facts = core::MakeDesktopDeviceFacts("", "");
            facts.unique_identifier = system->DeviceId();
            return facts;
          };
          return std::make_shared<core::ClientInfo>(from.Resolve<engine::Preferences>(),
                                                    std::move(environment));
        });
    c.Bind<engine::HttpClient>().AsSingle().FromMethod(
        [](engine::Container& from) { return std::make_shared<engine::HttpClient>(*from.Loop()); });
  };
}

}  // namespace app::root
