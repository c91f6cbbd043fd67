/*
 * Holds the commands that follow the choice of a player count for a private game, and the chain
 * that orders them. The count is stored in the pregame first and then checked against the player's
 * rights; success moves on to the friends pregame, failure offers the unlock popup.
 */
#include "matchmaking/private_game/player_count_commands.h"

#include "core/feature_signals/bar_signals.h"
#include "core/scenes/scene_names.h"

namespace matchmaking {

using core::ExecutionResult;
using core::SceneNames;

ExecutionResult SetPlayerCountCommand::Execute() {
  pregame_->SetPlayersCount(players_count_);
  return ExecutionResult::Success();
}

ExecutionResult DispatchSelectedPlayerCountCommand::Execute() {
  // Two players need no right at all. Failure is no error here: it selects the unlock branch of
  // the chain.
  if (pregame_->PlayersCount() == 2 || player_->HasPermissionToCreateFourPlayerRoom() ||
      player_->VipTimer() > 0) {
    return ExecutionResult::Success();
  }
  return ExecutionResult::Failure(core::FailureReason::Unspecified);
}

ExecutionResult MoveToVsFriendsPregameCommand::Execute() {
  pregame_->SetVsFriends(true);
  signal_bus_->Fire(core::SetTopBarSignal::Hidden());
  signal_bus_->Fire(core::SetBottomBarSignal::Hidden());
  signal_bus_->Fire(core::SetBottomBarButtonSignal::Hidden());
  // Both popups' installers bind this command, so it closes whichever of the two is open.
  scenes_->DeactivateIfActive(SceneNames::ChoosePlayerCount_Popup, false);
  scenes_->DeactivateIfActive(SceneNames::PrivateGamePassPurchase_Popup, false);
  scenes_->MakeTransition(SceneNames::QuickGamePregame, SceneNames::Friends);
  return ExecutionResult::Success();
}

ExecutionResult ShowUnlockOptionsCommand::Execute() {
  scenes_->MakeTransition(SceneNames::PrivateGamePassPurchase_Popup,
                          SceneNames::ChoosePlayerCount_Popup);
  return ExecutionResult::Success();
}

// The same count command goes to the base and into set_count_, so FromSignal changes the very
// object the chain runs.
PrivateGameCreationChain::PrivateGameCreationChain(
    std::shared_ptr<SetPlayerCountCommand> set_count,
    std::shared_ptr<DispatchSelectedPlayerCountCommand> dispatch,
    std::shared_ptr<MoveToVsFriendsPregameCommand> move,
    std::shared_ptr<ShowUnlockOptionsCommand> unlock)
    : CommandChain(set_count), set_count_(std::move(set_count)) {
  after_count_ = core::ToChain(std::move(dispatch));
  after_count_->Then(std::move(move), std::move(unlock));
  Then(after_count_);
}

void PrivateGameCreationChain::FromSignal(const ChoosePlayerCountSignal& signal) {
  // The count must be in place before Run, as SetPlayerCountCommand reads it when it executes.
  set_count_->SetPlayersCount(signal.count);
  Run();
}

}  // namespace matchmaking
