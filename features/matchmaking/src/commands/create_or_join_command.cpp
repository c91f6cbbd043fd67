/*
 * Builds the room options from the current game creation, then creates a room or joins a random
 * one.
 */
#include "matchmaking/commands/create_or_join_command.h"

#include "matchmaking/commands/play_dispatch.h"

namespace matchmaking {

core::ExecutionResult CreateOrJoinCommand::Execute() {
  const auto options = protocol::BuildRoomOptions(*game_creation_);
  rooms_->ClearLocalPlayerLook();
  // A game with friends is created even when is_creating_ is false, under a name built from its
  // room code.
  if (is_creating_ || game_creation_->VsFriends()) {
    const std::string name = game_creation_->VsFriends()
                                 ? QuickGameUtils::CreateRoomName(game_creation_->RoomCode())
                                 : std::string();
    rooms_->CreateRoom(name, options);
  } else {
    rooms_->JoinRandomRoom(options);
  }
  return core::ExecutionResult::Success();
}

}  // namespace matchmaking
