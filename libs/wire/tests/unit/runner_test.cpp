// Runners, handler commands and waits on the virtual clock: a runner runs for each firing of
// its keys, never after disposal (a pending delayed run included); waits time out.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "core/commands/command_executor.h"
#include "core/log/debug.h"
#include "engine/task_delays.h"
#include "wire/messaging/handle_response_command.h"
#include "wire/messaging/network_event_runner.h"
#include "wire/messaging/response_cache.h"
#include "wire/messaging/wait_for_network_event.h"
#include "wire/testing/fake_realtime_messaging.h"

namespace core {
namespace {

using testing_support::FakeRealtimeMessaging;

// Records when each run happened. Without a loop the recorded time is 0.0 and just the number of
// runs has a meaning.
class CountingRunnable final : public IRunnable {
 public:
  explicit CountingRunnable(engine::FrameLoop* loop = nullptr) : loop_(loop) {}
  std::vector<double> run_times;

 protected:
  void DoRun(RunCallback on_run) override {
    run_times.push_back(loop_ ? loop_->Now() : 0.0);
    // The callback may be empty, and calling an empty one would throw.
    if (on_run) on_run(ExecutionResult::Success());
  }

 private:
  engine::FrameLoop* loop_;
};

// A keyed handler that records the payloads it handled.
class RecordingHandler final : public HandleResponseCommand {
 public:
  using HandleResponseCommand::HandleResponseCommand;
  // Keeps the pointers, so a test can tell the same payload handled twice from two equal ones.
  std::vector<std::shared_ptr<ostrin::OstrinHashtable>> handled;
  bool fail = false;
  ExecutionContext GetAllowedContext() const override { return ExecutionContext::Any; }

 protected:
  void Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) override {
    // Thrown before the payload is recorded, so a failed run leaves the list unchanged.
    if (fail) throw std::runtime_error("bad payload");
    handled.push_back(payload);
  }
};

// Time moves only when a test advances the clock, which makes delays exact and repeatable. The
// cache is declared after the client it listens to, so the fixture lets go of it first.
class RunnerTest : public testing::Test {
 protected:
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  FakeRealtimeMessaging client;
  std::shared_ptr<ServerResponseCache> cache = std::make_shared<ServerResponseCache>(client);
  std::shared_ptr<CommandExecutor> executor =
      std::make_shared<CommandExecutor>(std::make_shared<ExecutionGuard>());

  void Fire(std::uint8_t op_code) {
    // A new table for each firing gives each message a payload pointer of its own.
    client.DeliverResponse(op_code, std::make_shared<ostrin::OstrinHashtable>());
  }
};

TEST_F(RunnerTest, RunsOncePerFiringOfEitherKeyAndNeverAfterDisposal) {
  auto runnable = std::make_shared<CountingRunnable>();
  OnNetworkEventRunner runner(cache, {ResponseKey::Shop(), ResponseKey::Settings()}, runnable);
  Fire(147);  // before Initialize: not listening yet
  runner.Initialize();
  Fire(147);
  Fire(145);
  Fire(146);  // another key
  // Five firings would be too many to count: the one before Initialize and the one for 146 do not
  // count, so 147 and 145 make two.
  EXPECT_EQ(runnable->run_times.size(), 2u);
  runner.Dispose();
  Fire(147);
  Fire(145);
  EXPECT_EQ(runnable->run_times.size(), 2u);
  // The runner has really left the cache, rather than staying registered and ignoring the calls.
  EXPECT_EQ(cache->ListenerCount(ResponseKey::Shop()), 0u);
}

TEST_F(RunnerTest, DestroyedRunnerStopsListening) {
  auto runnable = std::make_shared<CountingRunnable>();
  {
    // Never disposed by hand: leaving the scope has to end the listening just as Dispose does.
    OnNetworkEventRunnerWithKey<CountingRunnable> runner(cache, runnable, ResponseKey::Info());
    runner.Initialize();
  }
  Fire(130);
  EXPECT_TRUE(runnable->run_times.empty());
}

TEST_F(RunnerTest, HandlerCommandHandlesTheCachedPayloadEachRun) {
  auto handler = std::make_shared<RecordingHandler>(cache, ResponseKey::Inventory());
  handler->SetExecutor(executor);
  EXPECT_EQ(handler->Execute(), ExecutionResult::Failure(FailureReason::Unspecified));  // none
  OnNetworkEventRunnerOf<RecordingHandler> runner(cache, handler);
  runner.Initialize();
  // The runner starts the handler during the delivery itself, so the result can be checked right
  // away.
  Fire(52);
  ASSERT_EQ(handler->handled.size(), 1u);
  handler->Run();  // again, without a new message: the same payload
  ASSERT_EQ(handler->handled.size(), 2u);
  EXPECT_EQ(handler->handled[0], handler->handled[1]);
  // Handling a message does not mark it as processed; that takes a separate call to MarkProcessed
  // on the cache.
  EXPECT_FALSE(cache->GetEventResponse(ResponseKey::Inventory())->DidProcess());
}

TEST_F(RunnerTest, HandlerExceptionBecomesAFailureAndOneReport) {
  DebugCapture log;
  auto handler = std::make_shared<RecordingHandler>(cache, ResponseKey::Inventory());
  handler->fail = true;
  // A payload has to be cached first. Without one Execute fails as well, but before Handle gets
  // the chance to throw.
  Fire(52);
  EXPECT_EQ(handler->Execute(), ExecutionResult::Failure(FailureReason::Unspecified));
  ASSERT_EQ(log.Count(LogLevel::Exception), 1u);
  const LogEntry entry = log.Entries().back();
  EXPECT_EQ(entry.exception_type, "core::VesperReportingException");
  // The report names the key the handler was bound to, and the original exception stays readable
  // as the inner message.
  EXPECT_NE(entry.text.find("Error handling Kind = OpCustom, GroupCode = 0, ActionCode = 52"),
            std::string::npos);
  EXPECT_EQ(entry.inner_message, "bad payload");
}

// Each firing starts a delay of its own: those at 0 and about 0.1 run at about 0.5 and 0.6. A
// second firing neither restarts the first delay nor merges with it.
TEST_F(RunnerTest, DelayedRunnerRunsOncePerFiringAfterItsDelay) {
  auto runnable = std::make_shared<CountingRunnable>(&loop);
  DelayedNetworkEventRunner runner(cache, ResponseKey::Shop(), runnable, loop,
                                   {engine::Seconds(0.5)});
  runner.Initialize();
  Fire(147);  // at t = 0
  clock.Advance(engine::Seconds(0.1));
  // The clock moves in whole frames, so the real time is read here instead of assuming exactly
  // 0.1.
  const double second_fire = loop.Now();
  Fire(147);  // at t ~ 0.1
  clock.Advance(engine::Seconds(0.35));
  // About 0.45 s have passed, just short of the first delay.
  EXPECT_TRUE(runnable->run_times.empty());
  clock.Advance(engine::Seconds(0.5));
  ASSERT_EQ(runnable->run_times.size(), 2u);
  // A run can happen only on a frame, so it may be late by up to one sixtieth of a second; the
  // tiny extra absorbs rounding.
  EXPECT_NEAR(runnable->run_times[0], 0.5, 1.0 / 60 + 1e-9);
  EXPECT_NEAR(runnable->run_times[1], second_fire + 0.5, 1.0 / 60 + 1e-9);
}

TEST_F(RunnerTest, PendingDelayedRunsNeverFireAfterDisposal) {
  auto runnable = std::make_shared<CountingRunnable>(&loop);
  auto keyed = std::make_shared<RecordingHandler>(cache, ResponseKey::Shop());
  keyed->SetExecutor(executor);
  {
    // One runner is disposed by hand and the other merely destroyed, each with a run still
    // waiting.
    OnNetworkEventDelayedRunnerWithKey<CountingRunnable> seconds(cache, runnable, loop,
                                                                 ResponseKey::Shop(), 1);
    OnNetworkEventFrameDelayedRunner<RecordingHandler> frames(cache, keyed, loop, 3);
    seconds.Initialize();
    frames.Initialize();
    Fire(147);
    EXPECT_EQ(seconds.PendingRuns(), 1);
    EXPECT_EQ(frames.PendingRuns(), 1);
    // One frame is short of both the 3 frames and the 1 s, so both runs are still pending when
    // their runners end.
    clock.Frames(1);
    seconds.Dispose();
  }  // the frame runner is destroyed with a run pending
  // Two seconds is past both delays, so a run that survived its runner would show up below.
  clock.Advance(engine::Seconds(2));
  EXPECT_TRUE(runnable->run_times.empty());
  EXPECT_TRUE(keyed->handled.empty());
}

TEST_F(RunnerTest, FrameDelayedRunnerCountsFrames) {
  auto keyed = std::make_shared<RecordingHandler>(cache, ResponseKey::Shop());
  keyed->SetExecutor(executor);
  OnNetworkEventFrameDelayedRunner<RecordingHandler> runner(cache, keyed, loop, 3);
  runner.Initialize();
  Fire(147);
  clock.Frames(2);
  EXPECT_TRUE(keyed->handled.empty());
  clock.Frames(1);
  EXPECT_EQ(keyed->handled.size(), 1u);
  // The frame runner is still listening, so the next firing starts two delayed runs of the same
  // handler: 1 + 2 = 3.
  OnNetworkEventDelayedRunner<RecordingHandler> fractional(cache, keyed, loop, 0.25f);
  fractional.Initialize();
  Fire(147);
  clock.Advance(engine::Seconds(0.3));
  EXPECT_EQ(keyed->handled.size(), 3u);  // the frame runner (3 frames) and the 0.25 s one
}

// Awaits a wait and records how it ended.
engine::Task<void> Await(engine::Task<void> task, std::string& outcome) {
  try {
    // Until the wait ends the outcome stays empty, which is how the tests see that it is still
    // pending. The string is held by reference and must outlive the task.
    co_await std::move(task);
    outcome = "fired";
  } catch (const engine::TaskCancelled&) {
    outcome = "cancelled";
  }
}

TEST_F(RunnerTest, WaitCompletesAtTheFirstFiringAfterItStarted) {
  WaitForNetworkEvent wait(cache, ResponseKey::RouletteInfo());
  Fire(75);  // before the wait: does not count
  std::string outcome;
  // The task runs up to its first suspension at once, so the listener is registered by the time
  // this call returns.
  auto waiting = Await(wait.Execute({}), outcome);
  EXPECT_EQ(outcome, "");
  EXPECT_EQ(cache->ListenerCount(ResponseKey::RouletteInfo()), 1u);
  Fire(75);
  // The firing resumes the waiter directly, with no frame in between.
  EXPECT_EQ(outcome, "fired");
  EXPECT_EQ(cache->ListenerCount(ResponseKey::RouletteInfo()), 0u);
  std::string again;
  // Each Execute registers a new listener, because the first one was removed when its wait
  // completed.
  auto second = Await(wait.Execute({}), again);  // may be awaited again
  Fire(75);
  EXPECT_EQ(again, "fired");
}

TEST_F(RunnerTest, CancelledOrTimedOutWaitLeavesNoListener) {
  WaitForNetworkEvent wait(cache, ResponseKey::RouletteInfo());
  engine::CancellationSource cancel;
  std::string outcome;
  auto waiting = Await(wait.Execute(cancel.Token()), outcome);
  cancel.Cancel();
  // Cancelling resumes the waiter inside the call to Cancel, and the wait ends with TaskCancelled.
  EXPECT_EQ(outcome, "cancelled");
  EXPECT_EQ(cache->ListenerCount(ResponseKey::RouletteInfo()), 0u);

  engine::TimeoutController timeout(loop);
  std::string timed;
  // A timeout reaches the waiter as the same cancellation, so only IsTimeout on the controller
  // tells it from a cancel by the caller.
  auto bounded = Await(wait.Execute(timeout.Timeout(engine::Seconds(1))), timed);
  clock.Advance(engine::Seconds(0.9));
  EXPECT_EQ(timed, "");
  // 0.9 s was still within the limit of one second; 1.1 s in total is past it.
  clock.Advance(engine::Seconds(0.2));
  EXPECT_EQ(timed, "cancelled");
  EXPECT_TRUE(timeout.IsTimeout());
  EXPECT_EQ(cache->ListenerCount(ResponseKey::RouletteInfo()), 0u);
  Fire(75);  // nobody waits any more
}

}  // namespace
}  // namespace core
