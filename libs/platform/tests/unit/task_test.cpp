/*
 * Checks the coroutine task type: when its body runs, how values, errors and cancellation reach
 * the awaiter, and what becomes of a task that is dropped or whose owner goes away. A completion
 * source plays the outside work, so a test decides when the awaited task finishes. Completing it
 * resumes the waiting coroutine inside the call, without a loop or a second thread. Effects can
 * therefore be checked on the line after.
 */
#include "engine/task.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/completion_source.h"
#include "engine/engine_log_hook.h"

namespace engine {
namespace {

// Kept in a static because the log hook below captures nothing and needs a place it can reach by
// itself.
std::vector<std::string>& LoggedErrors() {
  static std::vector<std::string> lines;
  return lines;
}

// Redirects the engine log while it lives and puts the previous hook back at the end. Lines from
// an earlier capture are cleared first, since all captures share one list.
class CapturedEngineLog {
 public:
  CapturedEngineLog() {
    LoggedErrors().clear();
    previous_ = SetEngineLogHook([](EngineLogSeverity severity, std::string_view line) {
      if (severity == EngineLogSeverity::kError) LoggedErrors().emplace_back(line);
    });
  }
  ~CapturedEngineLog() { SetEngineLogHook(previous_); }

 private:
  EngineLogHook previous_;
};

// The source is taken by value, yet the test's copy still completes it: copies share one state.
// The trace is a reference and must outlive the coroutine.
Task<int> AddOne(TaskCompletionSource<int> source, std::string& trace) {
  trace += "start;";
  const int value = co_await source.Task();
  trace += "resumed;";
  co_return value + 1;
}

TEST(Task, RunsSynchronouslyUntilItsFirstRealSuspension) {
  std::string trace;
  TaskCompletionSource<int> source;
  auto task = AddOne(source, trace);
  EXPECT_EQ(trace, "start;");
  EXPECT_FALSE(task.IsDone());
  // Asking for a result too early throws; it does not wait.
  EXPECT_THROW(task.Result(), std::logic_error);

  source.SetResult(41);  // the awaiter resumes inline, inside SetResult
  EXPECT_EQ(trace, "start;resumed;");
  ASSERT_TRUE(task.IsSucceeded());
  EXPECT_EQ(task.Result(), 42);
}

TEST(Task, AwaitingCompletedWorkNeverSuspends) {
  auto chain = []() -> Task<std::string> {
    std::string out = co_await Task<std::string>::FromResult("a");
    co_await Task<void>::Completed();
    TaskCompletionSource<int> done;
    // Completed before it is awaited, so the third await finds its value ready like the other two,
    // and the whole chain ends inside the call.
    done.SetResult(2);
    out += std::to_string(co_await done.Task());
    co_return out;
  };
  auto task = chain();
  ASSERT_TRUE(task.IsDone());
  EXPECT_EQ(task.Result(), "a2");
}

TEST(Task, FailuresAndCancellationReachTheAwaiterThroughNestedTasks) {
  struct Case {
    const char* name;
    std::function<void(TaskCompletionSource<int>&)> complete;
    bool cancelled;
  };
  const std::vector<Case> cases = {
      {"error", [](auto& s) { s.SetException(std::make_exception_ptr(std::runtime_error("x"))); },
       false},
      {"cancel", [](auto& s) { s.SetCanceled(); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TaskCompletionSource<int> source;
    // Adds a level between the source and the catching coroutine, so the outcome has to pass
    // through two tasks unchanged.
    auto inner = [](TaskCompletionSource<int> s) -> Task<int> { co_return co_await s.Task(); };
    std::string seen;
    auto outer = [&](Task<int> t) -> Task<void> {
      try {
        co_await std::move(t);
      } catch (const TaskCancelled&) {
        seen = "cancelled";
        // Without rethrowing, the outer task would count as succeeded, and the checks on its final
        // state would fail.
        throw;
      } catch (const std::runtime_error& e) {
        seen = e.what();
        throw;
      }
    };
    auto task = outer(inner(source));
    c.complete(source);
    EXPECT_EQ(seen, c.cancelled ? "cancelled" : "x");
    EXPECT_EQ(task.IsCancelled(), c.cancelled);
    EXPECT_EQ(task.IsFaulted(), !c.cancelled);
    // Cancellation and failure are separate end states, but both make Result throw.
    if (c.cancelled) {
      EXPECT_THROW(task.Result(), TaskCancelled);
    } else {
      EXPECT_THROW(task.Result(), std::runtime_error);
    }
  }
}

TEST(Task, IsAwaitedOnlyOnce) {
  TaskCompletionSource<void> source;
  auto shared = source.Task();
  // The task is passed by reference, so both coroutines try to await the same object.
  auto first = [](Task<void>& t) -> Task<void> { co_await t; }(shared);
  auto second = [](Task<void>& t) -> Task<void> { co_await t; }(shared);
  // The second await fails at once, before the source completes, and leaves the first one waiting
  // undisturbed.
  ASSERT_TRUE(second.IsFaulted());
  EXPECT_THROW(second.Result(), std::logic_error);
  source.SetResult();
  EXPECT_TRUE(first.IsSucceeded());
}

TEST(Task, DroppedUnfinishedTaskRunsOnAndFreesItself) {
  TaskCompletionSource<void> source;
  auto finished = std::make_shared<bool>(false);
  {
    // The source and the flag are passed by value, so the suspended frame owns what it needs after
    // its task object is destroyed at the end of the block.
    auto dropped = [](TaskCompletionSource<void> s, std::shared_ptr<bool> flag) -> Task<void> {
      co_await s.Task();
      *flag = true;
    }(source, finished);
  }
  EXPECT_FALSE(*finished);
  source.SetResult();
  EXPECT_TRUE(*finished);  // the leak checker proves the frame was freed
}

TEST(Task, FireAndForgetLogsFailuresButNotCancellation) {
  CapturedEngineLog log;
  TaskCompletionSource<void> fails;
  TaskCompletionSource<void> cancelled;
  FireAndForget(fails.Task(), "refresh shop");
  FireAndForget(cancelled.Task(), "load avatar");
  // Has failed before it is handed over, so it is logged at once and comes first in the list. The
  // cancelled task leaves no line, and the text given here becomes the start of the message.
  FireAndForget(Task<void>::FromException(std::make_exception_ptr(std::runtime_error("boom"))),
                "early");
  cancelled.SetCanceled();
  fails.SetException(std::make_exception_ptr(std::runtime_error("no reply")));
  EXPECT_EQ(LoggedErrors(),
            (std::vector<std::string>{"early failed: boom", "refresh shop failed: no reply"}));
}

// A screen that runs a coroutine bound to its own scope, as presenters do.
class Screen {
 public:
  // The coroutine starts in the constructor's body, when the members it uses, the name and the
  // scope, have already been built.
  Screen(TaskCompletionSource<int> reply, std::vector<std::string>& trace) : trace_(trace) {
    FireAndForget(Run(std::move(reply)), "screen");
  }
  // Cancelling resumes the coroutine inside the destructor's body, before any member is destroyed,
  // so its handler can still read the name and write to the trace.
  ~Screen() { scope_.Cancel(); }

 private:
  Task<void> Run(TaskCompletionSource<int> reply) {
    // Has to come first: it ties the awaits that follow to the scope, so the coroutine is ended
    // with its owner even while it waits for an unrelated reply.
    co_await BindToScope(scope_.Token());
    try {
      const int value = co_await reply.Task();
      trace_.push_back("resumed with " + std::to_string(value) + " by " + name_);
    } catch (const TaskCancelled&) {
      trace_.push_back("cancelled while " + name_ + " exists");
      // Rethrown so that the task ends as cancelled, which is not logged as a failure.
      throw;
    }
  }

  std::vector<std::string>& trace_;
  std::string name_ = "screen";
  CancellationSource scope_;
};

TEST(Task, CoroutineBoundToAScopeEndsWithItAndNeverResumesIntoTheDestroyedOwner) {
  std::vector<std::string> trace;
  TaskCompletionSource<int> reply;
  auto screen = std::make_unique<Screen>(reply, trace);
  screen.reset();
  EXPECT_EQ(trace, (std::vector<std::string>{"cancelled while screen exists"}));
  reply.SetResult(7);  // would resume into freed memory if the binding did not hold
  // Still the one entry written during destruction; the late reply added nothing.
  EXPECT_EQ(trace.size(), 1u);

  TaskCompletionSource<int> answered;
  // The counterpart: with its owner alive, the bound coroutine gets the reply as usual.
  Screen alive(answered, trace);
  answered.SetResult(3);
  EXPECT_EQ(trace.back(), "resumed with 3 by screen");
}

TEST(Task, BindingToAnEndedScopeCancelsAtOnce) {
  CancellationSource scope;
  scope.Cancel();
  bool ran_on = false;
  auto task = [&]() -> Task<void> {
    // The scope has ended already, so the binding itself throws and the line after it is not
    // reached.
    co_await BindToScope(scope.Token());
    ran_on = true;
  }();
  EXPECT_TRUE(task.IsCancelled());
  EXPECT_FALSE(ran_on);
}

TEST(Task, WithCancellationGivesUpAndStopsTheInnerTask) {
  TaskCompletionSource<int> source;
  CancellationSource cancel;
  auto inner_done = std::make_shared<bool>(false);
  auto inner = [](TaskCompletionSource<int> s, std::shared_ptr<bool> done) -> Task<int> {
    const int v = co_await s.Task();
    *done = true;
    co_return v;
  }(source, inner_done);
  // The inner task is moved in, so the wrapper owns it and can end it as well as stop waiting for
  // it.
  auto task = WithCancellation(std::move(inner), cancel.Token());
  cancel.Cancel();
  EXPECT_TRUE(task.IsCancelled());
  // The source accepts its result, but the inner coroutine was ended at its await, so the flag
  // stays false.
  source.SetResult(1);
  EXPECT_FALSE(*inner_done);
  EXPECT_TRUE(source.IsCompleted());

  TaskCompletionSource<int> quick;
  // The token's source is a temporary that is gone after this statement. Destroying it does not
  // cancel, so the value passes through.
  auto passes = WithCancellation(quick.Task(), CancellationSource().Token());
  quick.SetResult(5);
  EXPECT_EQ(passes.Result(), 5);
}

}  // namespace
}  // namespace engine
