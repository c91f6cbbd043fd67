#pragma once
// Bases of the synchronous commands: Run() goes through the executor, which checks the
// command's context and single-instance rule and then calls Execute(). Frame loop only.
//
// The executor is set once by the container that makes the command (method injection through
// Construct(), or SetExecutor by hand). A command run without one is refused with
// CommandWasNotInitialized and an error in the log.

#include <memory>
#include <typeinfo>
#include <utility>

#include "core/commands/command.h"
#include "core/commands/command_executor_interface.h"

namespace engine {
class Container;
}  // namespace engine

namespace core {

namespace detail {
// Logs the missing executor and returns Failure(CommandWasNotInitialized).
ExecutionResult CommandWithoutExecutor(const std::type_info& type);
// The container's executor, or null when none is bound.
std::shared_ptr<ICommandExecutor> ExecutorOf(engine::Container& container);
}  // namespace detail

class RunnableCommand : public ICommand, public IContextRestricted, public IRunnable {
 public:
  void SetExecutor(std::shared_ptr<ICommandExecutor> executor) { executor_ = std::move(executor); }
  // Method injection: the container calls it when it makes the command.
  void Construct(engine::Container& container) { SetExecutor(detail::ExecutorOf(container)); }

 protected:
  void DoRun(RunCallback on_run) override;

  std::shared_ptr<ICommandExecutor> executor_;
};

template <class TParam>
class RunnableCommandWith : public ICommandWith<TParam>,
                            public IContextRestricted,
                            public IRunnableWith<TParam> {
 public:
  void SetExecutor(std::shared_ptr<ICommandExecutor> executor) { executor_ = std::move(executor); }
  void Construct(engine::Container& container) { SetExecutor(detail::ExecutorOf(container)); }

 protected:
  void DoRun(TParam param, RunCallback on_run) override {
    ExecutionResult result = executor_ ? executor_->Execute<TParam>(*this, std::move(param))
                                       : detail::CommandWithoutExecutor(typeid(*this));
    if (on_run) on_run(result);
  }

  std::shared_ptr<ICommandExecutor> executor_;
};

}  // namespace core
