/*
 * Plays the opening of reward cards as a loop between model and view. On Start the presenter asks
 * for a card, the command advances the index, the view animates that card and reports back through
 * OnPrizeCardShown, and the next request follows until the state becomes End. The button skips an
 * animation or, at the end, closes the scene.
 */
#include "tournaments/opening/cards_opening_presenter.h"

#include <string>

#include "core/localization/localization_manager.h"

namespace tournaments::opening {

CardsOpeningPresenter::CardsOpeningPresenter(std::shared_ptr<engine::SignalBus> signal_bus,
                                             std::shared_ptr<views::ICardsOpeningView> view,
                                             std::shared_ptr<ICardsOpeningReactive> opening)
    : DisposablePresenter(std::move(signal_bus)),
      view_(std::move(view)),
      opening_(std::move(opening)) {}

CardsOpeningPresenter::~CardsOpeningPresenter() {
  Dispose();
}

// The destructor calls this too, so each step has to bear being repeated. It detaches the view and
// the subscriptions, which both hold a pointer to this presenter.
void CardsOpeningPresenter::Dispose() {
  view_->SetDelegate(nullptr);
  DisposablePresenter::Dispose();
}

void CardsOpeningPresenter::Initialize() {
  view_->SetDelegate(this);
  const auto& prizes = opening_->PrizesReactive();
  // Prizes loaded before this point raise no further add event, so they are copied to the view by
  // hand.
  for (std::size_t i = 0; i < prizes.Count(); ++i) view_->AddPrize(prizes[i]);
  disposables_.Add(prizes.ObserveAdd().Subscribe(
      [this](const engine::CollectionAddEvent<Card>& e) { view_->AddPrize(e.value); }));
  disposables_.Add(
      prizes.ObserveReset().Subscribe([this](const engine::Unit&) { view_->ResetPrizes(); }));
  // The state as it is first, then its changes: the first Start's own End stays unseen.
  OnState(opening_->OpeningStateReactive().Get(), false);
  disposables_.Add(opening_->OpeningStateReactive().Changes().Subscribe(
      [this](const CardsOpeningState& state) { OnState(state, true); }));
  disposables_.Add(
      opening_->CurrentPrizeIndexReactive().Value().Subscribe([this](const int& index) {
        view_->AnimatePrizeCard(index);
        // The counter includes the card on show: with 3 prizes, index 0 gives 3 and index 2 gives
        // 1.
        const int left = static_cast<int>(opening_->PrizesReactive().Count()) - index;
        view_->SetCardsCounter(std::to_string(left));
      }));
}

void CardsOpeningPresenter::OnState(CardsOpeningState state, bool changed) {
  switch (state) {
    case CardsOpeningState::Start:
      // Skipped for the state found at initialisation; a later return to Start prepares the view
      // again before the first card.
      if (changed) view_->PrepareView();
      signal_bus_->Fire(NextPrizeCardSignal{});
      break;
    case CardsOpeningState::End:
      view_->SetEndState(core::LocalizationManager::GetTranslation("openings/t_continue"));
      break;
    case CardsOpeningState::ShowingPrizes:
      break;
  }
}

void CardsOpeningPresenter::OnButtonPressed() {
  switch (opening_->OpeningStateReactive().Get()) {
    case CardsOpeningState::ShowingPrizes:
      // Skipping does not ask for the next card itself; that request comes from OnPrizeCardShown.
      view_->SkipCurrentSequence();
      break;
    case CardsOpeningState::End:
      signal_bus_->Fire(CloseChestOpeningSignal{});
      view_->ResetView();
      break;
    case CardsOpeningState::Start:
      break;
  }
}

void CardsOpeningPresenter::OnPrizeCardShown() {
  signal_bus_->Fire(NextPrizeCardSignal{});
}

}  // namespace tournaments::opening
