/*
 * Binds the providers of bone and desk skins and the command that handles the selected loadables.
 * That command is a single instance with two triggers, a network event runner and the activation
 * of the main lobby scene. Both providers draw on the same remote asset system.
 */
#include "table/installers/bone_provider_installer.h"

#include <memory>
#include <string>

#include "core/scenes/scene_names.h"
#include "core/signals/scene_signals.h"
#include "table/protocol/handle_selected_loadables_command.h"
#include "wire/messaging/network_event_runner.h"

namespace game {

void BoneProviderInstaller::InstallBindings(engine::Container& container) const {
  using table::protocol::HandleSelectedLoadablesCommand;
  container.Bind<table::BoneSkinProvider>().AsSingle().FromMethod(
      [decode = decode_, skin = default_skin_](engine::Container& c) {
        return std::make_shared<table::BoneSkinProvider>(c.Resolve<kit::IRemoteAssetSystem>(),
                                                         decode, skin);
      });
  container.Bind<table::DeskSkinProvider>().AsSingle().FromMethod([](engine::Container& c) {
    // The image codec is optional, hence TryResolve.
    return std::make_shared<table::DeskSkinProvider>(c.Resolve<kit::IRemoteAssetSystem>(),
                                                     c.TryResolve<kit::IImageCodec>(), nullptr);
  });
  container.Bind<HandleSelectedLoadablesCommand>().AsSingle();

  using Runner = core::OnNetworkEventRunnerOf<HandleSelectedLoadablesCommand>;
  container.BindInterfacesTo<Runner>().AsSingle().FromMethod([](engine::Container& c) {
    return std::make_shared<Runner>(c.Resolve<core::INetworkEventsHub>(),
                                    c.Resolve<HandleSelectedLoadablesCommand>());
  });
  // An owned string, as the condition below keeps its own copy and is evaluated after this method
  // has returned.
  const std::string lobby(core::SceneNames::Lobby_Main);
  container.BindSignal<core::SceneActivatedSignal>()
      .When([lobby](const core::SceneActivatedSignal& s) { return s.SceneName() == lobby; })
      .ToMethod<HandleSelectedLoadablesCommand>([](HandleSelectedLoadablesCommand& command,
                                                   core::SceneActivatedSignal&) { command.Run(); })
      .FromResolve();
}

}  // namespace game
