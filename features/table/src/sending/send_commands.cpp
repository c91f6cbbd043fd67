/*
 * Sends the player's move, take and ready messages, each read from the table's state when the
 * command runs. A result other than Sent becomes an ActionIsNotPossible failure.
 */
#include "table/sending/send_commands.h"

namespace game {

using core::ExecutionResult;
using core::FailureReason;

ExecutionResult SendMoveCommand::Execute() {
  if (sender_->SendMove(turn_->PendingMove()) != SendResult::Sent) {
    return ExecutionResult::Failure(FailureReason::ActionIsNotPossible);
  }
  return ExecutionResult::Success();
}

ExecutionResult SendTakeCommand::Execute() {
  // The clicked slot must already be cached in the boneyard when this runs.
  if (sender_->SendTake(boneyard_->ClickedIndexCache()) != SendResult::Sent) {
    return ExecutionResult::Failure(FailureReason::ActionIsNotPossible);
  }
  return ExecutionResult::Success();
}

ExecutionResult SendReadyCommand::Execute() {
  // Nothing is sent outside a running game.
  if (!state_->IsGameRunning()) return ExecutionResult::Failure(FailureReason::Unspecified);
  if (sender_->SendReady() != SendResult::Sent) {
    return ExecutionResult::Failure(FailureReason::ActionIsNotPossible);
  }
  return ExecutionResult::Success();
}

}  // namespace game
