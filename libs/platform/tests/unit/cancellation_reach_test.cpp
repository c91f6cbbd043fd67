// Cancellation reaches awaited work: what lost a race, what a cancelled task awaits, and the
// coroutines of the objects a disposed container made.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/container.h"
#include "engine/task_delays.h"

namespace engine {
namespace {

// Awaits `inner` and writes how it ended into `log`.
Task<void> Record(Task<void> inner, std::shared_ptr<std::string> log, std::string name) {
  try {
    co_await std::move(inner);
    *log += name + ":done ";
  } catch (const TaskCancelled&) {
    *log += name + ":cancelled ";
    throw;
  }
}

class CancellationReach : public ::testing::Test {
 protected:
  FrameLoop loop;
  VirtualClock clock{loop, Seconds(0.1)};
  std::shared_ptr<std::string> log = std::make_shared<std::string>();
};

TEST_F(CancellationReach, WhenAnyAndWithTimeoutStopWhatLost) {
  TaskCompletionSource<void> reply;
  auto race =
      WhenAny(Record(reply.Task(), log, "reply"), Record(Delay(loop, Seconds(1)), log, "delay"));
  clock.Frames(10);
  ASSERT_TRUE(race.IsDone());
  EXPECT_EQ(race.Result(), 1u);
  EXPECT_EQ(*log, "delay:done reply:cancelled ");
  EXPECT_TRUE(reply.IsPending());  // the source stays for others; only the awaiter went

  log->clear();
  TaskCompletionSource<void> silent;
  auto timed = WithTimeout(loop, Record(silent.Task(), log, "call"), Seconds(0.5));
  clock.Frames(5);
  EXPECT_THROW(timed.Result(), TaskTimedOut);
  EXPECT_EQ(*log, "call:cancelled ");

  // The winner in time stops the time-out's delay: nothing stays on the frame loop.
  log->clear();
  TaskCompletionSource<void> quick;
  auto in_time = WithTimeout(loop, Record(quick.Task(), log, "quick"), Seconds(5));
  quick.SetResult();
  EXPECT_NO_THROW(in_time.Result());
  EXPECT_EQ(*log, "quick:done ");
}

TEST_F(CancellationReach, RequestCancelReachesTheInnermostWaitAndCancellingTheRaceStopsAll) {
  auto outer = Record(Record(Delay(loop, Seconds(10)), log, "inner"), log, "outer");
  outer.RequestCancel();
  EXPECT_TRUE(outer.IsCancelled());
  EXPECT_EQ(*log, "inner:cancelled outer:cancelled ");

  log->clear();
  TaskCompletionSource<void> a;
  CancellationSource stop;
  auto race = WithCancellation(
      WhenAny(Record(a.Task(), log, "a"), Record(NextFrame(loop), log, "b")), stop.Token());
  stop.Cancel();
  EXPECT_TRUE(race.IsCancelled());
  EXPECT_EQ(*log, "a:cancelled b:cancelled ");
}

struct Poller {
  explicit Poller(FrameLoop* loop) : loop(*loop) {}
  // No BindToScope: the container that made this object binds its coroutines.
  Task<void> PollForever(std::shared_ptr<int> polls) {
    for (;;) {
      co_await NextFrame(loop);
      ++*polls;
    }
  }
  FrameLoop& loop;
};

TEST_F(CancellationReach, ACoroutineOfAContainerMadeObjectEndsWithTheContainer) {
  auto polls = std::make_shared<int>(0);
  auto container = std::make_unique<Container>(&loop);
  container->Bind<Poller>().WithArguments(&loop);
  container->Start();
  auto poller = container->Resolve<Poller>();
  auto task = poller->PollForever(polls);
  clock.Frames(3);
  EXPECT_EQ(*polls, 3);
  container->Dispose();
  EXPECT_TRUE(task.IsCancelled());
  clock.Frames(3);
  EXPECT_EQ(*polls, 3);

  // An object the container did not make is not bound.
  Poller free_poller(&loop);
  auto free_task = free_poller.PollForever(polls);
  clock.Frame();
  EXPECT_EQ(*polls, 4);
  free_task.RequestCancel();
  EXPECT_TRUE(free_task.IsCancelled());
}

}  // namespace
}  // namespace engine
