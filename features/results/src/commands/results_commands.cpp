/*
 * Carries out what the player can choose on the results screen: play again, rematch, the same
 * tournament, the lobby or a friend request. Most of the work is an order of connection, context
 * and scene changes, in which a later step relies on the earlier one having finished. The longer
 * commands are coroutines that wait on the frame loop under the limits in the timings. Failures
 * come back as an ExecutionResult, which a chain uses to decide whether to go on.
 */
#include "results/commands/results_commands.h"

#include <functional>

#include "core/feature_signals/bar_signals.h"
#include "core/feature_signals/navigation_signals.h"
#include "core/scenes/scene_names.h"
#include "core/signals/scene_signals.h"
#include "engine/task_delays.h"

namespace results {

using core::ExecutionContext;
using core::ExecutionResult;
using core::FailureReason;
using core::SceneNames;
using core::connection::ConnectionInternalState;

// True means that the state holds at the moment of return, so one that was reached and lost again
// counts as a failure. The loop and the network are held by reference and must outlive the wait.
engine::Task<bool> WaitForConnectionState(engine::FrameLoop& loop,
                                          core::connection::INetworkStateAdapter& network,
                                          ConnectionInternalState state, engine::Seconds timeout,
                                          engine::CancellationToken token) {
  // Already there: no frame is spent, and even a zero timeout succeeds.
  if (network.State() == state) co_return true;
  try {
    // Named locals: GCC 12 may destroy a temporary made inside a co_await expression twice.
    std::function<bool()> reached = [&network, state] { return network.State() == state; };
    auto wait = engine::WaitUntil(loop, std::move(reached), token);
    co_await engine::WithTimeout(loop, std::move(wait), timeout);
  } catch (const engine::TaskTimedOut&) {
    // The time-out ends the wait without an error: the caller looks at the state.
  }
  co_return network.State() == state;
}

engine::Task<ExecutionResult> PlayAgainCommand::Execute() {
  if (running_) co_return ExecutionResult::Failure(FailureReason::OnlyOneRunningInstanceAllowed);
  running_ = true;
  // Resets running_ on each way out, early returns and exceptions included; otherwise one failed
  // attempt would block all later ones.
  struct Clear {
    bool& flag;
    ~Clear() { flag = false; }
  } clear{running_};
  connection_->JoinLobby();
  if (!co_await WaitForConnectionState(*loop_, *network_, ConnectionInternalState::InLobby,
                                       timings_->connection_wait, {})) {
    co_return ExecutionResult::Failure(FailureReason::Unspecified);
  }
  const std::string quick_game(SceneNames::QuickGamePregame);
  std::function<bool(const core::SceneDeactivatedSignal&)> is_quick_game =
      [quick_game](const core::SceneDeactivatedSignal& s) { return s.SceneName() == quick_game; };
  // Asked for before the scene is told to close, so that a signal fired within that call can still
  // be caught.
  auto hidden = signal_bus_->First<core::SceneDeactivatedSignal>(std::move(is_quick_game));
  scenes_->LoadAndDeactivate(quick_game, false);
  co_await std::move(hidden);
  contexts_->ActivateContext(ExecutionContext::QuickGamePregame);
  // Fired once the pregame scene has been loaded and hidden and its context is active; this starts
  // the search whose room is awaited below.
  signal_bus_->Fire(core::BottomBarPlaySignal{});
  contexts_->ActivateContext(ExecutionContext::Game);
  const bool in_room = co_await WaitForConnectionState(
      *loop_, *network_, ConnectionInternalState::InRoom, timings_->connection_wait, {});
  // Closed whether or not a room was reached; the result was taken beforehand.
  contexts_->DeactivateContext(ExecutionContext::QuickGamePregame);
  co_return in_room ? ExecutionResult::Success()
                    : ExecutionResult::Failure(FailureReason::Unspecified);
}

ExecutionResult BackToSearchCommand::Execute() {
  scenes_->MakeTransition(SceneNames::FindOpponent, SceneNames::GameOver);
  contexts_->ActivateContext(ExecutionContext::Game);
  return ExecutionResult::Success();
}

PlayAgainChain::PlayAgainChain(std::shared_ptr<PlayAgainCommand> play_again,
                               std::shared_ptr<BackToSearchCommand> back_to_search)
    : core::CommandChain(std::move(play_again)) {
  // The search scene replaces the results only when PlayAgainCommand reports success; after a
  // failure the scenes stay as they are.
  ThenOnSuccess(std::move(back_to_search));
}

ExecutionResult SetReadyForRematchCommand::Execute() {
  // Without a local actor there is nobody to mark as ready, so this is checked before the game
  // context is touched.
  if (!room_->LocalActor()) return ExecutionResult::Failure(FailureReason::Unspecified);
  contexts_->ActivateContext(ExecutionContext::Game);
  if (!room_->SetLocalPlayerReady()) return ExecutionResult::Failure(FailureReason::Unspecified);
  return ExecutionResult::Success();
}

ExecutionResult SendFriendRequestCommand::Execute() {
  requests_->SendFriendRequest(player_id_);
  return ExecutionResult::Success();
}

engine::Task<ExecutionResult> MoveToTheSameTournamentCommand::Execute() {
  connection_->JoinLobby();
  // One limit covers both waits: with 10 seconds in all, 7 spent on reaching the lobby leave 3 for
  // the details scene.
  engine::TimeoutController limit(*loop_);
  const engine::CancellationToken token = limit.Timeout(timings_->tournament_wait);
  model_->SetIsConnecting(true);
  try {
    // Named locals: GCC 12 may destroy a temporary made inside a co_await expression twice.
    std::function<bool()> in_lobby = [this] {
      return network_->State() == ConnectionInternalState::InLobby;
    };
    co_await engine::WaitUntil(*loop_, std::move(in_lobby), token);
    signal_bus_->Fire(core::TryShowingTournamentSignal{room_->TournamentKey().value_or("")});
    const std::string details(SceneNames::TournamentDetails);
    std::function<bool(const core::ActivateSceneSignal&)> is_details =
        [details](const core::ActivateSceneSignal& s) { return s.SceneName() == details; };
    auto shown = signal_bus_->First<core::ActivateSceneSignal>(std::move(is_details), token);
    co_await std::move(shown);
  } catch (const engine::TaskCancelled&) {
    // The time-out arrives here as a cancellation, and the results scene has not been closed yet.
    co_return ExecutionResult::Failure(FailureReason::Unspecified);
  }
  // The results close only after the signal for the details scene was seen.
  scenes_->Deactivate(SceneNames::GameOver, false);
  co_return ExecutionResult::Success();
}

ExecutionResult MoveToLobbyCommand::Execute() {
  connection_->JoinLobby();
  scenes_->MakeTransition(SceneNames::Lobby_Main, SceneNames::GameOver);
  enter_lobby_->Enter();
  return ExecutionResult::Success();
}

ExecutionResult BackToGameCommand::Execute() {
  scenes_->MakeTransition(SceneNames::Game, SceneNames::GameOver);
  return ExecutionResult::Success();
}

ExecutionResult SetConnectingLoaderCommand::Execute() {
  model_->SetIsConnecting(value_);
  return ExecutionResult::Success();
}

engine::Task<void> MoveToCashbackCommand::Execute(engine::CancellationToken token) {
  // The offer is checked once, before the delay; a cancelled token ends the delay and the popup is
  // not opened.
  if (!model_->HasCashback()) co_return;
  co_await engine::Delay(*loop_, timings_->cashback_delay, token);
  // The results are listed too, so that they stay active together with the popup.
  scenes_->SetActiveScenes(
      {std::string(SceneNames::GameOver), std::string(SceneNames::PopupCashback)});
}

}  // namespace results
