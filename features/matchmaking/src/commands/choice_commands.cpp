/*
 * Player choices are written into one shared pregame model, and the player count also goes to
 * stored preferences. Choosing a count, a mode or a bet by index ends by running the update
 * command, while stepping the bet or re-marking final scores does not. Bet changes outside the
 * offers fail and leave the model untouched.
 */
#include "matchmaking/commands/choice_commands.h"

#include "core/records/game_creation.h"
#include "matchmaking/models/pregame_storage.h"

namespace matchmaking {

// An unrecognised mode name sets the variant to None. Choosing Kozel again returns early, so a
// pairs choice made earlier is not reset.
void SelectVariant(IQuickGamePregame& pregame, const std::string& mode) {
  const auto variant = VariantFromModeName(mode).value_or(GameVariant::None);
  if (variant == GameVariant::Kozel && IsKozel(pregame.Variant())) return;
  pregame.SetVariant(variant);
}

void SetKozelPairs(IQuickGamePregame& pregame, bool pairs) {
  if (!IsKozel(pregame.Variant())) return;
  pregame.SetVariant(pairs ? GameVariant::KozelPairs : GameVariant::Kozel);
}

// The list is cleared first, so a mode without score data leaves it empty rather than showing the
// previous mode's scores.
void RebuildFinalScores(IQuickGamePregame& pregame, const std::string& mode) {
  auto& scores = pregame.FinalScores();
  scores.Clear();
  const auto& data = pregame.FinalScoresData();
  if (!data) return;
  const auto it = data->find(mode);
  if (it == data->end()) return;
  const int selected = pregame.CurrentFinalScoreIndex();
  for (std::size_t i = 0; i < it->second.size(); ++i) {
    const int index = static_cast<int>(i);
    scores.Add(std::make_shared<FinalScore>(index, it->second[i], index == selected));
  }
}

core::ExecutionResult SetPlayersCountCommand::Execute(int count) {
  pregame_->SetPlayersCount(count);
  preferences_->SetInt(PregameStorageKeys::kPlayers, count);
  preferences_->Save();
  update_->Run();
  return core::ExecutionResult::Success();
}

void SelectModeCommand::Execute(std::string mode, bool reset_final_score) {
  SelectVariant(*pregame_, mode);
  // Must precede the rebuild, which reads this index to decide which score is marked selected.
  if (reset_final_score) pregame_->SetCurrentFinalScoreIndex(0);
  RebuildFinalScores(*pregame_, mode);
  pregame_->OnFinalScoresUpdated();
  update_->Run();
}

// Reads the index already in the model, so that must be set before this runs.
core::ExecutionResult SelectFinalScoreCommand::Execute() {
  const auto& scores = pregame_->FinalScores();
  const int selected = pregame_->CurrentFinalScoreIndex();
  for (std::size_t i = 0; i < scores.Count(); ++i) {
    scores[i]->SetIsSelected(static_cast<int>(i) == selected);
  }
  return core::ExecutionResult::Success();
}

core::ExecutionResult SetBetCommand::Execute(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= pregame_->BetOffers().size()) {
    return core::ExecutionResult::Failure(core::FailureReason::Unspecified);
  }
  pregame_->SetCurrentBetIndex(index);
  update_->Run();
  return core::ExecutionResult::Success();
}

core::ExecutionResult SetNextBetCommand::Execute() {
  // With no offers this is -1, so index 0 is refused; with three it is 2, so only 0 and 1 can
  // advance.
  const int last = static_cast<int>(pregame_->BetOffers().size()) - 1;
  if (pregame_->CurrentBetIndex() >= last) {
    return core::ExecutionResult::Failure(core::FailureReason::Unspecified);
  }
  pregame_->SetCurrentBetIndex(pregame_->CurrentBetIndex() + 1);
  return core::ExecutionResult::Success();
}

core::ExecutionResult SetPreviousBetCommand::Execute() {
  if (pregame_->CurrentBetIndex() <= 0) {
    return core::ExecutionResult::Failure(core::FailureReason::Unspecified);
  }
  pregame_->SetCurrentBetIndex(pregame_->CurrentBetIndex() - 1);
  return core::ExecutionResult::Success();
}

}  // namespace matchmaking
