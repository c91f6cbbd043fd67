/*
 * Closes a popup by moving the active context on and then deactivating the popup's scene with the
 * immediate flag off. Both commands first require their own context to be active and otherwise
 * fail without changing anything. They differ in the next context: the first picks it by popup
 * kind, the second returns to the previous one and can also mark a back-press signal as handled.
 */
#include "core/scenes/close_popup_commands.h"

#include <utility>

namespace core {

ClosePopupCommand::ClosePopupCommand(std::shared_ptr<SceneTransitionController> scene_transition,
                                     std::shared_ptr<IContextManger> context_manger,
                                     ExecutionContext execution_context, std::string scene_name)
    : scene_transition_(std::move(scene_transition)),
      execution_context_(execution_context),
      scene_name_(std::move(scene_name)),
      context_manger_(std::move(context_manger)) {}

ExecutionResult ClosePopupCommand::Execute() {
  if (!context_manger_->IsActive(execution_context_)) {
    return ExecutionResult::Failure(FailureReason::Unspecified);
  }
  switch (execution_context_) {
    case ExecutionContext::Popup_Profile:
    case ExecutionContext::Popup_Rewards:
    case ExecutionContext::Popup_RateUs:
    case ExecutionContext::Popup_ChoosePlayerCount:
      context_manger_->ActivateContext(ExecutionContext::Lobby);
      break;
    case ExecutionContext::Popup_Settings:
      // Settings can be open over a running game. With Game still active the contexts stay as they
      // are; otherwise the player goes back to the lobby.
      if (!context_manger_->IsActive(ExecutionContext::Game)) {
        context_manger_->ActivateContext(ExecutionContext::Lobby);
      }
      break;
    // Other contexts switch nothing, yet their scene is still deactivated below.
    default:
      break;
  }
  scene_transition_->Deactivate(scene_name_, false);
  return ExecutionResult::Success();
}

ClosePopupAndActivatePreviousContextCommand::ClosePopupAndActivatePreviousContextCommand(
    std::shared_ptr<SceneTransitionController> scene_transition,
    std::shared_ptr<IContextManger> context_manger, ExecutionContext execution_context,
    std::string scene_name)
    : scene_transition_(std::move(scene_transition)),
      execution_context_(execution_context),
      scene_name_(std::move(scene_name)),
      context_manger_(std::move(context_manger)) {}

ExecutionResult ClosePopupAndActivatePreviousContextCommand::Execute() {
  if (!context_manger_->IsActive(execution_context_)) {
    return ExecutionResult::Failure(FailureReason::Unspecified);
  }
  context_manger_->ActivateContext(context_manger_->PreviousContext());
  scene_transition_->Deactivate(scene_name_, false);
  // Reached only on success, so a refused close leaves the back press unmarked for other handlers.
  if (signal_ != nullptr) {
    signal_->did_handle = true;
    signal_ = nullptr;
  }
  return ExecutionResult::Success();
}

void ClosePopupAndActivatePreviousContextCommand::RunFromSignal(HardwareBackPressSignal& signal) {
  // The pointer refers to the caller's signal and is valid only during this call, hence the reset
  // after Run() even when Execute failed before clearing it.
  signal_ = &signal;
  Run();
  signal_ = nullptr;
}

}  // namespace core
