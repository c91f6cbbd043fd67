/*
 * Checks a task that is completed by hand: Record awaits it and writes the outcome into a trace,
 * which shows when and in what order awaiters resume. They resume inside the completing call, so
 * no loop has to be pumped. Copies of a source share one outcome, and the first completion settles
 * it.
 */
#include "engine/completion_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Keeps a reference to the trace across the suspension, so the string has to outlive the
// coroutine. Both handlers swallow what they catch, so the returned task itself ends normally even
// when the awaited one failed.
Task<void> Record(Task<int> task, std::string name, std::string& trace) {
  try {
    const int value = co_await std::move(task);
    trace += name + "=" + std::to_string(value) + ";";
  } catch (const TaskCancelled&) {
    trace += name + " cancelled;";
  } catch (const std::exception& e) {
    trace += name + " " + e.what() + ";";
  }
}

TEST(CompletionSource, ResumesEveryAwaiterInlineInTheOrderTheyBeganToWait) {
  TaskCompletionSource<int> source;
  std::string trace;
  auto a = Record(source.Task(), "a", trace);
  auto b = Record(source.Task(), "b", trace);
  EXPECT_TRUE(source.IsPending());
  source.SetResult(3);
  EXPECT_EQ(trace, "a=3;b=3;");
  auto late = Record(source.Task(), "late", trace);  // completed: no suspension
  EXPECT_TRUE(late.IsDone());
  EXPECT_EQ(trace, "a=3;b=3;late=3;");
}

TEST(CompletionSource, CompletesOnceWhateverTheOutcome) {
  TaskCompletionSource<int> source;
  std::string trace;
  auto waiter = Record(source.Task(), "w", trace);
  EXPECT_TRUE(source.TrySetException(std::make_exception_ptr(std::runtime_error("bad"))));
  // On a settled source the Try forms report false, while SetResult throws; neither changes the
  // outcome, so the trace holds just "w bad;".
  EXPECT_FALSE(source.TrySetResult(1));
  EXPECT_FALSE(source.TrySetCanceled());
  EXPECT_THROW(source.SetResult(2), std::logic_error);
  EXPECT_EQ(trace, "w bad;");

  TaskCompletionSource<void> cancelled;
  EXPECT_TRUE(cancelled.TrySetCanceled());
  EXPECT_TRUE(cancelled.IsCancelled());
  EXPECT_TRUE(cancelled.Task().IsCancelled());
}

TEST(CompletionSource, CopiesShareTheOutcomeAndTheLastOneGoneCancelsWaiters) {
  // Declared before the waiter, so it is destroyed after the coroutine that writes to it.
  std::string trace;
  Task<void> waiter;
  {
    TaskCompletionSource<int> source;
    auto copy = source;
    copy.SetResult(9);
    EXPECT_EQ(source.Task().Result(), 9);
  }
  {
    auto source = std::make_optional<TaskCompletionSource<int>>();
    auto copy = *source;
    waiter = Record(source->Task(), "w", trace);
    // One of two holders goes here and the waiter stays suspended; it is cancelled when the block
    // ends and the copy goes too.
    source.reset();
    EXPECT_EQ(trace, "");  // a copy still exists
  }
  EXPECT_EQ(trace, "w cancelled;");
}

TEST(CompletionSource, MoveOnlyValueGoesToTheFirstAwaiter) {
  TaskCompletionSource<std::unique_ptr<int>> source;
  auto task = source.Task();
  source.SetResult(std::make_unique<int>(4));
  ASSERT_TRUE(task.IsSucceeded());
  EXPECT_EQ(*task.Result(), 4);
}

}  // namespace
}  // namespace engine
