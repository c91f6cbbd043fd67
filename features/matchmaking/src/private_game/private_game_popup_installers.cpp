/*
 * Wires the two private game popups, the choice of player count and the unlocking of four players,
 * into their containers. Each installer binds its view, its presenter and its commands, and then
 * routes signals to commands taken from the container. Presenters and commands meet only through
 * these signals, so a missing binding leaves a button without effect.
 */
#include "matchmaking/private_game/private_game_popup_installers.h"

#include <string>

#include "core/scenes/close_popup_commands.h"
#include "core/scenes/scene_names.h"
#include "core/signals/app_signals.h"
#include "core/utils/signal_binding.h"
#include "matchmaking/private_game/choose_player_count_presenter.h"
#include "matchmaking/private_game/player_count_commands.h"
#include "matchmaking/private_game/private_game_signals.h"
#include "matchmaking/private_game/unlock_private_game.h"

namespace matchmaking {

using core::utils::DeclareAndBind;

void ChoosePlayerCountInstaller::InstallBindings(engine::Container& container) const {
  container.Bind<views::IChoosePlayerCountView>().FromInstance(view_);
  // NonLazy because no binding here asks for the presenter; it works only through the view and the
  // signals.
  container.BindInterfacesAndSelfTo<ChoosePlayerCountPresenter>().AsSingle().NonLazy();
  container.Bind<SetPlayerCountCommand>().AsSingle();
  container.Bind<MoveToVsFriendsPregameCommand>().AsSingle();
  container.Bind<DispatchSelectedPlayerCountCommand>().AsSingle();
  container.Bind<ShowUnlockOptionsCommand>().AsSingle();
  container.Bind<PrivateGameCreationChain>().AsSingle();
  // The chain receives the whole signal instead of a bare Run, because FromSignal has to store the
  // count first.
  DeclareAndBind<ChoosePlayerCountSignal>(container)
      .ToMethod<PrivateGameCreationChain>(
          [](PrivateGameCreationChain& c, ChoosePlayerCountSignal& s) { c.FromSignal(s); })
      .FromResolve();
  // The arguments tie the general close command to this popup's context and scene name.
  container.Bind<core::ClosePopupCommand>().AsSingle().WithArguments(
      core::ExecutionContext::Popup_ChoosePlayerCount,
      std::string(core::SceneNames::ChoosePlayerCount_Popup));
  container.BindSignal<core::HardwareBackPressSignal>()
      .ToMethod<core::ClosePopupCommand>(
          [](core::ClosePopupCommand& c, core::HardwareBackPressSignal&) { c.Run(); })
      .FromResolve();
}

void UnlockPrivateGameInstaller::InstallBindings(engine::Container& container) const {
  // One object serves under its own type and its interfaces, so the waiting flag set by the
  // command is the one the presenter watches.
  container.BindInterfacesAndSelfTo<UnlockPrivateGame>().AsSingle();
  container.Bind<views::IUnlockPrivateGameView>().FromInstance(view_);
  container.BindInterfacesAndSelfTo<UnlockPrivateGamePresenter>().AsSingle().NonLazy();
  container.DeclareSignal<UnlockSignal>();
  container.Bind<CloseUnlockFourPlayerModePopup>().AsSingle();
  // The popup's close button fires this same signal, so both ways out lead back to the player
  // count popup.
  container.BindSignal<core::HardwareBackPressSignal>()
      .ToMethod<CloseUnlockFourPlayerModePopup>(
          [](CloseUnlockFourPlayerModePopup& c, core::HardwareBackPressSignal&) { c.Run(); })
      .FromResolve();
  container.Bind<ShowUnlockingAdCommand>().AsSingle();
  container.Bind<WaitForAdValidationCommand>().AsSingle();
  container.Bind<MoveToVsFriendsPregameCommand>().AsSingle();
  container.Bind<WaitAdValidationAndDispatchOutcomeChain>().AsSingle();
  // One UnlockSignal drives two bindings: this one asks for the ad, the next waits for the
  // permission it should bring.
  container.BindSignal<UnlockSignal>()
      .ToMethod<ShowUnlockingAdCommand>([](ShowUnlockingAdCommand& c, UnlockSignal&) { c.Run(); })
      .FromResolve();
  container.BindSignal<UnlockSignal>()
      .ToMethod<WaitAdValidationAndDispatchOutcomeChain>(
          [](WaitAdValidationAndDispatchOutcomeChain& c, UnlockSignal&) { c.Run(); })
      .FromResolve();
}

}  // namespace matchmaking
