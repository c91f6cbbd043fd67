#pragma once
// A chain: one first link and one continuation. Frame loop only.
//
// Run(on_run) starts the first link; its result goes to the continuation only, and the chain
// then reports Success to its own caller whatever the link returned. Longer sequences nest
// chains: a continuation runs another chain. Every Then... call replaces the one continuation
// (the last call wins) and returns the chain, so calls can be written one after another.
//
// A chain keeps only the callback of its latest run. When a chain is destroyed before an
// asynchronous first link has completed, the late result is dropped: neither the continuation
// nor the callback runs.

#include <functional>
#include <memory>

#include "core/commands/command.h"
#include "core/commands/command_continuation.h"

namespace core {

class CommandChain : public IRunnable {
 public:
  explicit CommandChain(std::shared_ptr<IRunnable> command_link,
                        std::shared_ptr<ICommandContinuation> continuation = nullptr);
  ~CommandChain() override;
  CommandChain(const CommandChain&) = delete;
  CommandChain& operator=(const CommandChain&) = delete;

  // Runs `command` after any result.
  CommandChain& Then(std::shared_ptr<IRunnable> command);
  CommandChain& ThenOnSuccess(std::shared_ptr<IRunnable> command);
  CommandChain& ThenOnFailure(std::shared_ptr<IRunnable> command);
  // Runs exactly one of the two.
  CommandChain& Then(std::shared_ptr<IRunnable> on_success, std::shared_ptr<IRunnable> on_failure);
  CommandChain& Then(std::shared_ptr<ICommandContinuation> continuation);

 protected:
  void DoRun(RunCallback on_run) override;

 private:
  void HandleLinkResult(ExecutionResult result);

  std::shared_ptr<IRunnable> command_link_;
  std::shared_ptr<ICommandContinuation> continuation_;
  RunCallback handler_;
  RunCallback on_run_;
  std::shared_ptr<bool> alive_;
};

// A new chain with `runnable` as its first link and no continuation.
std::shared_ptr<CommandChain> ToChain(std::shared_ptr<IRunnable> runnable);

}  // namespace core
