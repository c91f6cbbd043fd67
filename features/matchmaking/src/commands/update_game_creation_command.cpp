#include "matchmaking/commands/update_game_creation_command.h"

#include "matchmaking/models/pregame_storage.h"

namespace matchmaking {

std::string ModeFromFlags(const IQuickGamePregame& pregame) {
  using core::ModeNames;
  if (pregame.AllFivesModeIsSelected()) return std::string(ModeNames::AllFives);
  if (pregame.BlockModeIsSelected()) return std::string(ModeNames::Block);
  if (pregame.DrawModeIsSelected()) return std::string(ModeNames::Draw);
  if (pregame.KozelModeIsSelected()) {
    return std::string(pregame.Pairs() ? ModeNames::KozelPairs : ModeNames::Kozel);
  }
  return {};
}

core::ExecutionResult UpdateGameCreationCommand::Execute() {
  const auto failure = core::ExecutionResult::Failure(core::FailureReason::Unspecified);
  game_creation_->SetPlayers(pregame_->PlayersCount());
  game_creation_->SetVsFriends(pregame_->VsFriends());

  const auto& bets = pregame_->Bets();
  const int bet_index = pregame_->CurrentBetIndex();
  if (bet_index < 0 || static_cast<std::size_t>(bet_index) >= bets.Count()) return failure;
  game_creation_->SetBet(bets[static_cast<std::size_t>(bet_index)]);

  const auto& scores = pregame_->FinalScores();
  const int score_index = pregame_->CurrentFinalScoreIndex();
  if (score_index < 0 || static_cast<std::size_t>(score_index) >= scores.Count()) return failure;
  game_creation_->SetFinalScore(scores[static_cast<std::size_t>(score_index)]->Value());

  game_creation_->SetMode(ModeFromFlags(*pregame_));
  if (game_creation_->Mode().empty()) return failure;

  StoreGameCreation(*preferences_, pregame_->PlayersCount(), *game_creation_);
  return core::ExecutionResult::Success();
}

}  // namespace matchmaking
