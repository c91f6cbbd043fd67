#include <algorithm>
#include <exception>

#include "core/commands/async_command.h"
#include "core/commands/command_executor.h"
#include "core/log/debug.h"
#include "engine/type_name.h"

namespace core {
namespace {

void Complete(const RunCallback& on_complete, ExecutionResult result) {
  try {
    CommandExecutor::OnCommandComplete(on_complete, result);
  } catch (...) {
    Debug::LogExceptionForVesperReport("Completion of an asynchronous command failed",
                                       std::current_exception());
  }
}

void Forget(std::vector<std::string>& active, const std::optional<std::string>& id) {
  if (!id) return;
  auto it = std::find(active.begin(), active.end(), *id);
  if (it != active.end()) active.erase(it);
}

// Awaits a command's task, releases its ID and reports the result. Owns itself.
engine::Task<void> AwaitCommand(engine::Task<ExecutionResult> task, const std::type_info& type,
                                std::shared_ptr<std::vector<std::string>> active,
                                std::optional<std::string> id, RunCallback on_complete,
                                engine::CancellationToken owner_scope) {
  ExecutionResult result;
  bool finished = false;
  try {
    result = co_await std::move(task);
    finished = true;
  } catch (const engine::TaskCancelled&) {
    // Reported, so a chain waiting on this link ends instead of staying listed for ever;
    // unless the container that made the command is gone, and with it whoever waited.
    Debug::Log("Command " + engine::TypeName(type) + " was cancelled");
    result = ExecutionResult::Failure(FailureReason::CommandCancelled);
    finished = !owner_scope.IsCancelled();
  } catch (...) {
    Debug::LogExceptionForVesperReport(std::current_exception());
  }
  Forget(*active, id);
  if (finished) Complete(on_complete, result);
}

}  // namespace

void CommandExecutor::Execute(IAsyncCommand& command, RunCallback on_complete) {
  std::optional<std::string> id;
  if (auto refusal = Admit(dynamic_cast<const IContextRestricted*>(&command),
                           dynamic_cast<const ISingleSimultaneousExecute*>(&command), id)) {
    Complete(on_complete, *refusal);
    return;
  }
  engine::Task<ExecutionResult> task;
  try {
    task = command.Execute();
  } catch (...) {
    Release(*active_singletons_, id);
    Debug::LogExceptionForVesperReport(std::current_exception());
    return;
  }
  // The routine runs on by itself once its handle is dropped here.
  [[maybe_unused]] engine::Task<void> routine =
      AwaitCommand(std::move(task), typeid(command), active_singletons_, id, std::move(on_complete),
                   engine::ScopeOf(command));
}

}  // namespace core
