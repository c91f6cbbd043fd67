/*
 * Checks waits that are driven by a frame loop: delays, frame counts, conditions, time-outs and
 * the choice of the first task to finish. Time is virtual and moves only when a test steps it, so
 * durations can be checked as exact numbers of frames. Waits complete inside a tick, or at once
 * when they are cancelled. Several tests also ask the loop how long it may rest, as a wait that
 * reports the wrong deadline would wake it too late or too often.
 */
#include "engine/task_delays.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

class TaskDelays : public ::testing::Test {
 protected:
  FrameLoop loop;
  // Refers to the loop, so it must be declared after it. A frame is 0.1 s unless a test says
  // otherwise.
  VirtualClock clock{loop, Seconds(0.1)};
};

TEST_F(TaskDelays, DelayCountsTheChosenClock) {
  struct Case {
    const char* name;
    TimeKind kind;
    double time_scale;
    int frames_until_done;  // frames of 0.1 s; -1: not within 20 frames
  };
  // The delay is 0.5 s. At full speed a frame counts 0.1 s, so 5 frames pass; at half speed it
  // counts 0.05 s, so 10 do. At scale 0 scaled time stands still, while unscaled time still needs
  // 5.
  const std::vector<Case> cases = {
      {"scaled", TimeKind::Scaled, 1.0, 5},
      {"scaled at half speed", TimeKind::Scaled, 0.5, 10},
      {"scaled while paused", TimeKind::Scaled, 0.0, -1},
      {"unscaled while paused", TimeKind::Unscaled, 0.0, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has a loop of its own, so its time scale and pending delay do not reach the next
    // case.
    FrameLoop local;
    VirtualClock frames(local, Seconds(0.1));
    local.SetTimeScale(c.time_scale);
    auto delay = Delay(local, Seconds(0.5), {}, c.kind);
    int frame = 0;
    // The limit ends the paused case, whose delay would never finish.
    while (!delay.IsDone() && frame < 20) {
      frames.Frame();
      ++frame;
    }
    EXPECT_EQ(delay.IsDone() ? frame : -1, c.frames_until_done);
  }
}

TEST_F(TaskDelays, TimedWaitsLetTheLoopRestUntilTheirTimeAndFrameWaitsDoNot) {
  struct Case {
    const char* name;
    double time_scale;
    std::function<Task<void>(FrameLoop&)> wait;
    double idle_for;  // real seconds, after one frame of 0.1 s
  };
  // One frame of 0.1 s has passed when the rest is measured. At half speed it used 0.05 s of the
  // 0.5 s, and the remaining 0.45 s of scaled time takes 0.9 real seconds. A frame wait gives 0
  // because it needs the very next tick, and a paused delay or a condition sets no deadline.
  const std::vector<Case> cases = {
      {"scaled delay", 1.0, [](FrameLoop& l) { return Delay(l, Seconds(0.5)); }, 0.4},
      {"scaled delay at half speed", 0.5, [](FrameLoop& l) { return Delay(l, Seconds(0.5)); }, 0.9},
      {"scaled delay while paused", 0.0, [](FrameLoop& l) { return Delay(l, Seconds(0.5)); },
       kNoDeadline.count()},
      {"unscaled delay while paused", 0.0,
       [](FrameLoop& l) { return Delay(l, Seconds(0.5), {}, TimeKind::Unscaled); }, 0.4},
      {"next frame", 1.0, [](FrameLoop& l) { return DelayFrames(l, 3); }, 0.0},
      {"a condition, checked on whatever ticks come", 1.0,
       [](FrameLoop& l) { return WaitUntil(l, [] { return false; }); }, kNoDeadline.count()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FrameLoop local;
    local.SetTimeScale(c.time_scale);
    auto wait = c.wait(local);
    local.Tick(Seconds(0.1));
    // No deadline is infinite, and infinity minus infinity is not a number, so a tolerance check
    // would fail; it is compared exactly.
    if (std::isinf(c.idle_for)) {
      EXPECT_EQ(local.IdleFor(), kNoDeadline);
    } else {
      EXPECT_NEAR(local.IdleFor().count(), c.idle_for, 1e-6);
    }
  }
}

TEST_F(TaskDelays, FinishedOrCancelledWaitsCompleteWithoutSuspending) {
  EXPECT_TRUE(Delay(loop, Seconds(0)).IsSucceeded());
  EXPECT_TRUE(DelayFrames(loop, 0).IsSucceeded());
  EXPECT_TRUE(WaitUntil(loop, [] { return true; }).IsSucceeded());
  // The waits below could not finish by themselves without a frame, so only the token can have
  // ended them.
  const auto cancelled = CancellationToken::Cancelled();
  EXPECT_TRUE(Delay(loop, Seconds(1), cancelled).IsCancelled());
  EXPECT_TRUE(NextFrame(loop, cancelled).IsCancelled());
  EXPECT_TRUE(WaitUntil(
                  loop, [] { return false; }, cancelled)
                  .IsCancelled());
}

TEST_F(TaskDelays, FrameWaitsResumeInsideTheTickOfTheirFrame) {
  auto next = NextFrame(loop);
  auto third = DelayFrames(loop, 3);
  EXPECT_FALSE(next.IsDone());
  clock.Frame();
  EXPECT_TRUE(next.IsDone());
  // This makes two ticks, one short of the three asked for.
  clock.Frames(1);
  EXPECT_FALSE(third.IsDone());
  clock.Frame();
  EXPECT_TRUE(third.IsDone());

  // Asked for inside a tick, the next frame is the following tick, not the current one.
  Task<void> from_tick;
  auto hook = loop.Add([&](const FrameTime&) {
    // Asks just once, during the first tick after the hook is added. The guard keeps the later
    // tick from replacing the task under test.
    if (!from_tick.IsValid()) from_tick = NextFrame(loop);
  });
  clock.Frame();
  EXPECT_FALSE(from_tick.IsDone());
  clock.Frame();
  EXPECT_TRUE(from_tick.IsDone());
}

TEST_F(TaskDelays, WaitUntilChecksOncePerFrameAndFailsWithItsCondition) {
  int checks = 0;
  bool open = false;
  auto wait = WaitUntil(loop, [&] {
    ++checks;
    return open;
  });
  // The condition is checked once in the call itself, before any frame. Three frames then bring
  // the count to 4, and the frame that finds it true makes 5.
  EXPECT_EQ(checks, 1);
  clock.Frames(3);
  EXPECT_EQ(checks, 4);
  open = true;
  clock.Frame();
  EXPECT_TRUE(wait.IsSucceeded());
  clock.Frames(2);
  EXPECT_EQ(checks, 5);  // no checks once done

  int calls = 0;
  auto failing = WaitUntil(loop, [&]() -> bool {
    // The first check happens in the call, so the second one throws inside the loop's tick. The
    // error has to end up in the task and not come out of the frame.
    if (++calls == 2) throw std::runtime_error("broken condition");
    return false;
  });
  clock.Frame();
  EXPECT_TRUE(failing.IsFaulted());
}

TEST_F(TaskDelays, CancellingAWaitEndsItAtOnceAndUnhooksItFromTheLoop) {
  CancellationSource cancel;
  std::string trace;
  auto task = [&]() -> Task<void> {
    try {
      co_await Delay(loop, Seconds(10), cancel.Token());
      trace = "elapsed";
    } catch (const TaskCancelled&) {
      trace = "cancelled";
    }
  }();
  clock.Frames(2);
  cancel.Cancel();
  // No frame is stepped in between: cancelling resumes the waiting coroutine before Cancel
  // returns.
  EXPECT_EQ(trace, "cancelled");
  // The coroutine caught the cancellation and ran to its end, so its task counts as succeeded.
  EXPECT_TRUE(task.IsSucceeded());
  // Goes well past the original 10 s, to show that the delay does not fire later.
  clock.Advance(Seconds(20));
  EXPECT_EQ(trace, "cancelled");
}

TEST_F(TaskDelays, WhenAnyGivesTheFirstToComplete) {
  TaskCompletionSource<int> slow;
  TaskCompletionSource<int> fast;
  std::vector<Task<int>> tasks;
  tasks.push_back(slow.Task());
  tasks.push_back(fast.Task());
  auto first = WhenAny(std::move(tasks));
  fast.SetResult(2);
  ASSERT_TRUE(first.IsDone());
  // The result pairs the index in the list with the value: the fast task is at index 1 and gave 2.
  EXPECT_EQ(first.Result(), (std::pair<std::size_t, int>(1, 2)));
  slow.SetResult(1);  // dropped

  // Two of the three are complete already, and the lower index wins: 1, not 2. Tasks without a
  // value give the index alone.
  auto already = WhenAny(Delay(loop, Seconds(1)), Task<void>::Completed(), Task<void>::Completed());
  ASSERT_TRUE(already.IsDone());
  EXPECT_EQ(already.Result(), 1u);

  TaskCompletionSource<void> failing;
  // Failing counts as completing, so the error comes through while the delay is still pending.
  auto failed = WhenAny(Delay(loop, Seconds(1)), failing.Task());
  failing.SetException(std::make_exception_ptr(std::runtime_error("x")));
  EXPECT_TRUE(failed.IsFaulted());

  // An empty list is refused, since nothing in it could ever complete.
  EXPECT_THROW(WhenAny(std::vector<Task<void>>{}).Result(), std::invalid_argument);
}

TEST_F(TaskDelays, WithTimeoutPassesTheResultOrTimesOut) {
  TaskCompletionSource<std::string> reply;
  auto in_time = WithTimeout(loop, reply.Task(), Seconds(1));
  // Half of the allowed second, so the reply comes in time.
  clock.Frames(5);
  reply.SetResult("ok");
  EXPECT_EQ(in_time.Result(), "ok");

  TaskCompletionSource<std::string> silent;
  auto late = WithTimeout(loop, silent.Task(), Seconds(1));
  // Nine frames make 0.9 s, and the tenth reaches the limit.
  clock.Frames(9);
  EXPECT_FALSE(late.IsDone());
  clock.Frame();
  ASSERT_TRUE(late.IsDone());
  EXPECT_THROW(late.Result(), TaskTimedOut);

  TaskCompletionSource<void> refused;
  auto failed = WithTimeout(loop, refused.Task(), Seconds(1), TimeKind::Unscaled);
  refused.SetException(std::make_exception_ptr(std::runtime_error("refused")));
  // The task's own error is passed on and is not turned into a time-out.
  EXPECT_THROW(failed.Result(), std::runtime_error);
}

TEST_F(TaskDelays, TimeoutControllerCancelsAfterItsTimeUnlessReset) {
  TimeoutController timeout(loop);
  auto token = timeout.Timeout(Seconds(0.3));
  clock.Frames(2);
  EXPECT_NEAR(loop.IdleFor().count(), 0.1, 1e-6);  // the loop may rest until the time-out
  // Disarms the timer with 0.1 s left. The five frames below would otherwise run past it and
  // cancel the token.
  timeout.Reset();
  EXPECT_EQ(loop.IdleFor(), kNoDeadline);
  clock.Frames(5);
  EXPECT_FALSE(token.IsCancelled());

  // The timer was reset before it ran out, so its token is still usable and is handed out again.
  // That is why the first token is cancelled along with this one.
  auto same = timeout.Timeout(Seconds(0.3));  // restarted: 0.3 s from now
  clock.Frames(2);
  EXPECT_FALSE(same.IsCancelled());
  clock.Frame();
  EXPECT_TRUE(same.IsCancelled());
  EXPECT_TRUE(token.IsCancelled());  // the reused token
  EXPECT_TRUE(timeout.IsTimeout());

  // A cancelled token stays cancelled, so starting again after a time-out has to give a new one
  // and clear the time-out state.
  auto fresh = timeout.Timeout(Seconds(0.3));
  EXPECT_FALSE(fresh.IsCancelled());
  EXPECT_FALSE(timeout.IsTimeout());
}

TEST(TaskDelaysShutdown, PendingWaitsEndCancelledWhenTheLoopIsDestroyed) {
  std::string trace;
  // Declared outside the block, so the outcome can be read after the loop is gone.
  Task<void> waiter;
  {
    FrameLoop loop;
    // The loop and the string are arguments and not captures, so the coroutine's frame keeps the
    // references itself. The lambda object is gone once this statement ends.
    waiter = [](FrameLoop& l, std::string& out) -> Task<void> {
      bool cancelled = false;
      try {
        co_await Delay(l, Seconds(5));
      } catch (const TaskCancelled&) {
        // Only a flag is set here, because C++ does not allow co_await inside a catch handler and
        // the second wait has to come after it.
        cancelled = true;
      }
      out = cancelled ? "cancelled" : "elapsed";
      co_await NextFrame(l);  // a wait begun during shutdown ends at once too
    }(loop, trace);
  }
  EXPECT_EQ(trace, "cancelled");
  // The first cancellation was caught, so it is the second wait, begun during shutdown, that
  // leaves the task cancelled.
  EXPECT_TRUE(waiter.IsCancelled());
}

}  // namespace
}  // namespace engine
