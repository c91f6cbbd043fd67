/*
 * Runs a synchronous command through its executor, or takes the failure for a missing one, and
 * calls the callback before DoRun returns.
 */
#include "core/commands/runnable_command.h"

#include "engine/container.h"

namespace core {

void RunnableCommand::DoRun(RunCallback on_run) {
  ExecutionResult result =
      executor_ ? executor_->Execute(*this) : detail::CommandWithoutExecutor(typeid(*this));
  if (on_run) on_run(result);
}

namespace detail {

std::shared_ptr<ICommandExecutor> ExecutorOf(engine::Container& container) {
  return container.TryResolve<ICommandExecutor>();
}

}  // namespace detail

}  // namespace core
