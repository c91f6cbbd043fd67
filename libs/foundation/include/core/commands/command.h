#pragma once
// The command and runnable interfaces. Frame loop only.
//
// A command does one thing and returns an ExecutionResult instead of throwing; it declares the
// context in which it may run (IContextRestricted) and is started through the one
// ICommandExecutor. A runnable is anything that can be started with an optional callback that
// receives the result: commands, chains, sound players.
//
// Run() and Run(on_run) are non-virtual entry points over one protected hook, DoRun(), so a
// class implementing the hook never hides either overload.

#include <functional>
#include <string>
#include <utility>

#include "core/commands/execution_context.h"
#include "core/commands/execution_result.h"

namespace core {

// The callback of a run; an empty function means "no callback".
using RunCallback = std::function<void(ExecutionResult)>;

class ICommand {
 public:
  virtual ~ICommand() = default;
  virtual ExecutionResult Execute() = 0;
};

// A command that takes one argument.
template <class TParam>
class ICommandWith {
 public:
  virtual ~ICommandWith() = default;
  virtual ExecutionResult Execute(TParam param) = 0;
};

class IContextRestricted {
 public:
  virtual ~IContextRestricted() = default;
  virtual ExecutionContext GetAllowedContext() const = 0;
};

// A command carrying this may not run twice at the same time: the executor refuses a second
// run while one with an equal ID is running.
class ISingleSimultaneousExecute {
 public:
  virtual ~ISingleSimultaneousExecute() = default;
  virtual std::string ID() const = 0;
};

class IRunnable {
 public:
  virtual ~IRunnable() = default;
  void Run() { DoRun(RunCallback{}); }
  void Run(RunCallback on_run) { DoRun(std::move(on_run)); }

 protected:
  virtual void DoRun(RunCallback on_run) = 0;
};

template <class TParam>
class IRunnableWith {
 public:
  virtual ~IRunnableWith() = default;
  void Run(TParam param) { DoRun(std::move(param), RunCallback{}); }
  void Run(TParam param, RunCallback on_run) { DoRun(std::move(param), std::move(on_run)); }

 protected:
  virtual void DoRun(TParam param, RunCallback on_run) = 0;
};

// What runs after a chain's link has finished.
class ICommandContinuation {
 public:
  virtual ~ICommandContinuation() = default;
  virtual void HandleResult(ExecutionResult result) = 0;
};

}  // namespace core
