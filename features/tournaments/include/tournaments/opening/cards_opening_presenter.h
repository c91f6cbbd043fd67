#pragma once
// The reward cards opening's presenter. The model's cards go to the view as they are added
// (those already there first) and a reset of them resets the view's cards. The state is taken
// once as it is and then followed: Start (again) lays out the slots and asks for the next card;
// End shows the continue text; the current position of the flying card starts its flight and
// sets the counter to the cards not yet finished, the flying one included. The screen's button
// lands the flying card while cards are shown and closes the opening at the end; each landed
// card asks for the next. Frame loop only.

#include <memory>
#include <tuple>

#include "core/presenters/disposable_presenter.h"
#include "engine/container.h"
#include "tournaments/opening/cards_opening.h"
#include "tournaments/views/cards_opening_view.h"

namespace tournaments::opening {

class CardsOpeningPresenter final : public core::DisposablePresenter,
                                    public engine::IInitializable,
                                    public views::ICardsOpeningDelegate {
 public:
  using Interfaces = std::tuple<engine::IInitializable, engine::IDisposable>;
  using Inject = engine::Inject<engine::SignalBus, views::ICardsOpeningView, ICardsOpeningReactive>;
  CardsOpeningPresenter(std::shared_ptr<engine::SignalBus> signal_bus,
                        std::shared_ptr<views::ICardsOpeningView> view,
                        std::shared_ptr<ICardsOpeningReactive> opening);
  ~CardsOpeningPresenter() override;

  void Initialize() override;
  void Dispose() override;

  void OnButtonPressed() override;
  void OnPrizeCardShown() override;

 private:
  void OnState(CardsOpeningState state, bool changed);

  std::shared_ptr<views::ICardsOpeningView> view_;
  std::shared_ptr<ICardsOpeningReactive> opening_;
};

}  // namespace tournaments::opening
