/*
 * Hands the command to the executor's asynchronous overload together with the callback; without an
 * executor, the callback gets the failure at once.
 */
#include "core/commands/async_command.h"
#include "core/commands/runnable_command.h"

namespace core {

void RunnableAsyncCommand::DoRun(RunCallback on_run) {
  if (!executor_) {
    ExecutionResult result = detail::CommandWithoutExecutor(typeid(*this));
    if (on_run) on_run(result);
    return;
  }
  executor_->Execute(*this, std::move(on_run));
}

}  // namespace core
