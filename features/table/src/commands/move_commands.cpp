/*
 * Takes a local move from a chosen bone to a changed desk. TryPlacingBoneCommand finds where a
 * bone fits and announces the selection, CreateMoveCommand turns the stored selection into the
 * pending move, and ClientMoveCommand applies it to hand and desk. The pending move is the shared
 * slot between these steps; it must be empty before a new move starts and is emptied by
 * ClearPendingMoveCommand. A move kept for resending enters through the same slot.
 */
#include "table/commands/move_commands.h"

#include <algorithm>

namespace game {

using core::ExecutionResult;
using core::FailureReason;

namespace {

bool IsListed(IActiveTurn& turn, Move move) {
  const auto& moves = turn.AvailableMoves();
  return std::find(moves.begin(), moves.end(), move) != moves.end();
}

// Removes the first hand entry with the bone's id; false when the hand does not hold it.
bool RemoveFromHand(IPlayer& player, int bone_id) {
  auto& hand = player.BonesOnHand();
  for (std::size_t i = 0; i < hand.Count(); ++i) {
    if (hand[i].ID() != bone_id) continue;
    hand.RemoveAt(i);
    return true;
  }
  return false;
}

}  // namespace

// Lets only one move be under way: a new one would overwrite the pending move that other steps
// still read.
ExecutionResult EnsureEmptyPendingMove::Execute() {
  if (turn_->PendingMove() != Move::Empty()) {
    return ExecutionResult::Failure(FailureReason::Unspecified);
  }
  return ExecutionResult::Success();
}

ExecutionResult CreateMoveCommand::Execute() {
  const BoneOnHand hand = turn_->SelectedOnHand();
  if (hand == BoneOnHand::Dummy())
    return ExecutionResult::Failure(FailureReason::BoneOnHandIsEmpty);
  const int parent = turn_->SelectedOnDesk().ID();
  for (const Move& move : turn_->AvailableMoves()) {
    // Both ids must match. With (5, 2) and (5, 9) listed, bone 5 in hand and 9 chosen on the desk,
    // the second move is taken.
    if (move.BoneID() != hand.ID() || move.ParentID() != parent) continue;
    turn_->SetPendingMove(move);
    return ExecutionResult::Success();
  }
  return ExecutionResult::Failure(FailureReason::Unspecified);
}

ExecutionResult ClientMoveCommand::Execute() {
  IPlayer& local = players_->LocalPlayer();
  if (!local.IsActive()) return ExecutionResult::Failure(FailureReason::NotAnActivePlayer);
  const Move move = turn_->PendingMove();
  // Checked again although CreateMoveCommand picks from the list, because a resent move comes from
  // an earlier turn and may no longer be listed.
  if (move == Move::Empty() || !IsListed(*turn_, move)) {
    return ExecutionResult::Failure(FailureReason::UnavailableMove);
  }
  // The last step that can fail. It leaves the hand untouched when the bone is missing, so every
  // failure here happens before any state has changed.
  if (!RemoveFromHand(local, move.BoneID())) {
    return ExecutionResult::Failure(FailureReason::BoneNotFound);
  }
  desk_->PlaceBone(move.BoneID(), move.ParentID());
  turn_->SetSelectedOnDesk(BoneOnDesk::Dummy());
  turn_->SetSelectedOnHand(BoneOnHand::Dummy());
  // The timer is stopped while the active player is still known; the next line clears it. The
  // pending move stays set for the commands that follow.
  if (IPlayer* active = turn_->ActivePlayer()) active->StopTimer();
  turn_->SetActivePlayer(nullptr);
  return ExecutionResult::Success();
}

// Moves the kept move over rather than copying it, so it is redone at most once. With nothing
// kept, the pending move becomes empty and this still succeeds; ClientMoveCommand then refuses it.
ExecutionResult AssignMoveForResendingCommand::Execute() {
  turn_->SetPendingMove(turn_->MoveToResendAfterSync());
  turn_->SetMoveToResendAfterSync(Move::Empty());
  return ExecutionResult::Success();
}

ExecutionResult ClearPendingMoveCommand::Execute() {
  turn_->SetPendingMove(Move::Empty());
  return ExecutionResult::Success();
}

// One fitting place is played at once, several leave the choice to the player. For bone 5, the
// list (5, 2), (7, 2) gives a single match, while (5, 2), (5, 9) ends as ambiguous at the second.
ExecutionResult TryPlacingBoneCommand::Execute() {
  const Move* found = nullptr;
  for (const Move& move : turn_->AvailableMoves()) {
    if (move.BoneID() != bone_) continue;
    if (found == nullptr) {
      found = &move;
      continue;
    }
    // The bone fits more than one place: it stays selected (the desk rings the ends it may
    // join) and the hand holds it until the player taps the wanted end or cancels.
    const BoneOnHand selected = turn_->SelectedOnHand();
    const auto& hand = players_->LocalPlayer().BonesOnHand();
    // The selection may name a bone that has since left the hand; it is then cleared instead of
    // being held for a choice.
    const bool held = std::find(hand.begin(), hand.end(), selected) != hand.end();
    if (!held) {
      turn_->SetSelectedOnHand(BoneOnHand::Dummy());
      return ExecutionResult::Failure(FailureReason::BoneNotFound);
    }
    if (resolver_) resolver_->HoldForChoice(selected);
    return ExecutionResult::Failure(FailureReason::AmbiguousMove);
  }
  if (found == nullptr) {
    turn_->SetSelectedOnHand(BoneOnHand::Dummy());
    return ExecutionResult::Failure(FailureReason::UnavailableMove);
  }
  const Move move = *found;  // the signals below may change the list
  // The hand bone is announced before the desk bone, since a move can be created only when the
  // hand selection is already in place.
  bus_->Fire(BoneOnHandSelectedSignal{bone_});
  bus_->Fire(BoneOnDeskSelectedSignal{move.ParentID()});
  return ExecutionResult::Success();
}

}  // namespace game
