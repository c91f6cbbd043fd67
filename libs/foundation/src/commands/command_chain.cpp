/*
 * Runs a command link, hands its result to one continuation, then reports the chain's end to
 * whoever ran it. The continuation classes choose, from success or failure, which command or
 * action to start. The Then calls all fill the same slot, so a later call replaces an earlier
 * continuation. A continuation may destroy the chain, so code that runs after a callback tests a
 * weak reference to alive_ before it touches members.
 */
#include "core/commands/command_chain.h"

#include <utility>

namespace core {

void CommandContinuation::HandleResult(ExecutionResult result) {
  if (result.IsFailure()) {
    OnFailure(result.FailureReason());
  } else {
    OnSuccess();
  }
}

void CommandContinuation::OnFailure(FailureReason) {}
void CommandContinuation::OnSuccess() {}

// Overrides HandleResult itself rather than the two hooks, so the command runs after success and
// failure alike.
void UnconditionalRunner::HandleResult(ExecutionResult) {
  if (command_) command_->Run();
}

void OnFailureRunner::OnFailure(FailureReason) {
  if (on_failure_command_) on_failure_command_->Run();
}

void OnSuccessRunner::OnSuccess() {
  if (on_success_command_) on_success_command_->Run();
}

void CommandRunningHandler::OnFailure(FailureReason) {
  if (on_failure_command_) on_failure_command_->Run();
}

void ActionOnSuccess::OnSuccess() {
  if (on_success_) on_success_();
}

void ActionRunner::OnSuccess() {
  if (on_success_) on_success_();
}

void ActionRunner::OnFailure(FailureReason) {
  if (on_failure_) on_failure_();
}

CommandChain::CommandChain(std::shared_ptr<IRunnable> command_link,
                           std::shared_ptr<ICommandContinuation> continuation)
    : command_link_(std::move(command_link)),
      continuation_(std::move(continuation)),
      alive_(std::make_shared<bool>(true)) {
  // A weak reference does not keep the flag alive, so a link that finishes after the chain is gone
  // is ignored instead of reaching a dead `this`.
  std::weak_ptr<bool> alive = alive_;
  handler_ = [this, alive](ExecutionResult result) {
    if (alive.expired()) return;
    HandleLinkResult(result);
  };
}

CommandChain::~CommandChain() = default;

CommandChain& CommandChain::Then(std::shared_ptr<IRunnable> command) {
  continuation_ = std::make_shared<UnconditionalRunner>(std::move(command));
  return *this;
}

CommandChain& CommandChain::ThenOnSuccess(std::shared_ptr<IRunnable> command) {
  continuation_ = std::make_shared<OnSuccessRunner>(std::move(command));
  return *this;
}

CommandChain& CommandChain::ThenOnFailure(std::shared_ptr<IRunnable> command) {
  continuation_ = std::make_shared<OnFailureRunner>(std::move(command));
  return *this;
}

CommandChain& CommandChain::Then(std::shared_ptr<IRunnable> on_success,
                                 std::shared_ptr<IRunnable> on_failure) {
  // The handler is given the failure command first, the reverse of the parameters here; both have
  // the same type, so a swap would still compile.
  continuation_ =
      std::make_shared<CommandRunningHandler>(std::move(on_failure), std::move(on_success));
  return *this;
}

CommandChain& CommandChain::Then(std::shared_ptr<ICommandContinuation> continuation) {
  continuation_ = std::move(continuation);
  return *this;
}

void CommandChain::DoRun(RunCallback on_run) {
  on_run_ = std::move(on_run);
  // Hold the link: a continuation may replace or end parts of this chain while it runs.
  auto link = command_link_;
  if (link) {
    link->Run(handler_);
  } else {
    // A chain without a link counts as succeeded, so a ThenOnSuccess command still runs.
    HandleLinkResult(ExecutionResult::Success());
  }
}

void CommandChain::HandleLinkResult(ExecutionResult result) {
  std::weak_ptr<bool> alive = alive_;
  // The local copy keeps the continuation alive while it runs, even if it replaces continuation_
  // or destroys the chain.
  if (auto continuation = continuation_) continuation->HandleResult(result);
  // The continuation may have destroyed this chain (a scene closed by the next command).
  if (alive.expired()) return;
  // The caller gets Success even after a failed link; the failure goes to the continuation alone.
  // The report does not wait for a command that the continuation started.
  if (auto on_run = on_run_) on_run(ExecutionResult::Success());
}

std::shared_ptr<CommandChain> ToChain(std::shared_ptr<IRunnable> runnable) {
  return std::make_shared<CommandChain>(std::move(runnable));
}

}  // namespace core
