#pragma once
// The installer of the scene "Lobby_Bars": the two bar models with their presenters over the
// given views, the bar signals (types, highlighted button, category activity, the
// balances-only count-up) and the four tab signals of the bottom bar (Home, Shop, Collection,
// Inventory run their tab moves). Frame loop only (installers run before the container
// starts). The container or its parents bind the lobby's shared models and the project-wide
// services.

#include <memory>

#include "engine/container.h"
#include "lobby/views/bars_view.h"
#include "lobby/views/main_view.h"

namespace lobby {

class LobbyBarsInstaller {
 public:
  LobbyBarsInstaller(std::shared_ptr<views::ITopBarView> top,
                     std::shared_ptr<views::IBottomBarView> bottom)
      : top_(std::move(top)), bottom_(std::move(bottom)) {}

  void InstallBindings(engine::Container& container) const;

 private:
  std::shared_ptr<views::ITopBarView> top_;
  std::shared_ptr<views::IBottomBarView> bottom_;
};

// The presenters of "Lobby_Main" over its view, for LobbyMainInstaller's first step.
engine::Installer LobbyMainPresenters(std::shared_ptr<views::IMainView> view);

}  // namespace lobby
