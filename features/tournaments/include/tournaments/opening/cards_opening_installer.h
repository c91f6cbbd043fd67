#pragma once
// The container of "Empty_Opening": the model, the presenter over the given view, the
// commands, and the signal bindings (its showing starts an opening, NextPrizeCardSignal shows
// the next card, CloseChestOpeningSignal leaves). The scene stays loaded when hidden and
// serves every later opening. A parent must bind the response cache, the scene transition
// controller and the command executor, and declare the scene signals and the bars' signals.
// Frame loop (installers run before the container starts).

#include <memory>

#include "engine/container.h"
#include "tournaments/views/cards_opening_view.h"

namespace tournaments::opening {

class CardsOpeningInstaller {
 public:
  explicit CardsOpeningInstaller(std::shared_ptr<views::ICardsOpeningView> view)
      : view_(std::move(view)) {}
  void InstallBindings(engine::Container& container) const;

 private:
  std::shared_ptr<views::ICardsOpeningView> view_;
};

}  // namespace tournaments::opening
