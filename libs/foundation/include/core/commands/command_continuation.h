#pragma once
// Continuations: what a chain does with its first link's result. Frame loop only.
//
// The stock runners start the next runnable with its parameterless Run(): a nested chain's own
// outcome never travels back out.

#include <functional>
#include <memory>
#include <utility>

#include "core/commands/command.h"

namespace core {

// Splits a result into OnSuccess() and OnFailure(reason); both do nothing by default.
class CommandContinuation : public ICommandContinuation {
 public:
  void HandleResult(ExecutionResult result) override;

 protected:
  virtual void OnFailure(FailureReason reason);
  virtual void OnSuccess();
};

// Runs its runnable after any result.
class UnconditionalRunner final : public CommandContinuation {
 public:
  explicit UnconditionalRunner(std::shared_ptr<IRunnable> command) : command_(std::move(command)) {}
  void HandleResult(ExecutionResult result) override;

 private:
  std::shared_ptr<IRunnable> command_;
};

// Runs its runnable after a failure of any reason.
class OnFailureRunner final : public CommandContinuation {
 public:
  explicit OnFailureRunner(std::shared_ptr<IRunnable> on_failure_command)
      : on_failure_command_(std::move(on_failure_command)) {}

 protected:
  void OnFailure(FailureReason reason) override;

 private:
  std::shared_ptr<IRunnable> on_failure_command_;
};

// Runs its runnable after a success.
class OnSuccessRunner : public CommandContinuation {
 public:
  explicit OnSuccessRunner(std::shared_ptr<IRunnable> on_success_command)
      : on_success_command_(std::move(on_success_command)) {}

 protected:
  void OnSuccess() override;

  std::shared_ptr<IRunnable> on_success_command_;
};

// Runs exactly one of two runnables, by the result.
class CommandRunningHandler final : public OnSuccessRunner {
 public:
  CommandRunningHandler(std::shared_ptr<IRunnable> on_failure_command,
                        std::shared_ptr<IRunnable> on_success_command)
      : OnSuccessRunner(std::move(on_success_command)),
        on_failure_command_(std::move(on_failure_command)) {}

 protected:
  void OnFailure(FailureReason reason) override;

 private:
  std::shared_ptr<IRunnable> on_failure_command_;
};

// Calls a function after a success.
class ActionOnSuccess final : public CommandContinuation {
 public:
  explicit ActionOnSuccess(std::function<void()> on_success) : on_success_(std::move(on_success)) {}

 protected:
  void OnSuccess() override;

 private:
  std::function<void()> on_success_;
};

// Calls one of two functions (either may be empty), by the result.
class ActionRunner final : public CommandContinuation {
 public:
  ActionRunner(std::function<void()> on_success, std::function<void()> on_failure)
      : on_success_(std::move(on_success)), on_failure_(std::move(on_failure)) {}

 protected:
  void OnSuccess() override;
  void OnFailure(FailureReason reason) override;

 private:
  std::function<void()> on_success_;
  std::function<void()> on_failure_;
};

}  // namespace core
