/*
 * Moves the opening model through its states: load the cached cards, step through them one by one,
 * then clear them and return to the tournament list. The presenter reacts to the model, so the
 * order of the writes matters.
 */
#include "tournaments/opening/opening_commands.h"

#include "core/feature_signals/bar_signals.h"
#include "core/scenes/scene_names.h"
#include "tournaments/protocol/tournament_replies.h"

namespace tournaments::opening {

using core::ExecutionResult;

ExecutionResult HandleOpenChestCommand::Execute() {
  auto cards = protocol::CachedRewardCards(*responses_);
  // Without cached cards the model keeps its previous prizes, index and state.
  if (!cards) return ExecutionResult::Failure(core::FailureReason::Unspecified);
  // ShowPrizeCardCommand advances before showing, so -1 makes card 0 the first.
  opening_->SetCurrentPrizeIndex(-1);
  opening_->Prizes().Clear();
  for (auto& card : *cards) opening_->Prizes().Add(std::move(card));
  // Set last, because observers of Start request a card at once and need the prizes in place.
  opening_->SetOpeningState(CardsOpeningState::Start);
  return ExecutionResult::Success();
}

ExecutionResult ShowPrizeCardCommand::Execute() {
  const int count = static_cast<int>(opening_->Prizes().Count());
  // With 2 cards the index goes from -1 to 0 to 1, and the third request sets End. With none, -1 <
  // -1 fails and the first request ends it.
  if (opening_->CurrentPrizeIndex() < count - 1) {
    opening_->SetCurrentPrizeIndex(opening_->CurrentPrizeIndex() + 1);
    opening_->SetOpeningState(CardsOpeningState::ShowingPrizes);
  } else {
    opening_->SetOpeningState(CardsOpeningState::End);
  }
  return ExecutionResult::Success();
}

ExecutionResult SetOpeningStateCommand::Execute() {
  opening_->SetOpeningState(state_);
  return ExecutionResult::Success();
}

ExecutionResult CloseChestOpeningSceneCommand::Execute() {
  opening_->Prizes().Clear();
  scenes_->MakeTransition(core::SceneNames::TournamentsInfo, core::SceneNames::CardsOpening);
  signal_bus_->Fire(core::SetTopBarSignal::OnlyBalances());
  signal_bus_->Fire(core::SetBottomBarSignal::Main());
  signal_bus_->Fire(core::SetBottomBarButtonSignal::Hidden());
  return ExecutionResult::Success();
}

}  // namespace tournaments::opening
