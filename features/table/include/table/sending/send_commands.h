#pragma once
// The table's three sends through the room: the move, the take and Ready. Each reports a send
// dropped outside a room as Failure(ActionIsNotPossible), so a chain never counts it as sent.
// Game commands; frame loop only.

#include <memory>

#include "core/startup/application_state.h"
#include "engine/container.h"
#include "table/commands/game_command.h"
#include "table/model/active_turn.h"
#include "table/model/boneyard.h"
#include "table/room/game_room_sender.h"

namespace game {

// Sends PendingMove. A send dropped outside a room is Failure(ActionIsNotPossible): the move
// stays applied and pending, and the replay after the next resynchronisation sends it.
class SendMoveCommand final : public GameCommand {
 public:
  using Inject = engine::Inject<IGameRoomSender, IActiveTurn>;
  SendMoveCommand(std::shared_ptr<IGameRoomSender> sender, std::shared_ptr<IActiveTurn> turn)
      : sender_(std::move(sender)), turn_(std::move(turn)) {}
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IGameRoomSender> sender_;
  std::shared_ptr<IActiveTurn> turn_;
};

// Sends the Take of ClickedIndexCache; a send dropped outside a room is
// Failure(ActionIsNotPossible).
class SendTakeCommand final : public GameCommand {
 public:
  using Inject = engine::Inject<IGameRoomSender, IBoneyard>;
  SendTakeCommand(std::shared_ptr<IGameRoomSender> sender, std::shared_ptr<IBoneyard> boneyard)
      : sender_(std::move(sender)), boneyard_(std::move(boneyard)) {}
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IGameRoomSender> sender_;
  std::shared_ptr<IBoneyard> boneyard_;
};

// Ready for the next round, only while a game runs (else Unspecified); a dropped send is
// Failure(ActionIsNotPossible).
class SendReadyCommand final : public GameCommand {
 public:
  using Inject = engine::Inject<IGameRoomSender, core::ApplicationState>;
  SendReadyCommand(std::shared_ptr<IGameRoomSender> sender,
                   std::shared_ptr<core::ApplicationState> state)
      : sender_(std::move(sender)), state_(std::move(state)) {}
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IGameRoomSender> sender_;
  std::shared_ptr<core::ApplicationState> state_;
};

}  // namespace game
