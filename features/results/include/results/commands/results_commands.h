#pragma once
// What the results screen leads to: play again with the same choices, back to the search, a
// rematch with the same friends, a friend request, back to the same tournament, back to the
// lobby, back to the table when a new game starts or is found running, the connecting loader
// and the hand-over to the cashback wheel. Frame loop only.

#include <memory>
#include <optional>
#include <string>

#include "core/commands/async_command.h"
#include "core/commands/command_chain.h"
#include "core/commands/execution_guard.h"
#include "core/commands/runnable_command.h"
#include "core/scenes/scene_transition_controller.h"
#include "core/startup/enter_to_lobby_sequence.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/signal_bus.h"
#include "results/model/game_over.h"
#include "table/api/game_room.h"
#include "table/api/players.h"
#include "wire/connection/connection_tasks.h"
#include "wire/connection/network_state_adapter.h"

namespace results {

struct ResultsTimings {
  engine::Seconds connection_wait{15.0};  // each wait for the lobby or a room
  engine::Seconds tournament_wait{15.0};  // the whole return to a tournament
  engine::Seconds cashback_delay{2.0};
};

// Waits until the connection is in `state` for at most `timeout`; whether it got there.
engine::Task<bool> WaitForConnectionState(engine::FrameLoop& loop,
                                          core::connection::INetworkStateAdapter& network,
                                          core::connection::ConnectionInternalState state,
                                          engine::Seconds timeout, engine::CancellationToken token);

// The lobby, then "QuickGame" loaded hidden, then its play action with the current choices, then
// a room: success once in a room. One run at a time.
class PlayAgainCommand final : public core::RunnableAsyncCommand {
 public:
  using Inject =
      engine::Inject<core::connection::IConnectionTasks, core::connection::INetworkStateAdapter,
                     core::SceneTransitionController, core::IContextManger, engine::SignalBus,
                     engine::FrameLoop, ResultsTimings>;
  PlayAgainCommand(std::shared_ptr<core::connection::IConnectionTasks> connection,
                   std::shared_ptr<core::connection::INetworkStateAdapter> network,
                   std::shared_ptr<core::SceneTransitionController> scenes,
                   std::shared_ptr<core::IContextManger> contexts,
                   std::shared_ptr<engine::SignalBus> signal_bus,
                   std::shared_ptr<engine::FrameLoop> loop, std::shared_ptr<ResultsTimings> timings)
      : connection_(std::move(connection)),
        network_(std::move(network)),
        scenes_(std::move(scenes)),
        contexts_(std::move(contexts)),
        signal_bus_(std::move(signal_bus)),
        loop_(std::move(loop)),
        timings_(std::move(timings)) {}
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::GameOver;
  }
  engine::Task<core::ExecutionResult> Execute() override;
  bool IsRunning() const { return running_; }

 private:
  std::shared_ptr<core::connection::IConnectionTasks> connection_;
  std::shared_ptr<core::connection::INetworkStateAdapter> network_;
  std::shared_ptr<core::SceneTransitionController> scenes_;
  std::shared_ptr<core::IContextManger> contexts_;
  std::shared_ptr<engine::SignalBus> signal_bus_;
  std::shared_ptr<engine::FrameLoop> loop_;
  std::shared_ptr<ResultsTimings> timings_;
  bool running_ = false;
};

// From the results to "Search Opponents", in the Game context.
class BackToSearchCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<core::SceneTransitionController, core::IContextManger>;
  BackToSearchCommand(std::shared_ptr<core::SceneTransitionController> scenes,
                      std::shared_ptr<core::IContextManger> contexts)
      : scenes_(std::move(scenes)), contexts_(std::move(contexts)) {}
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::GameOver;
  }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<core::SceneTransitionController> scenes_;
  std::shared_ptr<core::IContextManger> contexts_;
};

// Play again, then the search on success.
class PlayAgainChain final : public core::CommandChain {
 public:
  using Inject = engine::Inject<PlayAgainCommand, BackToSearchCommand>;
  PlayAgainChain(std::shared_ptr<PlayAgainCommand> play_again,
                 std::shared_ptr<BackToSearchCommand> back_to_search);
};

// The local player's "ready" for a rematch in the same room; Failure(Unspecified) outside one.
class SetReadyForRematchCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<game::IGameRoom, core::IContextManger>;
  SetReadyForRematchCommand(std::shared_ptr<game::IGameRoom> room,
                            std::shared_ptr<core::IContextManger> contexts)
      : room_(std::move(room)), contexts_(std::move(contexts)) {}
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::GameOver;
  }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<game::IGameRoom> room_;
  std::shared_ptr<core::IContextManger> contexts_;
};

// Room event 13 with the opponent's actor number; no answer is awaited.
class IFriendRequests {
 public:
  virtual ~IFriendRequests() = default;
  virtual void SendFriendRequest(int actor_number) = 0;
};

class SendFriendRequestCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<IFriendRequests>;
  explicit SendFriendRequestCommand(std::shared_ptr<IFriendRequests> requests)
      : requests_(std::move(requests)) {}
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::GameOver;
  }
  void SetPlayerId(int id) { player_id_ = id; }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IFriendRequests> requests_;
  int player_id_ = -1;
};

// Back to the lobby, then the tournament of the room shown; Failure(Unspecified) when it is
// not shown within the time limit (the results stay).
class MoveToTheSameTournamentCommand final : public core::RunnableAsyncCommand {
 public:
  using Inject =
      engine::Inject<core::connection::IConnectionTasks, core::connection::INetworkStateAdapter,
                     IGameOver, game::IRoomData, core::SceneTransitionController, engine::SignalBus,
                     engine::FrameLoop, ResultsTimings>;
  MoveToTheSameTournamentCommand(std::shared_ptr<core::connection::IConnectionTasks> connection,
                                 std::shared_ptr<core::connection::INetworkStateAdapter> network,
                                 std::shared_ptr<IGameOver> model,
                                 std::shared_ptr<game::IRoomData> room,
                                 std::shared_ptr<core::SceneTransitionController> scenes,
                                 std::shared_ptr<engine::SignalBus> signal_bus,
                                 std::shared_ptr<engine::FrameLoop> loop,
                                 std::shared_ptr<ResultsTimings> timings)
      : connection_(std::move(connection)),
        network_(std::move(network)),
        model_(std::move(model)),
        room_(std::move(room)),
        scenes_(std::move(scenes)),
        signal_bus_(std::move(signal_bus)),
        loop_(std::move(loop)),
        timings_(std::move(timings)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  engine::Task<core::ExecutionResult> Execute() override;

 private:
  std::shared_ptr<core::connection::IConnectionTasks> connection_;
  std::shared_ptr<core::connection::INetworkStateAdapter> network_;
  std::shared_ptr<IGameOver> model_;
  std::shared_ptr<game::IRoomData> room_;
  std::shared_ptr<core::SceneTransitionController> scenes_;
  std::shared_ptr<engine::SignalBus> signal_bus_;
  std::shared_ptr<engine::FrameLoop> loop_;
  std::shared_ptr<ResultsTimings> timings_;
};

// The lobby, "Lobby_Main" in place of the results, and the enter-lobby sequence.
class MoveToLobbyCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<core::connection::IConnectionTasks, core::SceneTransitionController,
                                core::EnterToLobbySequence>;
  MoveToLobbyCommand(std::shared_ptr<core::connection::IConnectionTasks> connection,
                     std::shared_ptr<core::SceneTransitionController> scenes,
                     std::shared_ptr<core::EnterToLobbySequence> enter_lobby)
      : connection_(std::move(connection)),
        scenes_(std::move(scenes)),
        enter_lobby_(std::move(enter_lobby)) {}
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::GameOver;
  }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<core::connection::IConnectionTasks> connection_;
  std::shared_ptr<core::SceneTransitionController> scenes_;
  std::shared_ptr<core::EnterToLobbySequence> enter_lobby_;
};

// A new game started in the room (a rematch or any other): back to the table.
class BackToGameCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<core::SceneTransitionController>;
  explicit BackToGameCommand(std::shared_ptr<core::SceneTransitionController> scenes)
      : scenes_(std::move(scenes)) {}
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::GameOver;
  }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<core::SceneTransitionController> scenes_;
};

// Writes the model's connecting flag (the play-again and tournament loaders).
class SetConnectingLoaderCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<IGameOver>;
  explicit SetConnectingLoaderCommand(std::shared_ptr<IGameOver> model)
      : model_(std::move(model)) {}
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::GameOver;
  }
  void SetValue(bool value) { value_ = value; }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IGameOver> model_;
  bool value_ = false;
};

// With the wheel offered: after a pause, "GameOver" and "Cashback Popup" become the active
// scenes. Not context-restricted; started from the handled signal and not awaited.
class MoveToCashbackCommand final {
 public:
  using Inject =
      engine::Inject<IGameOver, core::SceneTransitionController, engine::FrameLoop, ResultsTimings>;
  MoveToCashbackCommand(std::shared_ptr<IGameOver> model,
                        std::shared_ptr<core::SceneTransitionController> scenes,
                        std::shared_ptr<engine::FrameLoop> loop,
                        std::shared_ptr<ResultsTimings> timings)
      : model_(std::move(model)),
        scenes_(std::move(scenes)),
        loop_(std::move(loop)),
        timings_(std::move(timings)) {}
  engine::Task<void> Execute(engine::CancellationToken token);

 private:
  std::shared_ptr<IGameOver> model_;
  std::shared_ptr<core::SceneTransitionController> scenes_;
  std::shared_ptr<engine::FrameLoop> loop_;
  std::shared_ptr<ResultsTimings> timings_;
};

}  // namespace results
