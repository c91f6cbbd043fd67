/*
 * Derives what the table shows around a move: the desk ends a selected bone may join, the score
 * each placement would give, and the score parts of the pending move. The first two rebuild their
 * lists from the selection and the listed moves; the third works from the pending move, so it must
 * run before that is cleared. Scores are computed only in Muggins mode. When there is nothing to
 * show, the commands still succeed, so a chain is not broken by it.
 */
#include "table/commands/update_turn_commands.h"

#include <exception>
#include <string>

#include "core/log/debug.h"
#include "table/model/game_extensions.h"
#include "table/model/muggins_score.h"

namespace game {

namespace {

// Shared ending for a listed move that does not fit its parent: it is logged with both ids and
// becomes a failure, not an exception.
core::ExecutionResult InconsistentMove(const char* command, Move move) {
  core::Debug::LogErrorForVesperReport(
      std::string(command) + ": listed move (" + std::to_string(move.BoneID()) + ", " +
      std::to_string(move.ParentID()) + ") cannot join its parent");
  return core::ExecutionResult::Failure(core::FailureReason::UnavailableMove);
}

}  // namespace

core::ExecutionResult UpdateBoneHighlightsCommand::Execute() {
  auto& sides = turn_->HighlightedSides();
  // Cleared before any early return, so deselecting the bone also removes the old highlights.
  sides.Clear();
  const BoneOnHand selected = turn_->SelectedOnHand();
  if (desk_->PlacedBones().Empty() || selected == BoneOnHand::Dummy()) {
    return core::ExecutionResult::Success();
  }
  // Walks a copy, so a change to the move list set off by adding a side cannot upset the loop.
  const std::vector<Move> moves = turn_->AvailableMoves().Items();
  for (const Move& move : moves) {
    if (move.BoneID() != selected.ID()) continue;
    const auto common = TryGetCommonValueOfIds(selected.ID(), move.ParentID());
    if (!common) return InconsistentMove("UpdateBoneHighlightsCommand", move);
    sides.Add(BoneSide{move.ParentID(), *common});
  }
  return core::ExecutionResult::Success();
}

core::ExecutionResult UpdateMovePreviewScoresCommand::Execute() {
  auto& previews = turn_->MovePreviewScores();
  previews.Clear();
  const BoneOnHand selected = turn_->SelectedOnHand();
  if (selected == BoneOnHand::Dummy() || room_->GameMode() != kMugginsMode ||
      desk_->PlacedBones().Empty()) {
    return core::ExecutionResult::Success();
  }
  const std::vector<Move> moves = turn_->AvailableMoves().Items();
  for (const Move& move : moves) {
    if (move.BoneID() != selected.ID()) continue;
    const auto common = TryGetCommonValueOfIds(selected.ID(), move.ParentID());
    if (!common) return InconsistentMove("UpdateMovePreviewScoresCommand", move);
    // The score needs the parent's own id only, so the bone is built from it with the empty id in
    // place of its parent, without a desk lookup.
    const BoneOnDesk parent(BoneOnDesk::EmptyParentID, move.ParentID());
    int sum = 0;
    try {
      sum = GetMugginsScoreForMove(*turn_, selected, parent, nullptr);
    } catch (const std::exception&) {
      return InconsistentMove("UpdateMovePreviewScoresCommand", move);
    }
    // Each fitting end gets an entry, whatever its sum; no IsMugginsScore test is made here.
    previews.Add(BranchMugginsScore(move.ParentID(), *common, sum));
  }
  return core::ExecutionResult::Success();
}

core::ExecutionResult UpdateScoreContributionCommand::Execute() {
  const Move pending = turn_->PendingMove();
  if (pending == Move::Empty() || room_->GameMode() != kMugginsMode) {
    return core::ExecutionResult::Success();
  }
  // The member is reused between runs, so old parts must go before the call below fills it.
  components_.clear();
  try {
    GetMugginsScoreForMove(*turn_, BoneOnHand(pending.BoneID()),
                           BoneOnDesk(BoneOnDesk::EmptyParentID, pending.ParentID()), &components_);
  } catch (const std::exception&) {
    return InconsistentMove("UpdateScoreContributionCommand", pending);
  }
  int sum = 0;
  // The parts are tested by their total, not one by one: ends worth 4 and 6 are judged as 10. If
  // the total does not count as a score, nothing is shown.
  for (const BranchMugginsScore& end : components_) sum += end.Score;
  if (IsMugginsScore(sum)) turn_->ShowMugginsScoreAtTheEndOfTurn(components_);
  return core::ExecutionResult::Success();
}

}  // namespace game
