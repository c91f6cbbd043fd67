#pragma once
// The process-wide set of active execution contexts. Frame loop only.
//
// Contexts are kept in activation order without duplicates: activating an active context does
// nothing, so one deactivation removes it whatever the number of activations. The top context is
// the most recently activated one still active. PreviousContext is a plain value the guard never
// sets itself; popup commands store and restore it.

#include <string>
#include <vector>

#include "core/commands/command.h"
#include "core/commands/execution_context.h"

namespace core {

class IExecutionGuard {
 public:
  virtual ~IExecutionGuard() = default;
  // True for a command allowed in Any, otherwise whether its context is active.
  virtual bool IsAllowedToRun(const IContextRestricted& context_restricted) const = 0;
};

// (The name keeps the established spelling of this interface.)
class IContextManger {
 public:
  virtual ~IContextManger() = default;
  virtual ExecutionContext TopContext() const = 0;
  virtual ExecutionContext PreviousContext() const = 0;
  virtual void SetPreviousContext(ExecutionContext context) = 0;
  virtual const std::vector<ExecutionContext>& ActiveContexts() const = 0;
  virtual void ActivateContext(ExecutionContext context) = 0;
  virtual void DeactivateContext(ExecutionContext context) = 0;
  virtual bool IsActive(ExecutionContext context) const = 0;
};

class ExecutionGuard final : public IExecutionGuard, public IContextManger {
 public:
  bool IsAllowedToRun(const IContextRestricted& context_restricted) const override;
  ExecutionContext TopContext() const override;
  ExecutionContext PreviousContext() const override { return previous_context_; }
  void SetPreviousContext(ExecutionContext context) override { previous_context_ = context; }
  const std::vector<ExecutionContext>& ActiveContexts() const override { return current_context_; }
  void ActivateContext(ExecutionContext context) override;
  void DeactivateContext(ExecutionContext context) override;
  bool IsActive(ExecutionContext context) const override;

  // The active contexts' names joined with ", " (for logs).
  std::string ContextToString() const;

 private:
  std::vector<ExecutionContext> current_context_;
  ExecutionContext previous_context_ = ExecutionContext::None;
};

}  // namespace core
