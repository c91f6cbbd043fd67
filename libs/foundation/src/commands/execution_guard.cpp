/*
 * Keeps the active contexts in order of activation and decides from them whether a restricted
 * command may run.
 */
#include "core/commands/execution_guard.h"

#include <algorithm>

namespace core {

bool ExecutionGuard::IsAllowedToRun(const IContextRestricted& context_restricted) const {
  const ExecutionContext allowed = context_restricted.GetAllowedContext();
  // Any passes even when no context is active. Another context need only be somewhere in the list,
  // not on top.
  return allowed == ExecutionContext::Any || IsActive(allowed);
}

ExecutionContext ExecutionGuard::TopContext() const {
  return current_context_.empty() ? ExecutionContext::None : current_context_.back();
}

void ExecutionGuard::ActivateContext(ExecutionContext context) {
  // Activating a listed context changes nothing: it does not move to the top and is not counted
  // twice, so a single deactivation removes it.
  if (!IsActive(context)) current_context_.push_back(context);
}

void ExecutionGuard::DeactivateContext(ExecutionContext context) {
  auto it = std::find(current_context_.begin(), current_context_.end(), context);
  if (it != current_context_.end()) current_context_.erase(it);
}

bool ExecutionGuard::IsActive(ExecutionContext context) const {
  return std::find(current_context_.begin(), current_context_.end(), context) !=
         current_context_.end();
}

std::string ExecutionGuard::ContextToString() const {
  std::string text;
  for (ExecutionContext context : current_context_) {
    if (!text.empty()) text += ", ";
    text += ToString(context);
  }
  return text;
}

}  // namespace core
