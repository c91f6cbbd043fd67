#pragma once
// The table's skins, bound in a container that outlives every table so one pair of providers
// serves each table the player joins. Frame loop (installers run before the container starts).
//
// Binds, single: BoneSkinProvider (with the given decoder and default skin), DeskSkinProvider
// (pictures decoded with the bound codec; the default is none, the table's own cloth) and
// HandleSelectedLoadablesCommand, which runs on every player-info reply and whenever the scene
// "Lobby_Main" is activated.
//
// The container or its parents must bind kit::IRemoteAssetSystem, core::IResponseCache,
// core::INetworkEventsHub, core::ApplicationState and the command executor, and declare
// core::SceneActivatedSignal; kit::IImageCodec is optional (without it no cloth decodes).

#include <utility>

#include "engine/container.h"
#include "table/skins/skin_providers.h"

namespace game {

class BoneProviderInstaller {
 public:
  BoneProviderInstaller(table::BoneSkinProvider::Decoder decode, table::BoneSkinPtr default_skin)
      : decode_(std::move(decode)), default_skin_(std::move(default_skin)) {}
  void InstallBindings(engine::Container& container) const;

 private:
  table::BoneSkinProvider::Decoder decode_;
  table::BoneSkinPtr default_skin_;
};

}  // namespace game
