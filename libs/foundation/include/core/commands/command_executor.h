#pragma once
// The process-wide command executor. Frame loop only.
//
// Every command passes here: a command whose context is not active is refused with
// ContextRestriction, a single-instance command whose ID is already running with
// OnlyOneRunningInstanceAllowed; otherwise it runs. A single-instance ID is held only while its
// command runs and is released however the run ends: a result, an exception or a cancellation.
//
// Synchronous commands: an exception leaves Execute() to the caller (after the ID is released).
// Asynchronous commands: the task starts at once; on_complete gets the result when the task
// completes. An exception is logged as a reportable error and a cancelled task is logged at
// information level; in both cases on_complete is not called.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/commands/command_executor_interface.h"
#include "core/commands/execution_guard.h"

namespace core {

class CommandExecutor final : public ICommandExecutor {
 public:
  explicit CommandExecutor(std::shared_ptr<IExecutionGuard> execution_guard);

  using ICommandExecutor::Execute;
  ExecutionResult Execute(ICommand& command) override;
  void Execute(IAsyncCommand& command, RunCallback on_complete) override;

  // Calls on_complete(result) when on_complete is set.
  static void OnCommandComplete(const RunCallback& on_complete, ExecutionResult result);

  // IDs of the single-instance commands running now.
  const std::vector<std::string>& ActiveSingletons() const { return *active_singletons_; }

 protected:
  ExecutionResult ExecuteGuarded(const IContextRestricted* restriction,
                                 const ISingleSimultaneousExecute* single,
                                 const std::function<ExecutionResult()>& body) override;

 private:
  // Checks the guard and the single-instance rule; on success the ID (if any) is taken and
  // returned through `taken_id`.
  std::optional<ExecutionResult> Admit(const IContextRestricted* restriction,
                                       const ISingleSimultaneousExecute* single,
                                       std::optional<std::string>& taken_id);
  static void Release(std::vector<std::string>& active, const std::optional<std::string>& id);

  std::shared_ptr<IExecutionGuard> execution_guard_;
  // Shared with the routines of running asynchronous commands.
  std::shared_ptr<std::vector<std::string>> active_singletons_;
};

}  // namespace core
