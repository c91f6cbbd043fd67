/*
 * Turns a queued message into an awaitable answer, with Undefined standing for cancellation or
 * failure.
 */
#include "kit/system_message/system_message_sequence_chain.h"

#include <exception>

#include "core/commands/completion_sources.h"

namespace core::system_message {

engine::Task<SystemMsgButtonType> SystemMessageSequenceChain::Execute(
    SystemMessageConfigurationSignal request, engine::CancellationToken token) {
  if (token.IsCancelled()) co_return SystemMsgButtonType::Undefined;
  auto source = std::make_shared<ScopedCompletionSource<SystemMsgButtonType>>();
  source->Initialize(token);
  // The queue's callback holds the source weakly, so a late press does not keep it alive.
  std::weak_ptr<ScopedCompletionSource<SystemMsgButtonType>> weak = source;
  const auto ticket = queue_->Submit(std::move(request), [weak](SystemMsgButtonType button) {
    if (auto s = weak.lock()) s->TrySetResult(button);
  });
  SystemMsgButtonType answer = SystemMsgButtonType::Undefined;
  try {
    answer = co_await source->Task();
  } catch (...) {
    answer = SystemMsgButtonType::Undefined;
  }
  // After a cancellation the request may still be waiting; withdrawing it keeps it from being
  // shown.
  queue_->Withdraw(ticket);
  source->Dispose();
  co_return answer;
}

}  // namespace core::system_message
