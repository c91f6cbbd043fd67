#pragma once
// The road from a press of Play to a room request, and what follows a joined or failed room.
// Frame loop only.
//
// DispatchPlayChain: EnsureSufficientFundsCommand; on success GenerateRoomCodeCommand; then,
// whatever its result, PreloadScenesCommand; on its success DispatchPlaySignalCommand, which
// hands the room request to the connection manager (StartCreatingRoomSignal).
//
// PreloadScenesCommand loads "Game" and "Search Opponents" hidden and waits, once per frame,
// until the engine has both; when they are not there within preload_timeout, or the scene
// scope ends, it fires FailedNetworkTaskSignal (NotSpecified), so the failure handler clears
// the connecting flag, returns to the lobby and warns, and the chain stops.
//
// HandleFailedNetworkTaskCommand, on every failed room task while its context is active:
//   RoomNameAlreadyTaken  a new BottomBarPlaySignal: the whole road again with a new code
//   NotEnoughCoins        not connecting; back to the lobby; instant-buy message for coins
//   NotEnoughTickets      not connecting; back to the lobby; instant-buy message for tickets
//   anything else         not connecting; back to the lobby; the warning message
// It always succeeds.

#include <functional>
#include <memory>
#include <random>
#include <string>

#include "core/commands/async_command.h"
#include "core/commands/command_chain.h"
#include "core/commands/execution_guard.h"
#include "core/commands/runnable_command.h"
#include "core/models/player_global_data.h"
#include "core/records/game_creation.h"
#include "core/scenes/scene_manager.h"
#include "core/scenes/scene_transition_controller.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/signal_bus.h"
#include "matchmaking/models/connecting_state.h"
#include "matchmaking/models/quick_game_pregame.h"
#include "wire/connection/connection_signals.h"
#include "wire/connection/connection_tasks.h"

namespace matchmaking {

struct QuickGameUtils {
  // "private-room-" followed by the six-digit code.
  static std::string CreateRoomName(const std::string& room_code);
};

struct PlayDispatchTimings {
  // The wait for the preloaded scenes (the engine gives no end of its own).
  engine::Seconds preload_timeout{20.0};
};

// The stake must be covered by the balance of the bet currency (equal passes). Short: not
// connecting, the instant-buy message, Failure(InsufficientFunds). No stake chosen (no bets,
// or the index outside them): not connecting, Failure(Unspecified).
class EnsureSufficientFundsCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<IQuickGamePregame, core::IPlayerGlobalData, engine::SignalBus>;
  EnsureSufficientFundsCommand(std::shared_ptr<IQuickGamePregame> pregame,
                               std::shared_ptr<core::IPlayerGlobalData> player,
                               std::shared_ptr<engine::SignalBus> signal_bus)
      : pregame_(std::move(pregame)),
        player_(std::move(player)),
        signal_bus_(std::move(signal_bus)) {}
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::QuickGamePregame;
  }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IQuickGamePregame> pregame_;
  std::shared_ptr<core::IPlayerGlobalData> player_;
  std::shared_ptr<engine::SignalBus> signal_bus_;
};

// The source of room codes: a whole number from 0 to 999 999.
class IRoomCodeRandom {
 public:
  virtual ~IRoomCodeRandom() = default;
  virtual int Next() = 0;
};

// A private game gets a new six-digit code (leading zeros kept), any other game none.
class GenerateRoomCodeCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<core::IGameCreation, engine::Optional<IRoomCodeRandom>>;
  // Without a random source, a generator seeded by the platform is used.
  GenerateRoomCodeCommand(std::shared_ptr<core::IGameCreation> game_creation,
                          std::shared_ptr<IRoomCodeRandom> random);
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<core::IGameCreation> game_creation_;
  std::shared_ptr<IRoomCodeRandom> random_;
  std::mt19937 generator_;
};

class PreloadScenesCommand final : public core::RunnableAsyncCommand {
 public:
  using Inject =
      engine::Inject<core::SceneTransitionController, core::IContextManger, core::SceneManager,
                     engine::FrameLoop, engine::SignalBus, PlayDispatchTimings>;
  PreloadScenesCommand(std::shared_ptr<core::SceneTransitionController> scenes,
                       std::shared_ptr<core::IContextManger> contexts,
                       std::shared_ptr<core::SceneManager> scene_manager,
                       std::shared_ptr<engine::FrameLoop> loop,
                       std::shared_ptr<engine::SignalBus> signal_bus,
                       std::shared_ptr<PlayDispatchTimings> timings,
                       core::ExecutionContext allowed_context);
  core::ExecutionContext GetAllowedContext() const override { return allowed_context_; }
  engine::Task<core::ExecutionResult> Execute() override;
  // The wait ends (as a failure) when this token is cancelled: the scene's scope.
  void SetScope(engine::CancellationToken scope) { scope_ = std::move(scope); }

 private:
  std::shared_ptr<core::SceneTransitionController> scenes_;
  std::shared_ptr<core::IContextManger> contexts_;
  std::shared_ptr<core::SceneManager> scene_manager_;
  std::shared_ptr<engine::FrameLoop> loop_;
  std::shared_ptr<engine::SignalBus> signal_bus_;
  std::shared_ptr<PlayDispatchTimings> timings_;
  core::ExecutionContext allowed_context_;
  engine::CancellationToken scope_;
  core::FailedNetworkTaskSignal failed_;
};

class DispatchPlaySignalCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<engine::SignalBus>;
  DispatchPlaySignalCommand(std::shared_ptr<engine::SignalBus> signal_bus,
                            core::StartCreatingRoomSignal signal)
      : signal_bus_(std::move(signal_bus)), signal_(signal) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override {
    signal_bus_->Fire(signal_);
    return core::ExecutionResult::Success();
  }

 private:
  std::shared_ptr<engine::SignalBus> signal_bus_;
  core::StartCreatingRoomSignal signal_;
};

class DispatchPlayChain final : public core::CommandChain {
 public:
  using Inject = engine::Inject<EnsureSufficientFundsCommand, GenerateRoomCodeCommand,
                                PreloadScenesCommand, DispatchPlaySignalCommand>;
  DispatchPlayChain(std::shared_ptr<EnsureSufficientFundsCommand> funds,
                    std::shared_ptr<GenerateRoomCodeCommand> room_code,
                    std::shared_ptr<PreloadScenesCommand> preload,
                    std::shared_ptr<DispatchPlaySignalCommand> dispatch);

 private:
  std::shared_ptr<core::CommandChain> after_funds_;
  std::shared_ptr<core::CommandChain> after_room_code_;
};

// Once the room is joined: the search scenes, the room code in the bar for a private game,
// and the Game context.
class MoveToGameSearchCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<core::SceneTransitionController, core::IContextManger,
                                core::IGameCreation, engine::SignalBus>;
  MoveToGameSearchCommand(std::shared_ptr<core::SceneTransitionController> scenes,
                          std::shared_ptr<core::IContextManger> contexts,
                          std::shared_ptr<core::IGameCreation> game_creation,
                          std::shared_ptr<engine::SignalBus> signal_bus,
                          core::ExecutionContext allowed_context)
      : scenes_(std::move(scenes)),
        contexts_(std::move(contexts)),
        game_creation_(std::move(game_creation)),
        signal_bus_(std::move(signal_bus)),
        allowed_context_(allowed_context) {}
  core::ExecutionContext GetAllowedContext() const override { return allowed_context_; }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<core::SceneTransitionController> scenes_;
  std::shared_ptr<core::IContextManger> contexts_;
  std::shared_ptr<core::IGameCreation> game_creation_;
  std::shared_ptr<engine::SignalBus> signal_bus_;
  core::ExecutionContext allowed_context_;
};

// Before a private game, the friends list is fetched again.
class PreloadFriendsIfPrivateGameCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<core::IGameCreation, engine::SignalBus>;
  PreloadFriendsIfPrivateGameCommand(std::shared_ptr<core::IGameCreation> game_creation,
                                     std::shared_ptr<engine::SignalBus> signal_bus)
      : game_creation_(std::move(game_creation)), signal_bus_(std::move(signal_bus)) {}
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::QuickGamePregame;
  }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<core::IGameCreation> game_creation_;
  std::shared_ptr<engine::SignalBus> signal_bus_;
};

class HandleFailedNetworkTaskCommand final : public core::RunnableCommand {
 public:
  using Reason = core::FailedNetworkTaskSignal::FailureReason;
  using Inject =
      engine::Inject<IConnectingState, core::connection::IConnectionTasks, engine::SignalBus>;
  HandleFailedNetworkTaskCommand(std::shared_ptr<IConnectingState> connecting,
                                 std::shared_ptr<core::connection::IConnectionTasks> tasks,
                                 std::shared_ptr<engine::SignalBus> signal_bus,
                                 core::ExecutionContext allowed_context)
      : connecting_(std::move(connecting)),
        tasks_(std::move(tasks)),
        signal_bus_(std::move(signal_bus)),
        allowed_context_(allowed_context) {}
  core::ExecutionContext GetAllowedContext() const override { return allowed_context_; }
  core::ExecutionResult Execute() override;

  void RunFromSignal(const core::FailedNetworkTaskSignal& signal) {
    reason_ = signal.reason;
    Run();
  }

 private:
  std::shared_ptr<IConnectingState> connecting_;
  std::shared_ptr<core::connection::IConnectionTasks> tasks_;
  std::shared_ptr<engine::SignalBus> signal_bus_;
  core::ExecutionContext allowed_context_;
  Reason reason_ = Reason::NotSpecified;
};

// Keeps the model's connecting flag in step with the Play button.
class SetConnectingLoaderCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<IQuickGamePregame>;
  explicit SetConnectingLoaderCommand(std::shared_ptr<IQuickGamePregame> pregame)
      : pregame_(std::move(pregame)) {}
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::QuickGamePregame;
  }
  core::ExecutionResult Execute() override {
    pregame_->SetIsConnecting(is_connecting_);
    return core::ExecutionResult::Success();
  }
  void Run(bool is_connecting) {
    is_connecting_ = is_connecting;
    IRunnable::Run();
  }

 private:
  std::shared_ptr<IQuickGamePregame> pregame_;
  bool is_connecting_ = false;
};

}  // namespace matchmaking
