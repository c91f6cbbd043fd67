// Scoped and queued completion sources: the empty, pending and completed states, cancellation
// by token and by re-initialisation, and the queue of actions given while nobody waits.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/commands/completion_sources.h"

namespace core {
namespace {

enum class Action { None, Buy, Close };

// Awaits the source's task and records the outcome.
engine::Task<void> Await(engine::Task<Action> task, std::string& outcome,
                         std::optional<Action>& value) {
  // The outcome is written only when the wait ends, so an empty string means still waiting. Both
  // output references must outlive the coroutine, which is why tests declare them before the task.
  try {
    value = co_await std::move(task);
    outcome = "result";
  } catch (const engine::TaskCancelled&) {
    // Handled ahead of the general exception handler, so a cancellation gets its own label and
    // isn't recorded as an error.
    outcome = "cancelled";
  } catch (const std::exception& e) {
    outcome = std::string("error: ") + e.what();
  }
}

// A named type because the error message for a missing source contains the class name. Renaming or
// moving it changes the text expected below.
class StoreActionSource final : public ScopedCompletionSource<Action> {};

// Before Initialize() there is nothing to complete: a result is refused and not saved for later,
// and asking for the task throws.
TEST(ScopedCompletionSourceTest, ResultBeforeInitializeIsIgnored) {
  StoreActionSource source;
  EXPECT_FALSE(source.TrySetResult(Action::Buy));
  EXPECT_FALSE(source.WaitForAction());
  EXPECT_FALSE(source.IsAlive());
  try {
    (void)source.Task();
    ADD_FAILURE() << "Task() without a source must fail";
  } catch (const std::logic_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "core::(anonymous namespace)::StoreActionSource is disposed "
              "or not initialized");
  }
}

// The first result wins and the second is refused with false. After completion the source is still
// alive but no longer waiting, so IsAlive() and WaitForAction() answer different questions.
TEST(ScopedCompletionSourceTest, WaiterSeesTheFirstResult) {
  StoreActionSource source;
  source.Initialize();
  EXPECT_TRUE(source.WaitForAction());
  std::string outcome;
  std::optional<Action> value;
  auto waiting = Await(source.Task(), outcome, value);
  EXPECT_TRUE(source.TrySetResult(Action::Buy));
  EXPECT_FALSE(source.TrySetResult(Action::Close));
  EXPECT_EQ(outcome, "result");
  EXPECT_EQ(value, Action::Buy);
  EXPECT_TRUE(source.IsAlive());
  EXPECT_FALSE(source.WaitForAction());
}

// Either way the old waiter is woken with a cancellation instead of being left waiting. After
// Initialize() a new wait is open, while after Dispose() the source is no longer alive.
TEST(ScopedCompletionSourceTest, ReinitializeAndDisposeCancelThePendingWaiter) {
  for (bool by_dispose : {false, true}) {
    StoreActionSource source;
    source.Initialize();
    std::string outcome;
    std::optional<Action> value;
    auto waiting = Await(source.Task(), outcome, value);
    if (by_dispose) {
      source.Dispose();
      source.Dispose();  // safe twice
      EXPECT_FALSE(source.IsAlive());
    } else {
      source.Initialize();
      EXPECT_TRUE(source.WaitForAction());
    }
    EXPECT_EQ(outcome, "cancelled");
  }
}

// Each Initialize() ties the new wait to its own token. Cancelling old_scope later must leave the
// second wait alone, which the empty second string shows; only scope ends it.
TEST(ScopedCompletionSourceTest, TokenCancelsOnlyTheSourceItWasGivenFor) {
  StoreActionSource source;
  engine::CancellationSource old_scope;
  source.Initialize(old_scope.Token());
  std::string first;
  std::optional<Action> value;
  auto waiting = Await(source.Task(), first, value);
  engine::CancellationSource scope;
  source.Initialize(scope.Token());  // cancels the first wait, drops the old registration
  EXPECT_EQ(first, "cancelled");
  std::string second;
  auto next = Await(source.Task(), second, value);
  old_scope.Cancel();
  EXPECT_EQ(second, "");
  EXPECT_TRUE(source.WaitForAction());
  scope.Cancel();
  EXPECT_EQ(second, "cancelled");
}

// The exception is rethrown at the waiter's co_await with its message intact, so it arrives as an
// error and not as a cancellation.
TEST(ScopedCompletionSourceTest, ExceptionReachesTheWaiter) {
  StoreActionSource source;
  source.Initialize();
  std::string outcome;
  std::optional<Action> value;
  auto waiting = Await(source.Task(), outcome, value);
  source.TrySetException(std::make_exception_ptr(std::runtime_error("store closed")));
  EXPECT_EQ(outcome, "error: store closed");
}

// The first Buy goes straight to the waiter and never enters the queue. Close and Buy then come
// out in the order they were added, and a third attempt returns false.
TEST(QueuedCompletionSourceTest, ActionsGivenWhileNobodyWaitsAreKeptInOrder) {
  QueuedCompletionSource<Action> source;
  source.Initialize();
  std::string outcome;
  std::optional<Action> value;
  auto waiting = Await(source.Task(), outcome, value);
  source.Enqueue(Action::Buy);  // completes the wait at once
  EXPECT_EQ(value, Action::Buy);
  source.Enqueue(Action::Close);  // nobody waits: queued
  source.Enqueue(Action::Buy);
  EXPECT_TRUE(source.HasActionInQueue());
  Action action = Action::None;
  ASSERT_TRUE(source.TryDequeue(action));
  EXPECT_EQ(action, Action::Close);
  EXPECT_EQ(source.TryDequeue(), Action::Buy);
  EXPECT_FALSE(source.TryDequeue(action));
  // With a pending source but a non-empty queue, a new action queues behind the old ones.
  source.Enqueue(Action::Close);
  // Initialize() keeps the queue, which still holds Close. The next Buy therefore doesn't complete
  // the new wait but lines up behind it, so the order of actions is kept; a waiter has to drain
  // the queue first.
  source.Initialize();
  source.Enqueue(Action::Buy);
  EXPECT_TRUE(source.WaitForAction());
  // Empties the queue, dropping both queued actions.
  source.ClearQueue();
  EXPECT_FALSE(source.HasActionInQueue());
}

}  // namespace
}  // namespace core
