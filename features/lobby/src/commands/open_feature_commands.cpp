/*
 * Commands that leave the lobby's main screen for another feature. The moves to the pregame and
 * tournaments set the bars by signal and then make a scene transition from Lobby_Main, while the
 * others deactivate a context and load their scene on top. All but one finish synchronously and
 * report Success once the scene has been requested. Opening the settings is the exception: it
 * waits for the popup's show request and can fail by timeout.
 */
#include "lobby/commands/open_feature_commands.h"

#include <string>

#include "core/feature_signals/bar_signals.h"
#include "core/feature_signals/navigation_signals.h"
#include "core/scenes/scene_names.h"
#include "core/signals/scene_signals.h"
#include "engine/task_delays.h"

namespace lobby {
namespace {

using core::ExecutionContext;
using core::ExecutionResult;
using core::SceneNames;

// Second half of ShowSettingsCommand, run after the popup load has been requested. Its parameters
// are held by value, so the coroutine does not reach back into the command while it waits. Only a
// timeout becomes a Failure result; a cancellation leaves as an exception.
engine::Task<ExecutionResult> AwaitShowRequest(engine::Task<core::ActivateSceneSignal> request,
                                               std::shared_ptr<engine::SignalBus> signal_bus,
                                               std::shared_ptr<engine::FrameLoop> loop,
                                               engine::CancellationToken scope) {
  co_await engine::BindToScope(scope);
  try {
    co_await engine::WithTimeout(*loop, std::move(request),
                                 ShowSettingsCommand::kShowRequestTimeout);
  } catch (const engine::TaskTimedOut&) {
    co_return ExecutionResult::Failure(core::FailureReason::Unspecified);
  }
  // Sent only once the show request has been seen; after a timeout no mode is sent.
  signal_bus->Fire(core::SettingsPopupModeSignal::OutOfGame());
  co_return ExecutionResult::Success();
}

}  // namespace

// Writes the same forwarding constructor for the five commands that add no dependency of their
// own; they differ only in the execution context given to the base class. The macro is undefined
// right after use so that it does not leak further.
#define TESSORIA_LOBBY_OPENER_CONSTRUCTOR(name, allowed)                                  \
  name::name(std::shared_ptr<core::SceneTransitionController> scenes,                     \
             std::shared_ptr<core::IContextManger> contexts,                              \
             std::shared_ptr<engine::SignalBus> signal_bus)                               \
      : OpenFeatureCommand(std::move(scenes), std::move(contexts), std::move(signal_bus), \
                           ExecutionContext::allowed) {}
TESSORIA_LOBBY_OPENER_CONSTRUCTOR(MoveToTournamentsCommand, Lobby)
TESSORIA_LOBBY_OPENER_CONSTRUCTOR(MoveToPromoVipCommand, Any)
TESSORIA_LOBBY_OPENER_CONSTRUCTOR(ShowFreeRewardsCommand, Lobby)
TESSORIA_LOBBY_OPENER_CONSTRUCTOR(ShowPlayerCountPopupCommand, Any)
TESSORIA_LOBBY_OPENER_CONSTRUCTOR(ShowProfileCommand, Lobby)
#undef TESSORIA_LOBBY_OPENER_CONSTRUCTOR

MoveToQuickGamePregameCommand::MoveToQuickGamePregameCommand(
    std::shared_ptr<core::SceneTransitionController> scenes,
    std::shared_ptr<core::IContextManger> contexts, std::shared_ptr<engine::SignalBus> signal_bus,
    std::shared_ptr<IQuickGameVsFriends> pregame)
    : OpenFeatureCommand(std::move(scenes), std::move(contexts), std::move(signal_bus),
                         ExecutionContext::Lobby),
      pregame_(std::move(pregame)) {}

// Opens the pregame for a game that is not against friends, with both bars and the bottom bar's
// button hidden.
ExecutionResult MoveToQuickGamePregameCommand::Execute() {
  // Cleared before the transition, so that a value left by an earlier game against friends is gone
  // when the pregame scene opens.
  pregame_->SetVsFriends(false);
  signal_bus_->Fire(core::SetTopBarSignal::Hidden());
  signal_bus_->Fire(core::SetBottomBarSignal::Hidden());
  signal_bus_->Fire(core::SetBottomBarButtonSignal::Hidden());
  scenes_->MakeTransition(SceneNames::QuickGamePregame, SceneNames::Lobby_Main);
  return ExecutionResult::Success();
}

// Unlike the pregame, this screen keeps the bottom bar and a top bar reduced to the balances; no
// bottom button is shown as active.
ExecutionResult MoveToTournamentsCommand::Execute() {
  signal_bus_->Fire(core::SetTopBarSignal::OnlyBalances());
  signal_bus_->Fire(core::SetBottomBarSignal::Main());
  signal_bus_->Fire(core::SetBottomBarButtonSignal::Hidden());
  scenes_->MakeTransition(SceneNames::TournamentsInfo, SceneNames::Lobby_Main);
  return ExecutionResult::Success();
}

// Works from whichever context is on top and not just from the lobby, so it asks for that context
// instead of naming one.
ExecutionResult MoveToPromoVipCommand::Execute() {
  // Read once, before anything is deactivated, so that the context recorded as previous and the
  // one switched off are the same.
  const ExecutionContext top = contexts_->TopContext();
  contexts_->SetPreviousContext(top);
  contexts_->DeactivateContext(top);
  scenes_->LoadAndActivate(SceneNames::PromoVip);
  return ExecutionResult::Success();
}

// The lobby context is switched off before the popup is loaded, an order shared by the other popup
// commands here.
ExecutionResult ShowFreeRewardsCommand::Execute() {
  contexts_->DeactivateContext(ExecutionContext::Lobby);
  scenes_->LoadAndActivate(SceneNames::Popup_FreeRewards);
  return ExecutionResult::Success();
}

ExecutionResult ShowPlayerCountPopupCommand::Execute() {
  contexts_->DeactivateContext(ExecutionContext::Lobby);
  scenes_->LoadAndActivate(SceneNames::ChoosePlayerCount_Popup);
  return ExecutionResult::Success();
}

ExecutionResult ShowProfileCommand::Execute() {
  contexts_->DeactivateContext(ExecutionContext::Lobby);
  scenes_->LoadAndActivate(SceneNames::Popup_Profile);
  return ExecutionResult::Success();
}

// Not a coroutine itself: the context change, the subscription and the load have been carried out
// by the time it returns, and only the waiting is left to the returned task.
engine::Task<ExecutionResult> ShowSettingsCommand::Execute() {
  contexts_->DeactivateContext(ExecutionContext::Lobby);
  // Listen first: a loaded popup is asked to show within LoadAndActivate.
  auto request = signal_bus_->First<core::ActivateSceneSignal>(
      [](const core::ActivateSceneSignal& signal) {
        // Other scenes send the same signal, so without this filter any activation would end the
        // wait.
        return signal.SceneName() == SceneNames::Popup_Settings;
      },
      scope_);
  scenes_->LoadAndActivate(SceneNames::Popup_Settings);
  return AwaitShowRequest(std::move(request), signal_bus_, loop_, scope_);
}

}  // namespace lobby
