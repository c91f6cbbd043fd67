#pragma once
// The bindings of the two private-game popups. Frame loop (installers run before the container
// starts).
//
// ChoosePlayerCountInstaller ("ChoosePlayerCount_Popup"): the view; the presenter (initialised
// when the container starts); the commands and PrivateGameCreationChain; declares
// ChoosePlayerCountSignal -> PrivateGameCreationChain::FromSignal; the back key -> the popup's
// close command (context Popup_ChoosePlayerCount).
//
// UnlockPrivateGameInstaller ("PrivateGamePurchase_Popup"): the model, the view and the
// presenter; declares UnlockSignal -> first ShowUnlockingAdCommand, then
// WaitAdValidationAndDispatchOutcomeChain; the back key -> CloseUnlockFourPlayerModePopup.
//
// The containers or their parents must bind the pregame model, the player model, the scene
// controller and the command executor, and declare the scene signals, FailedNetworkTaskSignal,
// HardwareBackPressSignal, JoinByCodeSignal, PromoVipSignal and ShowRewardedAdType2Signal.

#include <memory>

#include "engine/container.h"
#include "matchmaking/views/private_game_views.h"

namespace matchmaking {

class ChoosePlayerCountInstaller {
 public:
  explicit ChoosePlayerCountInstaller(std::shared_ptr<views::IChoosePlayerCountView> view)
      : view_(std::move(view)) {}
  void InstallBindings(engine::Container& container) const;

 private:
  std::shared_ptr<views::IChoosePlayerCountView> view_;
};

class UnlockPrivateGameInstaller {
 public:
  explicit UnlockPrivateGameInstaller(std::shared_ptr<views::IUnlockPrivateGameView> view)
      : view_(std::move(view)) {}
  void InstallBindings(engine::Container& container) const;

 private:
  std::shared_ptr<views::IUnlockPrivateGameView> view_;
};

}  // namespace matchmaking
