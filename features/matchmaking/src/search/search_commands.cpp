/*
 * Two commands that end the opponent search: one takes the search scenes down and loads the game
 * scene, the other rejoins the lobby and puts its three scenes up.
 */
#include "matchmaking/search/search_commands.h"

#include <string>

#include "core/scenes/scene_names.h"

namespace matchmaking {

using core::SceneNames;

core::ExecutionResult MoveToGameCommand::Execute() {
  scenes_->DeactivateIfActive(SceneNames::FindOpponent, false);
  scenes_->DeactivateIfActive(SceneNames::PrivateFindOpponent, false);
  scenes_->DeactivateIfActive(SceneNames::Lobby_Bars, false);
  scenes_->LoadAndActivate(SceneNames::Game);
  return core::ExecutionResult::Success();
}

core::ExecutionResult LeaveSearchCommand::Execute() {
  // A full room refuses before anything is touched, so connection and scenes stay as they were.
  if (room_->IsRoomFull()) {
    return core::ExecutionResult::Failure(core::FailureReason::CannotLeaveWhenRoomIsFull);
  }
  connection_->JoinLobby();
  scenes_->SetActiveScenes({std::string(SceneNames::Lobby_Background),
                            std::string(SceneNames::Lobby_Bars),
                            std::string(SceneNames::Lobby_Main)});
  return core::ExecutionResult::Success();
}

}  // namespace matchmaking
