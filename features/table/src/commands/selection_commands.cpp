/*
 * Stores which bones the player has chosen in the shared turn state and undoes a choice. The desk
 * side arrives through a one-signal buffer that SaveDeskSelectionCommand empties. For the first
 * bone of a game, TriggerEmptyParentSelectionCommand fires the desk signal with the empty parent
 * id.
 */
#include "table/commands/selection_commands.h"

namespace game {

using core::ExecutionResult;
using core::FailureReason;

ExecutionResult SaveHandSelectionCommand::Execute() {
  turn_->SetSelectedOnHand(BoneOnHand(bone_));
  return ExecutionResult::Success();
}

ExecutionResult SaveDeskSelectionCommand::Execute() {
  if (!buffer_->has_signal) return ExecutionResult::Failure(FailureReason::Unspecified);
  const int id = buffer_->signal.BoneID;
  // Used up before the lookup, so a signal that matches no bone is not tried again on the next
  // run.
  buffer_->has_signal = false;
  auto& placed = desk_->PlacedBones();
  // The empty parent is a valid choice only while nothing lies on the desk.
  if (id == BoneOnDesk::EmptyParentID && placed.Empty()) {
    turn_->SetSelectedOnDesk(BoneOnDesk::Dummy());
    return ExecutionResult::Success();
  }
  for (const BoneOnDesk& bone : placed) {
    if (bone.ID() != id) continue;
    turn_->SetSelectedOnDesk(bone);
    return ExecutionResult::Success();
  }
  return ExecutionResult::Failure(FailureReason::Unspecified);
}

ExecutionResult TriggerEmptyParentSelectionCommand::Execute() {
  if (!desk_->PlacedBones().Empty()) return ExecutionResult::Failure(FailureReason::Unspecified);
  bus_->Fire(BoneOnDeskSelectedSignal{BoneOnDesk::EmptyParentID});
  return ExecutionResult::Success();
}

// Acts on the return from a pause, not on its start.
void ReturnSelectedBoneToHand::RunAfterPause(const core::AppPauseSignal& signal) {
  if (!signal.pause) Run();
}

ExecutionResult ReturnSelectedBoneToHand::Execute() {
  const BoneOnHand selected = turn_->SelectedOnHand();
  if (selected == BoneOnHand::Dummy() || !resolver_) {
    return ExecutionResult::Failure(FailureReason::Unspecified);
  }
  resolver_->ReturnToHand(selected);
  return ExecutionResult::Success();
}

}  // namespace game
