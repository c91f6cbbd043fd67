/*
 * Drives the frame loop by hand with fixed steps, so time, order and frame counts are exact. A
 * tick runs posted work first and then the tickables in registration order, and the tests record
 * this as letters in a string. Between ticks a host asks IdleFor how long it may rest and is woken
 * by work that arrives from outside. The virtual clock and the disposable helpers are checked at
 * the end.
 */
#include "engine/frame_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(FrameLoop, AdvancesScaledAndUnscaledClocksAndCountsFrames) {
  FrameLoop loop;
  // At half speed two ticks of 0.1 move the unscaled clock to 0.2 and the scaled one to 0.1, with
  // a scaled delta of 0.05.
  loop.SetTimeScale(0.5);
  loop.Tick(Seconds(0.1));
  loop.Tick(Seconds(0.1));
  EXPECT_DOUBLE_EQ(loop.UnscaledNow(), 0.2);
  EXPECT_DOUBLE_EQ(loop.Now(), 0.1);
  EXPECT_DOUBLE_EQ(loop.Time().delta, 0.05);
  EXPECT_EQ(loop.FrameCount(), 2);
  // A negative step must not turn the clock back; it counts as no time.
  loop.Tick(Seconds(-1.0));
  EXPECT_DOUBLE_EQ(loop.UnscaledNow(), 0.2);
}

TEST(FrameLoop, RunsTickablesInRegistrationOrderAndHonoursChangesDuringATick) {
  FrameLoop loop;
  std::string order;
  // Both handles are declared before the first tickable because its lambda captures them by
  // reference and changes them during the tick.
  Disposable late;
  Disposable b;
  auto a = loop.Add([&](const FrameTime&) {
    order += 'a';
    if (!late.IsActive()) late = loop.Add([&](const FrameTime&) { order += 'L'; });
    b.Dispose();  // removed during the tick: must not run this frame
  });
  b = loop.Add([&](const FrameTime&) { order += 'b'; });
  auto c = loop.Add([&](const FrameTime&) { order += 'c'; });
  loop.Tick(Seconds(0.016));
  EXPECT_EQ(order, "ac");  // the late addition waits for the next frame
  loop.Tick(Seconds(0.016));
  EXPECT_EQ(order, "acacL");
  // With c gone the third frame adds "aL": the late tickable keeps its place behind those
  // registered before it.
  c.Dispose();
  loop.Tick(Seconds(0.016));
  EXPECT_EQ(order, "acacLaL");
}

TEST(FrameLoop, PostedWorkRunsOnceAtTheStartOfTheNextTick) {
  FrameLoop loop;
  std::string order;
  auto t = loop.Add([&](const FrameTime&) { order += 't'; });
  loop.Post([&] { order += 'p'; });
  EXPECT_EQ(order, "");
  loop.Tick(Seconds(0.016));
  loop.Tick(Seconds(0.016));
  EXPECT_EQ(order, "ptt");
}

TEST(FrameLoopPacing, RestsForTheNearestWaitOfItsTickables) {
  struct Case {
    const char* name;
    std::vector<double> demands;  // -1: a tickable that needs every frame
    bool posted;
    double idle_for;
  };
  const double none = kNoDeadline.count();
  const std::vector<Case> cases = {
      {"no tickables", {}, false, none},
      {"only polls", {none, none}, false, none},
      {"the nearest wait", {none, 0.5, 0.2}, false, 0.2},
      {"a wait overdue counts as the next frame", {0.5, -0.1}, false, 0.0},
      {"a tickable without a demand", {0.5, -1}, false, 0.0},
      {"a posted action", {none}, true, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FrameLoop loop;
    std::vector<Disposable> handles;
    for (double demand : c.demands) {
      // Compared with exactly -1, the table's mark for a tickable without a demand; the -0.1 of
      // the overdue case is a real value and takes the other branch.
      if (demand == -1) {
        handles.push_back(loop.Add([](const FrameTime&) {}));
      } else {
        handles.push_back(
            loop.Add([](const FrameTime&) {}, "probe", [demand] { return Seconds(demand); }));
      }
    }
    if (c.posted) loop.Post([] {});
    EXPECT_EQ(loop.IdleFor().count(), c.idle_for);
  }
}

TEST(FrameLoopPacing, RemovedTickablesAndRunPostsNoLongerKeepItAwake) {
  FrameLoop loop;
  auto every_frame = loop.Add([](const FrameTime&) {});
  auto timed = loop.Add([](const FrameTime&) {}, "timed", [] { return Seconds(0.3); });
  loop.Post([] {});
  EXPECT_EQ(loop.IdleFor(), Seconds(0));
  every_frame.Dispose();
  EXPECT_EQ(loop.IdleFor(), Seconds(0));  // the posted action is still due
  // The tick uses up the posted action, which leaves the 0.3 of the timed tickable as the nearest
  // wait.
  loop.Tick(Seconds(0.016));
  EXPECT_EQ(loop.IdleFor(), Seconds(0.3));
  timed.Dispose();
  EXPECT_EQ(loop.IdleFor(), kNoDeadline);
}

TEST(FrameLoopPacing, WorkFromOutsideATickWakesTheHostAndWorkInsideDoesNot) {
  FrameLoop loop;
  int wakes = 0;
  loop.SetWakeHandler([&] { ++wakes; });
  Disposable added;
  auto ticking = loop.Add([&](const FrameTime&) {
    if (!added.IsActive()) added = loop.Add([](const FrameTime&) {});
    loop.Post([] {});
  });
  // Registering the tickable above already woke the host once, since it happened outside a tick.
  EXPECT_EQ(wakes, 1);
  loop.Post([] {});
  EXPECT_EQ(wakes, 2);
  loop.Tick(Seconds(0.016));
  EXPECT_EQ(wakes, 2);  // the host asks IdleFor after the tick
  loop.Wake();
  EXPECT_EQ(wakes, 3);
  // An empty handler switches waking off, and Wake then does nothing.
  loop.SetWakeHandler({});
  loop.Wake();
  EXPECT_EQ(wakes, 3);
}

TEST(VirtualClock, AdvanceRunsWholeFrames) {
  FrameLoop loop;
  VirtualClock clock(loop);
  // With the default step one second makes 60 frames; rounding in the repeated step must not lose
  // or add one.
  clock.Advance(Seconds(1.0));
  EXPECT_EQ(loop.FrameCount(), 60);
}

TEST(Disposables, CompositeEndsNewestFirstAndEndsLateAdditionsAtOnce) {
  std::string order;
  {
    CompositeDisposable bag;
    bag.Add([&] { order += '1'; });
    bag.Add([&] { order += '2'; });
    bag.Dispose();
    // The bag is already disposed, so this action runs at once instead of waiting for the
    // destructor. Disposal ran 2 before 1, hence "213".
    bag.Add([&] { order += '3'; });
  }
  EXPECT_EQ(order, "213");
}

TEST(Disposables, LifetimeTokenOutlivesTheLifetime) {
  // Shares ownership of the flag, so it can still be read after the Lifetime is destroyed and has
  // set it to false.
  std::shared_ptr<const bool> token;
  {
    Lifetime life;
    token = life.Token();
    EXPECT_TRUE(*token);
  }
  EXPECT_FALSE(*token);
}

}  // namespace
}  // namespace engine
