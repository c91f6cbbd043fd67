/*
 * Binds the lobby's top and bottom bars, their presenters and the navigation commands, and routes
 * bar signals to them. Signals that set a bar's type or active button go to the bar objects, while
 * category activity and balance animations go to the top bar's presenter. Handlers look up their
 * receiver when a signal arrives, so nothing is created by the routing itself. A separate function
 * yields the installer for the main screen's presenters.
 */
#include "lobby/installers/lobby_bars_installer.h"

#include "core/feature_signals/bar_signals.h"
#include "core/feature_signals/effect_signals.h"
#include "core/feature_signals/navigation_signals.h"
#include "lobby/bars/bar_presenters.h"
#include "lobby/commands/base_move_to_command.h"
#include "lobby/presenters/main_presenters.h"

namespace lobby {
namespace {

// Runs Command whenever Signal fires, dropping the signal's content. The container is captured by
// reference, so it must outlive the binding.
template <class Signal, class Command>
void RunOn(engine::Container& container) {
  container.BindSignal<Signal>().ToFunction(
      [&container](Signal&) { container.Resolve<Command>()->Run(); });
}

}  // namespace

void LobbyBarsInstaller::InstallBindings(engine::Container& container) const {
  container.Bind<views::ITopBarView>().FromInstance(top_);
  container.Bind<views::IBottomBarView>().FromInstance(bottom_);

  // Binding the class together with its interfaces as a single means that the signal handlers
  // below and users of the interfaces work on the same object.
  container.BindInterfacesAndSelfTo<TopBar>().AsSingle();
  container.BindInterfacesAndSelfTo<LobbyTopBarPresenter>().AsSingle();
  container.BindSignal<core::SetTopBarSignal>().ToFunction(
      [&container](core::SetTopBarSignal& s) { container.Resolve<TopBar>()->SetType(s.bar_type); });
  container.BindSignal<core::SetCategoryActivitySignal>().ToFunction(
      [&container](core::SetCategoryActivitySignal& s) {
        container.Resolve<LobbyTopBarPresenter>()->SetCategoryActivity(s.category);
      });
  container.BindSignal<core::BalanceAnimationSignal>().ToFunction(
      [&container](core::BalanceAnimationSignal& s) {
        container.Resolve<LobbyTopBarPresenter>()->AnimateBalance(s.reward_type, s.add_value,
                                                                  s.new_value);
      });

  container.BindInterfacesAndSelfTo<BottomBar>().AsSingle();
  container.BindInterfacesAndSelfTo<LobbyBottomBarPresenter>().AsSingle();
  container.BindSignal<core::SetBottomBarSignal>().ToFunction(
      [&container](core::SetBottomBarSignal& s) {
        container.Resolve<BottomBar>()->SetType(s.bar_type);
      });
  container.BindSignal<core::SetBottomBarButtonSignal>().ToFunction(
      [&container](core::SetBottomBarButtonSignal& s) {
        container.Resolve<BottomBar>()->SetActiveButton(s.button);
      });

  // These must be bound in the same container or a parent, because the four RunOn lines below
  // resolve them by type when a signal fires.
  container.Bind<MoveToHomeCommand>().AsSingle();
  container.Bind<MoveToShopCommand>().AsSingle();
  container.Bind<MoveToCollectionCommand>().AsSingle();
  container.Bind<MoveToInventoryCommand>().AsSingle();
  RunOn<core::ShopSignal, MoveToShopCommand>(container);
  // LobbyMainInstaller binds HomeSignal as well, to the enter-lobby sequence, so a change to what
  // going home does has to consider both places.
  RunOn<core::HomeSignal, MoveToHomeCommand>(container);
  RunOn<core::CollectionSignal, MoveToCollectionCommand>(container);
  RunOn<core::ShowInventorySignal, MoveToInventoryCommand>(container);
}

// The view is captured by value, so the returned installer shares ownership of it and can be run
// later, after the caller has let go of its own pointer.
engine::Installer LobbyMainPresenters(std::shared_ptr<views::IMainView> view) {
  return [view](engine::Container& container) {
    container.Bind<views::IMainView>().FromInstance(view);
    container.BindInterfacesAndSelfTo<LobbyMainContentPresenter>().AsSingle();
    container.BindInterfacesAndSelfTo<FreeRewardsButtonPresenter>().AsSingle();
    container.BindInterfacesAndSelfTo<VIPButtonPresenter>().AsSingle();
    container.BindInterfacesAndSelfTo<DailyMissionsButtonPresenter>().AsSingle();
    container.BindInterfacesAndSelfTo<ProfilePresenter>().AsSingle();
  };
}

}  // namespace lobby
