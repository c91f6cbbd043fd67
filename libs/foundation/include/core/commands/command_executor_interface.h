#pragma once
// The one way commands are started. Frame loop only.

#include <functional>
#include <utility>

#include "core/commands/command.h"

namespace core {

class IAsyncCommand;

class ICommandExecutor {
 public:
  virtual ~ICommandExecutor() = default;

  // Runs the command now, unless its context is not active or it is a single-instance command
  // that is already running; the refusal is the result.
  virtual ExecutionResult Execute(ICommand& command) = 0;

  template <class TParam>
  ExecutionResult Execute(ICommandWith<TParam>& command, TParam param) {
    return ExecuteGuarded(dynamic_cast<const IContextRestricted*>(&command),
                          dynamic_cast<const ISingleSimultaneousExecute*>(&command),
                          [&command, &param] { return command.Execute(std::move(param)); });
  }

  // Starts the command's task and returns; on_complete (may be empty) gets the result on the
  // frame loop once the task completes, or at once when the command is refused.
  virtual void Execute(IAsyncCommand& command, RunCallback on_complete) = 0;

 protected:
  // The guarded run shared by every synchronous form. `restriction` and `single` are the
  // command's own interfaces when it has them, null otherwise.
  virtual ExecutionResult ExecuteGuarded(const IContextRestricted* restriction,
                                         const ISingleSimultaneousExecute* single,
                                         const std::function<ExecutionResult()>& body) = 0;
};

}  // namespace core
