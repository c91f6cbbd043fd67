/*
 * Wires the card opening scene: activating the scene loads the prizes into the shared CardsOpening
 * model, and two signals from the presenter show the next card or close the scene.
 */
#include "tournaments/opening/cards_opening_installer.h"

#include <string>

#include "core/scenes/scene_names.h"
#include "core/signals/scene_signals.h"
#include "core/utils/signal_binding.h"
#include "tournaments/opening/cards_opening_presenter.h"
#include "tournaments/opening/opening_commands.h"

namespace tournaments::opening {

void CardsOpeningInstaller::InstallBindings(engine::Container& container) const {
  // Bound under its interfaces and its own type as one instance, so what the commands write is
  // what the presenter observes.
  container.BindInterfacesAndSelfTo<CardsOpening>().AsSingle();
  container.Bind<views::ICardsOpeningView>().FromInstance(view_);
  container.Bind<HandleOpenChestCommand>().AsSingle();
  container.Bind<SetOpeningStateCommand>().AsSingle();
  container.Bind<ShowPrizeCardCommand>().AsSingle();
  container.Bind<CloseChestOpeningSceneCommand>().AsSingle();

  // Loading hangs on the scene's activation, so each new visit starts again from the cached reward
  // cards.
  container.BindSignal<core::SceneActivatedSignal>()
      .When([](const core::SceneActivatedSignal& s) {
        return s.SceneName() == core::SceneNames::CardsOpening;
      })
      .ToMethod<HandleOpenChestCommand>(
          [](HandleOpenChestCommand& c, core::SceneActivatedSignal&) { c.Run(); })
      .FromResolve();
  // The presenter fires this signal both at the start and after each shown card, which makes this
  // binding the step that drives the whole sequence.
  core::utils::DeclareAndBind<NextPrizeCardSignal>(container)
      .ToMethod<ShowPrizeCardCommand>(
          [](ShowPrizeCardCommand& c, NextPrizeCardSignal&) { c.Run(); })
      .FromResolve();
  core::utils::DeclareAndBind<CloseChestOpeningSignal>(container)
      .ToMethod<CloseChestOpeningSceneCommand>(
          [](CloseChestOpeningSceneCommand& c, CloseChestOpeningSignal&) { c.Run(); })
      .FromResolve();
  // After the signals: its initialisation already asks for the next card.
  container.BindInterfacesAndSelfTo<CardsOpeningPresenter>().AsSingle();
}

}  // namespace tournaments::opening
