/*
 * Performs a local draw: it frees the clicked boneyard slot, gives the player the next announced
 * bone and records the slot so that it can be matched once later.
 */
#include "table/commands/take_commands.h"

#include <algorithm>

namespace game {

using core::ExecutionResult;
using core::FailureReason;

// Removes one entry per call: with slots 3, 7, 3, Consume(3) leaves 7, 3.
bool LocalDraws::Consume(int slot) {
  const auto found = std::find(slots.begin(), slots.end(), slot);
  if (found == slots.end()) return false;
  slots.erase(found);
  return true;
}

ExecutionResult ClientTakeCommand::Execute() {
  const int slot = boneyard_->ClickedIndexCache();
  if (slot == -1) return ExecutionResult::Failure(FailureReason::CommandWasNotInitialized);
  auto& announced = boneyard_->BonesToBeTaken();
  if (announced.empty()) return ExecutionResult::Failure(FailureReason::Unspecified);
  boneyard_->FreeSlotAtIndex(slot);
  draws_->slots.push_back(slot);
  const BoneOnHand bone = announced.front();
  announced.erase(announced.begin());
  players_->LocalPlayer().AddFromBoneyard(bone);
  // Measured after the erase. With two bones announced, the first draw leaves the boneyard open
  // and the second closes it.
  const bool last = announced.empty();
  if (sounds_) sounds_->Play(last ? TableSound::BoneDrawFinal : TableSound::BoneDraw);
  if (last) boneyard_->SetIsOpen(false);
  return ExecutionResult::Success();
}

}  // namespace game
