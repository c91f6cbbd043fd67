/*
 * Runs commands behind two checks: the guard must allow the command's context, and a command with
 * an ID must not already be running. Admit makes both checks and lists the ID, ExecuteGuarded runs
 * the body, and Release takes the ID off the list. That list is held by shared pointer because the
 * asynchronous path keeps an ID listed until its task ends, which may be after this executor is
 * gone.
 */
#include "core/commands/command_executor.h"

#include <algorithm>

#include "core/log/debug.h"
#include "engine/type_name.h"

namespace core {

CommandExecutor::CommandExecutor(std::shared_ptr<IExecutionGuard> execution_guard)
    : execution_guard_(std::move(execution_guard)),
      active_singletons_(std::make_shared<std::vector<std::string>>()) {}

ExecutionResult CommandExecutor::Execute(ICommand& command) {
  // A cast gives null when the command does not implement the interface, and Admit skips the check
  // for a null.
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
  // A refused command has listed no ID, so there is nothing to release on this path.
  if (auto refusal = Admit(restriction, single, id)) return *refusal;
  ExecutionResult result;
  try {
    result = body();
  } catch (...) {
    // Without this release a throwing body would leave its ID listed, and later commands with that
    // ID would be refused.
    Release(*active_singletons_, id);
    throw;
  }
  Release(*active_singletons_, id);
  return result;
}

std::optional<ExecutionResult> CommandExecutor::Admit(const IContextRestricted* restriction,
                                                      const ISingleSimultaneousExecute* single,
                                                      std::optional<std::string>& taken_id) {
  // A command that declares no context is not restricted.
  if (restriction && execution_guard_ && !execution_guard_->IsAllowedToRun(*restriction)) {
    return ExecutionResult::Failure(FailureReason::ContextRestriction);
  }
  // The context check comes first, so a command refused there is not listed. While ID "a" is
  // running, a second "a" is refused and a "b" is admitted.
  if (single) {
    std::string id = single->ID();
    auto& active = *active_singletons_;
    if (std::find(active.begin(), active.end(), id) != active.end()) {
      return ExecutionResult::Failure(FailureReason::OnlyOneRunningInstanceAllowed);
    }
    active.push_back(id);
    taken_id = std::move(id);
  }
  return std::nullopt;
}

void CommandExecutor::Release(std::vector<std::string>& active,
                              const std::optional<std::string>& id) {
  if (!id) return;
  auto it = std::find(active.begin(), active.end(), *id);
  if (it != active.end()) active.erase(it);
}

namespace detail {

// Turns a missing executor into a logged error and a failure result that the caller's callback can
// receive.
ExecutionResult CommandWithoutExecutor(const std::type_info& type) {
  Debug::LogError("Command run without an executor: " + engine::TypeName(type));
  return ExecutionResult::Failure(FailureReason::CommandWasNotInitialized);
}

}  // namespace detail

}  // namespace core
