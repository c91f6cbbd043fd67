#pragma once
// The commands that take the player away from the table: to the results after a finished game,
// to the lobby after leaving or a kick, and the settings popup opened from the table. Frame
// loop only.
//
// Contexts: the table's own steps run in Game; PrepareToLeaveGameCommand swaps Game for
// PostGame, in which the advert and the scene moves run; the scene move ends PostGame.

#include <memory>

#include "core/commands/async_command.h"
#include "core/commands/execution_guard.h"
#include "core/commands/runnable_command.h"
#include "core/startup/application_state.h"
#include "core/timers/task_tracker.h"
#include "engine/frame_loop.h"
#include "engine/signal_bus.h"
#include "table/commands/game_async_command.h"
#include "table/commands/game_command.h"
#include "table/leave/leave_scenes.h"
#include "table/model/active_turn.h"

namespace game {

struct LeaveTimings {
  // The results wait for the round-end reveal at most this long: the reveal holds its phase
  // for at most 10 s, and a table torn down mid-reveal never stops it, so without a cap the
  // results would never appear.
  engine::Seconds reveal_phase_cap{15.0};
  // How long the settings popup has to ask to be shown before its opening counts as failed.
  engine::Seconds settings_popup_wait{10.0};
};

// Refuses (Unspecified) while the results screen is up (the GameOver context is active).
class CheckThatNotOnGameOverScreen final : public GameCommand {
 public:
  using Inject = engine::Inject<core::IContextManger>;
  explicit CheckThatNotOnGameOverScreen(std::shared_ptr<core::IContextManger> contexts)
      : contexts_(std::move(contexts)) {}
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<core::IContextManger> contexts_;
};

// The game stops: the running flag goes down (Ready sends nothing from here), the active
// player's timer stops, an open leave-match message closes and "Settings_Popup" is hidden.
class StopGameActivityCommand final : public GameCommand {
 public:
  using Inject =
      engine::Inject<core::ApplicationState, IActiveTurn, engine::SignalBus, ILeaveScenes>;
  StopGameActivityCommand(std::shared_ptr<core::ApplicationState> state,
                          std::shared_ptr<IActiveTurn> turn, std::shared_ptr<engine::SignalBus> bus,
                          std::shared_ptr<ILeaveScenes> scenes)
      : state_(std::move(state)),
        turn_(std::move(turn)),
        bus_(std::move(bus)),
        scenes_(std::move(scenes)) {}
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<core::ApplicationState> state_;
  std::shared_ptr<IActiveTurn> turn_;
  std::shared_ptr<engine::SignalBus> bus_;
  std::shared_ptr<ILeaveScenes> scenes_;
};

// Waits, checking once per frame, while "BonesRevealingPhase" runs, at most the cap; success
// either way, so the results always follow.
class WaitForEndRoundTasksToCompleteCommand final : public GameAsyncCommand {
 public:
  using Inject = engine::Inject<core::ITaskTracker, engine::FrameLoop, LeaveTimings>;
  WaitForEndRoundTasksToCompleteCommand(std::shared_ptr<core::ITaskTracker> tasks,
                                        std::shared_ptr<engine::FrameLoop> loop,
                                        std::shared_ptr<LeaveTimings> timings)
      : tasks_(std::move(tasks)), loop_(std::move(loop)), timings_(std::move(timings)) {}
  engine::Task<core::ExecutionResult> Execute() override;

 private:
  std::shared_ptr<core::ITaskTracker> tasks_;
  std::shared_ptr<engine::FrameLoop> loop_;
  std::shared_ptr<LeaveTimings> timings_;
};

// Game off, PostGame on: from here the table's commands and handlers are refused.
class PrepareToLeaveGameCommand final : public GameCommand {
 public:
  using Inject = engine::Inject<core::IContextManger>;
  explicit PrepareToLeaveGameCommand(std::shared_ptr<core::IContextManger> contexts)
      : contexts_(std::move(contexts)) {}
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<core::IContextManger> contexts_;
};

// The interstitial advert step of the leave chains. Until the adverts are built no advert is
// ever loaded, so it fails at once (ActionIsNotPossible), which the chains step over.
class NoInterstitialCommand final : public core::RunnableCommand {
 public:
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::PostGame;
  }
  core::ExecutionResult Execute() override {
    return core::ExecutionResult::Failure(core::FailureReason::ActionIsNotPossible);
  }
};

// The advert step the chains run: the adverts' interstitial command once it exists.
struct InterstitialStep {
  std::shared_ptr<core::IRunnable> command;
};

// Exactly "Lobby_Background" and "GameOver" shown; PostGame ends.
class MoveToGameOverSceneCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<ILeaveScenes, core::IContextManger>;
  MoveToGameOverSceneCommand(std::shared_ptr<ILeaveScenes> scenes,
                             std::shared_ptr<core::IContextManger> contexts)
      : scenes_(std::move(scenes)), contexts_(std::move(contexts)) {}
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::PostGame;
  }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<ILeaveScenes> scenes_;
  std::shared_ptr<core::IContextManger> contexts_;
};

// The search and pregame scenes hidden, "Game" replaced by "Lobby_Main"; PostGame ends.
class MoveToLobbyCommand : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<ILeaveScenes, core::IContextManger>;
  MoveToLobbyCommand(std::shared_ptr<ILeaveScenes> scenes,
                     std::shared_ptr<core::IContextManger> contexts)
      : scenes_(std::move(scenes)), contexts_(std::move(contexts)) {}
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::PostGame;
  }
  core::ExecutionResult Execute() override;

 protected:
  std::shared_ptr<ILeaveScenes> scenes_;
  std::shared_ptr<core::IContextManger> contexts_;
};

// After leaving the room outside a game: the lobby move, but only from the post-game or the
// search context; elsewhere (lobby, results) ContextRestriction and nothing happens.
class MoveToLobbyOnKickCommand final : public MoveToLobbyCommand {
 public:
  using MoveToLobbyCommand::MoveToLobbyCommand;
  using Inject = MoveToLobbyCommand::Inject;
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override;
};

// While a game runs, fires LeaveGameSignal (which leaves the table for the lobby).
class EmitLeaveIfGameIsActiveCommand final : public GameCommand {
 public:
  using Inject = engine::Inject<core::ApplicationState, engine::SignalBus>;
  EmitLeaveIfGameIsActiveCommand(std::shared_ptr<core::ApplicationState> state,
                                 std::shared_ptr<engine::SignalBus> bus)
      : state_(std::move(state)), bus_(std::move(bus)) {}
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<core::ApplicationState> state_;
  std::shared_ptr<engine::SignalBus> bus_;
};

// Opens "Settings_Popup" and, once it asks to be shown, puts it into its in-game mode. The
// request is awaited from before the load, so one made at once is not missed; a popup that
// never asks within the wait is a failure (Unspecified).
class OpenSettingsCommand final : public GameAsyncCommand {
 public:
  using Inject = engine::Inject<engine::SignalBus, ILeaveScenes, engine::FrameLoop, LeaveTimings>;
  OpenSettingsCommand(std::shared_ptr<engine::SignalBus> bus, std::shared_ptr<ILeaveScenes> scenes,
                      std::shared_ptr<engine::FrameLoop> loop,
                      std::shared_ptr<LeaveTimings> timings)
      : bus_(std::move(bus)),
        scenes_(std::move(scenes)),
        loop_(std::move(loop)),
        timings_(std::move(timings)) {}
  engine::Task<core::ExecutionResult> Execute() override;

 private:
  std::shared_ptr<engine::SignalBus> bus_;
  std::shared_ptr<ILeaveScenes> scenes_;
  std::shared_ptr<engine::FrameLoop> loop_;
  std::shared_ptr<LeaveTimings> timings_;
};

}  // namespace game
