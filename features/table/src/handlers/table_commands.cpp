/*
 * Commands that clear the table, restore it from a sync message and lay the pending move on the
 * desk. A sync runs with the movement durations set to zero and keeps the pending move for
 * resending. Rendering a move checks the parent and the hand before it touches the desk, and asks
 * for a sync when the parent is unknown.
 */
#include "table/handlers/table_commands.h"

#include <algorithm>

#include "core/log/debug.h"
#include "table/model/players_mapping.h"
#include "table/signals/table_signals.h"

namespace game {

using core::ExecutionResult;
using core::FailureReason;

ExecutionResult DespawnBonesAndCloseBoneyardCommand::Execute() {
  desk_->PlacedBones().Clear();
  players_->DisposeBones();
  draws_->slots.clear();
  boneyard_->Clear();
  boneyard_->SetIsOpen(false);
  // Fired last, once the desk, the hands and the boneyard have all been emptied.
  bus_->Fire(AssertBonesAreFreeSignal{});
  return ExecutionResult::Success();
}

ExecutionResult HandleSyncCommand::Execute() {
  auto& desk = settings_->desk;
  auto& boneyard = settings_->boneyard;
  // The order matters: the values are put back by index 0, 1 and 2 below.
  backup_ = {desk.bone_on_hand_to_desk_movement_duration,
             boneyard.boneyard_to_hand_movement_duration, boneyard.interval_between_drawing_bones};
  desk.bone_on_hand_to_desk_movement_duration = 0;
  boneyard.boneyard_to_hand_movement_duration = 0;
  boneyard.interval_between_drawing_bones = 0;
  // The base logs and turns a throw into a failure; the durations come back either way.
  const ExecutionResult result = HandleGameMessageCommand::Execute();
  desk.bone_on_hand_to_desk_movement_duration = backup_[0];
  boneyard.boneyard_to_hand_movement_duration = backup_[1];
  boneyard.interval_between_drawing_bones = backup_[2];
  return result;
}

void HandleSyncCommand::HandleMessage(const protocol::SyncMessage& message) {
  // Saved so that a move not yet confirmed by the restored desk can be sent again.
  turn_->SetMoveToResendAfterSync(turn_->PendingMove());
  boneyard_->BonesToBeTaken().clear();
  IPlayer& local = players_->LocalPlayer();
  boneyard_->SetInitialDraw(static_cast<int>(message.hand.size()));
  local.AddFromInitialDraw(message.hand);
  for (std::size_t i = 0; i < message.hand_sizes.size(); ++i) {
    const std::optional<int> actor = PlayersMapping::ActorOfEntry(static_cast<int>(i));
    IPlayer* player = actor ? PlayerExtensions::GetPlayer(*players_, *actor) : nullptr;
    // The local hand was filled from message.hand above, so dealing it here would double it;
    // entries without a player are skipped.
    if (player == nullptr || player == &local) continue;
    const int count = message.hand_sizes[i];
    boneyard_->SetInitialDraw(count);
    player->AddFromInitialDraw(
        std::vector<BoneOnHand>(static_cast<std::size_t>(count), BoneOnHand::Dummy()));
  }
  boneyard_->SetFilledSlots(message.filled_slots);
  // Bones are laid in the order of the message, each against the parent it names.
  for (const Move& move : message.desk) desk_->PlaceBone(move.BoneID(), move.ParentID());
  // The running flag follows the state in the message, so a sync can also end a game.
  state_->SetIsGameRunning(IsGameRunning(message.state));
}

ExecutionResult RenderMoveCommand::Execute() {
  const Move move = turn_->PendingMove();
  // The start of a turn empties the pending move, so rendering before a move message has arrived
  // fails here.
  if (move == Move::Empty()) return ExecutionResult::Failure(FailureReason::UnavailableMove);
  const auto& placed = desk_->PlacedBones();
  const bool parent_known =
      placed.Empty() || std::any_of(placed.begin(), placed.end(), [&](const BoneOnDesk& bone) {
        return bone.ID() == move.ParentID();
      });
  if (!parent_known) {
    sender_->RequestSync();
    return ExecutionResult::Failure(FailureReason::UnavailableMove);
  }
  IPlayer* active = turn_->ActivePlayer();
  if (active == nullptr) {
    core::Debug::LogErrorForVesperReport("Trying to render move while there's no active player");
    return ExecutionResult::Failure(FailureReason::Unspecified);
  }
  auto& hand = active->BonesOnHand();
  if (active != &players_->LocalPlayer()) {
    // Opponents hold dummies, so any one will do and the last is removed.
    if (!hand.Empty()) hand.RemoveAt(hand.Count() - 1);
  } else {
    const auto found = std::find_if(hand.begin(), hand.end(),
                                    [&](BoneOnHand bone) { return bone.ID() == move.BoneID(); });
    // Leaves before PlaceBone, so a bone missing from the local hand does not reach the desk.
    if (found == hand.end()) return ExecutionResult::Failure(FailureReason::BoneNotFound);
    hand.RemoveAt(static_cast<std::size_t>(found - hand.begin()));
  }
  desk_->PlaceBone(move.BoneID(), move.ParentID());
  return ExecutionResult::Success();
}

}  // namespace game
