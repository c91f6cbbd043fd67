#pragma once
// Creates or joins the room of the game record: properties and options from GameCreation, the
// local player's frame and avatar cleared; a private game (or a request to create) creates the
// room, named "private-room-" + code for a private game and unnamed otherwise; any other game
// joins a random room matching the options. The client's own refusal is its to log; the
// command always succeeds. Frame loop only.

#include <memory>

#include "core/commands/runnable_command.h"
#include "core/records/game_creation.h"
#include "engine/container.h"
#include "matchmaking/protocol/room_request.h"

namespace matchmaking {

class CreateOrJoinCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<core::IGameCreation, protocol::IRoomRequests>;
  CreateOrJoinCommand(std::shared_ptr<core::IGameCreation> game_creation,
                      std::shared_ptr<protocol::IRoomRequests> rooms)
      : game_creation_(std::move(game_creation)), rooms_(std::move(rooms)) {}

  bool IsCreating() const { return is_creating_; }
  void SetIsCreating(bool creating) { is_creating_ = creating; }

  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<core::IGameCreation> game_creation_;
  std::shared_ptr<protocol::IRoomRequests> rooms_;
  bool is_creating_ = false;
};

}  // namespace matchmaking
