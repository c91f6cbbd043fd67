/*
 * Loads a scene additively and announces it on the signal bus. The chain gives one scene name to
 * both the command and the handler; the command's result then decides whether the handler fires
 * SceneLoadedSignal. A scene already loaded in the engine counts as success, so it is announced
 * too.
 */
#include "core/scenes/load_scene_chain.h"

#include "core/log/debug.h"
#include "core/signals/scene_signals.h"

namespace core {

engine::Task<ExecutionResult> LoadSceneCommand::Execute() {
  if (scene_name_.empty())
    co_return ExecutionResult::Failure(FailureReason::CommandWasNotInitialized);
  if (scene_manager_->IsLoadedInEngine(scene_name_)) co_return ExecutionResult::Success();
  // On record in the manager but not loaded in the engine: fail rather than request the same scene
  // twice.
  if (scene_manager_->DidLoadScene(scene_name_)) {
    co_return ExecutionResult::Failure(FailureReason::Unspecified);
  }
  // Nothing of this command is touched after the wait: only the copied result.
  engine::SceneOperation load = scene_manager_->LoadAdditiveAsync(scene_name_);
  const engine::SceneResult result = co_await load.Wait();
  if (!result.Ok()) {
    const std::string message = "Loading scene \"" + result.scene + "\" failed: " +
                                std::string(engine::SceneStatusName(result.status)) +
                                (result.error.empty() ? "" : ": " + result.error);
    // Aborted: the scene engine went away first, as it does when the client shuts down.
    if (result.status == engine::SceneStatus::kAborted) {
      Debug::Log(message);
    } else {
      Debug::LogExceptionForVesperReport(message);
    }
    co_return ExecutionResult::Failure(FailureReason::Unspecified);
  }
  co_return ExecutionResult::Success();
}

void LoadSceneHandler::HandleResult(ExecutionResult result) {
  if (result.IsFailure()) return;
  SceneLoadedSignal signal(scene_name_);
  signal_bus_->Fire(signal);
}

LoadSceneChain::LoadSceneChain(std::shared_ptr<LoadSceneCommand> command,
                               std::shared_ptr<LoadSceneHandler> handler, std::string scene_name)
    : CommandChain(command, handler), scene_name_(std::move(scene_name)) {
  command->SetSceneName(scene_name_);
  handler->SetSceneName(scene_name_);
}

}  // namespace core
