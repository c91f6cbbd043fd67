/*
 * Runs synchronous commands one call at a time through ExecuteGuarded, which asks Admit for
 * permission, runs the body and then calls Release. Admit refuses a command whose context the
 * guard does not allow, or whose ID is in active_singletons_. An ID stays in that list exactly
 * while its command's body runs, so the list must be restored on both ways out, return and throw.
 */
#include "core/execution/command_executor.h"

#include <algorithm>

#include "core/log/debug.h"
#include "core/log/type_name.h"

namespace core {

CommandExecutor::CommandExecutor(std::shared_ptr<IExecutionGuard> execution_guard)
    : execution_guard_(std::move(execution_guard)) {}

ExecutionResult CommandExecutor::Execute(ICommand& command) {
  // The optional interfaces are found at run time; a command without one gives null, which means
  // that its check does not apply.
  return ExecuteGuarded(dynamic_cast<const IContextRestricted*>(&command),
                        dynamic_cast<const ISingleSimultaneousExecute*>(&command),
                        [&command] { return command.Execute(); });
}

void CommandExecutor::OnCommandComplete(const RunCallback& on_complete, ExecutionResult result) {
  if (on_complete) on_complete(result);
}

ExecutionResult CommandExecutor::ExecuteGuarded(const IContextRestricted* restriction,
                                                const ISingleSimultaneousExecute* single,
                                                const std::function<ExecutionResult()>& body) {
  std::optional<std::string> id;
  // Returns before the body runs and before any ID is taken, so no release is due.
  if (auto refusal = Admit(restriction, single, id)) return *refusal;
  ExecutionResult result;
  try {
    result = body();
  } catch (...) {
    Release(id);
    // The exception goes on to the caller after the clean-up; it is not turned into a failure
    // result.
    throw;
  }
  Release(id);
  return result;
}

std::optional<ExecutionResult> CommandExecutor::Admit(const IContextRestricted* restriction,
                                                      const ISingleSimultaneousExecute* single,
                                                      std::optional<std::string>& taken_id) {
  // A command that declares no context is not restricted.
  if (restriction && execution_guard_ && !execution_guard_->IsAllowedToRun(*restriction)) {
    return ExecutionResult::Failure(FailureReason::ContextRestriction);
  }
  // IDs are compared as text, so different command classes that give the same ID also exclude each
  // other. A command that runs another with its own ID from inside Execute sees that one refused.
  if (single) {
    std::string id = single->ID();
    if (std::find(active_singletons_.begin(), active_singletons_.end(), id) !=
        active_singletons_.end()) {
      return ExecutionResult::Failure(FailureReason::OnlyOneRunningInstanceAllowed);
    }
    active_singletons_.push_back(id);
    // Set only once the ID is listed, so a refused command cannot release the entry of the one
    // that is running.
    taken_id = std::move(id);
  }
  return std::nullopt;
}

void CommandExecutor::Release(const std::optional<std::string>& id) {
  if (!id) return;
  auto it = std::find(active_singletons_.begin(), active_singletons_.end(), *id);
  if (it != active_singletons_.end()) active_singletons_.erase(it);
}

namespace detail {

// Names the command's type in the log, since the failure result carries only the reason.
ExecutionResult CommandWithoutExecutor(const std::type_info& type) {
  Debug::LogError("Command run without an executor: " + TypeName(type));
  return ExecutionResult::Failure(FailureReason::CommandWasNotInitialized);
}

}  // namespace detail

}  // namespace core
