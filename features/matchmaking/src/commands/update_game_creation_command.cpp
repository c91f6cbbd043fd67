/*
 * Copies the choices from the pregame model into the game creation and stores them for the next
 * visit. Storing comes last, so an invalid choice is not saved, though fields set before the
 * failure keep their new values.
 */
#include "matchmaking/commands/update_game_creation_command.h"

#include "matchmaking/models/pregame_storage.h"

namespace matchmaking {

core::ExecutionResult UpdateGameCreationCommand::Execute() {
  const auto failure = core::ExecutionResult::Failure(core::FailureReason::Unspecified);
  game_creation_->SetPlayers(pregame_->PlayersCount());
  game_creation_->SetVsFriends(pregame_->VsFriends());

  const auto& offers = pregame_->BetOffers();
  const int bet_index = pregame_->CurrentBetIndex();
  // Refuses -1, the value held until settings are applied, and an index past the offers.
  if (bet_index < 0 || static_cast<std::size_t>(bet_index) >= offers.size()) return failure;
  game_creation_->SetBet(offers[static_cast<std::size_t>(bet_index)].stake);

  const auto& scores = pregame_->FinalScores();
  const int score_index = pregame_->CurrentFinalScoreIndex();
  if (score_index < 0 || static_cast<std::size_t>(score_index) >= scores.Count()) return failure;
  game_creation_->SetFinalScore(scores[static_cast<std::size_t>(score_index)]->Value());

  game_creation_->SetMode(std::string(ModeName(pregame_->Variant())));
  if (game_creation_->Mode().empty()) return failure;

  // Stored per player count, which is how HandleQuickGameSettingsCommand reads it back.
  StoreGameCreation(*preferences_, pregame_->PlayersCount(), *game_creation_);
  return core::ExecutionResult::Success();
}

}  // namespace matchmaking
