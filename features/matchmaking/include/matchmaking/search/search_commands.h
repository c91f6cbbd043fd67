#pragma once
// The two ways out of an opponent search (public and private): to the table once the game
// starts, or back to the lobby. Both run only in the GameSearch context. Frame loop only.
//
// MoveToGameCommand: hides "Search Opponents", "Search Opponents Private" and "Lobby_Bars"
// where shown, and shows "Game" (loaded hidden before the room was asked for). Success.
//
// LeaveSearchCommand: in a full room the game is about to start: Failure
// (CannotLeaveWhenRoomIsFull) and nothing else. Otherwise the connection manager leaves the
// room for the lobby, and the lobby's three scenes become the whole shown set. Success.

#include <memory>

#include "core/commands/runnable_command.h"
#include "core/scenes/scene_transition_controller.h"
#include "engine/container.h"
#include "table/api/players.h"
#include "wire/connection/connection_tasks.h"

namespace matchmaking {

class MoveToGameCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<core::SceneTransitionController>;
  explicit MoveToGameCommand(std::shared_ptr<core::SceneTransitionController> scenes)
      : scenes_(std::move(scenes)) {}
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::GameSearch;
  }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<core::SceneTransitionController> scenes_;
};

class LeaveSearchCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<core::SceneTransitionController, game::IRoomData,
                                core::connection::IConnectionTasks>;
  LeaveSearchCommand(std::shared_ptr<core::SceneTransitionController> scenes,
                     std::shared_ptr<game::IRoomData> room,
                     std::shared_ptr<core::connection::IConnectionTasks> connection)
      : scenes_(std::move(scenes)), room_(std::move(room)), connection_(std::move(connection)) {}
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::GameSearch;
  }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<core::SceneTransitionController> scenes_;
  std::shared_ptr<game::IRoomData> room_;
  std::shared_ptr<core::connection::IConnectionTasks> connection_;
};

}  // namespace matchmaking
