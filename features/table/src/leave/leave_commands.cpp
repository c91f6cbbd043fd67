/*
 * Holds the single steps of leaving a match, plus opening the settings popup during one. Each step
 * reports a result, which decides whether a chain built on success goes on. The steps share the
 * execution contexts: preparing to leave swaps Game for PostGame, and the scene moves clear
 * PostGame once the new scenes are requested.
 */
#include "table/leave/leave_commands.h"

#include <functional>
#include <string>

#include "core/feature_signals/effect_signals.h"
#include "core/feature_signals/navigation_signals.h"
#include "core/scenes/scene_names.h"
#include "core/signals/scene_signals.h"
#include "engine/task_delays.h"
#include "table/model/task_identifiers.h"
#include "wire/connection/connection_signals.h"

namespace game {

using core::ExecutionContext;
using core::ExecutionResult;
using core::FailureReason;
using core::SceneNames;

ExecutionResult CheckThatNotOnGameOverScreen::Execute() {
  if (contexts_->IsActive(ExecutionContext::GameOver)) {
    return ExecutionResult::Failure(FailureReason::Unspecified);
  }
  return ExecutionResult::Success();
}

ExecutionResult StopGameActivityCommand::Execute() {
  state_->SetIsGameRunning(false);
  // There may be no active player, for instance between turns, and then there is no timer to stop.
  if (IPlayer* active = turn_->ActivePlayer()) active->StopTimer();
  core::CloseLeaveGameSystemMessageSignal close;
  bus_->Fire(close);
  if (scenes_->IsActive(SceneNames::Popup_Settings)) {
    scenes_->DeactivateIfActive(SceneNames::Popup_Settings);
  }
  return ExecutionResult::Success();
}

engine::Task<ExecutionResult> WaitForEndRoundTasksToCompleteCommand::Execute() {
  auto tasks = tasks_;
  // The predicate holds its own pointer to the tracker, so it does not rely on the command while
  // the wait is suspended.
  std::function<bool()> phase_over = [tasks] {
    return !tasks->IsTaskRunning(TaskIdentifiers::BonesRevealingPhase);
  };
  if (phase_over()) co_return ExecutionResult::Success();
  engine::TimeoutController cap(*loop_);
  // Limits the wait to reveal_phase_cap. Expiry surfaces as TaskCancelled, which is swallowed so
  // that the chain still gets a success and moves on.
  const engine::CancellationToken token = cap.Timeout(timings_->reveal_phase_cap);
  try {
    auto wait = engine::WaitUntil(*loop_, std::move(phase_over), token);
    co_await std::move(wait);
  } catch (const engine::TaskCancelled&) {
    // The cap ran out (or the table went away): the results are shown all the same.
  }
  co_return ExecutionResult::Success();
}

ExecutionResult PrepareToLeaveGameCommand::Execute() {
  contexts_->DeactivateContext(ExecutionContext::Game);
  contexts_->ActivateContext(ExecutionContext::PostGame);
  return ExecutionResult::Success();
}

ExecutionResult MoveToGameOverSceneCommand::Execute() {
  scenes_->SetActiveScenes(
      {std::string(SceneNames::Lobby_Background), std::string(SceneNames::GameOver)});
  contexts_->DeactivateContext(ExecutionContext::PostGame);
  return ExecutionResult::Success();
}

ExecutionResult MoveToLobbyCommand::Execute() {
  // Any of the search scenes may still be up, depending on how the match was entered; those that
  // are not active are left alone.
  scenes_->DeactivateIfActive(SceneNames::FindOpponent);
  scenes_->DeactivateIfActive(SceneNames::PrivateFindOpponent);
  scenes_->DeactivateIfActive(SceneNames::QuickGamePregame);
  scenes_->MakeTransition(SceneNames::Lobby_Main, SceneNames::Game);
  contexts_->DeactivateContext(ExecutionContext::PostGame);
  return ExecutionResult::Success();
}

ExecutionResult MoveToLobbyOnKickCommand::Execute() {
  // A kick may move to the lobby only after the match was prepared for leaving or during a search.
  // In any other context it fails and touches no scene.
  if (!contexts_->IsActive(ExecutionContext::PostGame) &&
      !contexts_->IsActive(ExecutionContext::GameSearch)) {
    return ExecutionResult::Failure(FailureReason::ContextRestriction);
  }
  return MoveToLobbyCommand::Execute();
}

ExecutionResult EmitLeaveIfGameIsActiveCommand::Execute() {
  // When no game is running this does nothing and still succeeds, so a caller's chain is not
  // broken.
  if (state_->IsGameRunning()) {
    core::LeaveGameSignal leave;
    bus_->Fire(leave);
  }
  return ExecutionResult::Success();
}

engine::Task<ExecutionResult> OpenSettingsCommand::Execute() {
  const std::string popup(SceneNames::Popup_Settings);
  engine::TimeoutController limit(*loop_);
  const engine::CancellationToken token = limit.Timeout(timings_->settings_popup_wait);
  std::function<bool(const core::ActivateSceneSignal&)> is_popup =
      [popup](const core::ActivateSceneSignal& s) { return s.SceneName() == popup; };
  // The wait is set up before the popup is requested; the other way round, an activation signal
  // fired during LoadAndActivate would be missed and the wait would run into its limit.
  auto asked = bus_->First<core::ActivateSceneSignal>(std::move(is_popup), token);
  scenes_->LoadAndActivate(popup);
  try {
    co_await std::move(asked);
  } catch (const engine::TaskCancelled&) {
    co_return ExecutionResult::Failure(FailureReason::Unspecified);
  }
  // Sent only after the popup's activation was signalled; on a timeout the command has already
  // returned a failure and no mode is sent.
  bus_->Fire(core::SettingsPopupModeSignal::InGame());
  co_return ExecutionResult::Success();
}

}  // namespace game
