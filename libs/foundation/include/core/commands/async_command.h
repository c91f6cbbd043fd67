#pragma once
// Asynchronous commands. Frame loop only.
//
// Run() hands the command to the executor and returns at once; the callback gets the result
// when the command's task completes on the frame loop (at once when the executor refuses it).
// A command bound to a scene should bind its coroutine to the scene's cancellation token, so
// that it never resumes into a destroyed scene; a cancelled command reports nothing.

#include <memory>

#include "core/commands/command.h"
#include "core/commands/command_executor_interface.h"
#include "core/commands/runnable_command.h"
#include "engine/task.h"

namespace core {

class IAsyncCommand {
 public:
  virtual ~IAsyncCommand() = default;
  virtual engine::Task<ExecutionResult> Execute() = 0;
};

class RunnableAsyncCommand : public IAsyncCommand, public IContextRestricted, public IRunnable {
 public:
  void SetExecutor(std::shared_ptr<ICommandExecutor> executor) { executor_ = std::move(executor); }
  void Construct(engine::Container& container) { SetExecutor(detail::ExecutorOf(container)); }

 protected:
  void DoRun(RunCallback on_run) override;

  std::shared_ptr<ICommandExecutor> executor_;
};

}  // namespace core
