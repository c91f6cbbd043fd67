#pragma once
// Commands that close a popup scene and give the screen behind it back its context. Each
// feature binds its own instance with its popup's context and scene name. Frame loop only.
//
// Both refuse with Failure(Unspecified), closing nothing, when the popup's context is not
// active. The popup's own context is dropped by the context setter when the deactivation is
// announced.

#include <memory>
#include <string>

#include "core/commands/execution_guard.h"
#include "core/commands/runnable_command.h"
#include "core/scenes/scene_transition_controller.h"
#include "core/signals/app_signals.h"
#include "engine/container.h"

namespace core {

// Closes the popup; the profile, free-rewards and rate-us popups give the lobby back its
// context, the settings popup too unless a game is running.
class ClosePopupCommand final : public RunnableCommand {
 public:
  using Inject = engine::Inject<SceneTransitionController, IContextManger>;
  // Bound by a feature with its popup's context and scene name as extra arguments.
  ClosePopupCommand(std::shared_ptr<SceneTransitionController> scene_transition,
                    std::shared_ptr<IContextManger> context_manger,
                    ExecutionContext execution_context, std::string scene_name);

  ExecutionContext GetAllowedContext() const override { return ExecutionContext::Any; }
  ExecutionResult Execute() override;

 private:
  std::shared_ptr<SceneTransitionController> scene_transition_;
  ExecutionContext execution_context_;
  std::string scene_name_;
  std::shared_ptr<IContextManger> context_manger_;
};

// Closes the popup and re-activates the context stored as the previous one. Run from a back
// press, it marks the press handled only when it really closed the popup.
class ClosePopupAndActivatePreviousContextCommand final : public RunnableCommand {
 public:
  using Inject = engine::Inject<SceneTransitionController, IContextManger>;
  ClosePopupAndActivatePreviousContextCommand(
      std::shared_ptr<SceneTransitionController> scene_transition,
      std::shared_ptr<IContextManger> context_manger, ExecutionContext execution_context,
      std::string scene_name);

  ExecutionContext GetAllowedContext() const override { return ExecutionContext::Any; }
  ExecutionResult Execute() override;
  // Runs the command (through the executor) for this press.
  void RunFromSignal(HardwareBackPressSignal& signal);

 private:
  std::shared_ptr<SceneTransitionController> scene_transition_;
  ExecutionContext execution_context_;
  std::string scene_name_;
  std::shared_ptr<IContextManger> context_manger_;
  HardwareBackPressSignal* signal_ = nullptr;  // set only during RunFromSignal
};

}  // namespace core
