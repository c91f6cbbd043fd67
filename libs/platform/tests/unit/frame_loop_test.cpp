#include "engine/frame_loop.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(FrameLoop, AdvancesScaledAndUnscaledClocksAndCountsFrames) {
  FrameLoop loop;
  loop.SetTimeScale(0.5);
  loop.Tick(Seconds(0.1));
  loop.Tick(Seconds(0.1));
  EXPECT_DOUBLE_EQ(loop.UnscaledNow(), 0.2);
  EXPECT_DOUBLE_EQ(loop.Now(), 0.1);
  EXPECT_DOUBLE_EQ(loop.Time().delta, 0.05);
  EXPECT_EQ(loop.FrameCount(), 2);
  loop.Tick(Seconds(-1.0));
  EXPECT_DOUBLE_EQ(loop.UnscaledNow(), 0.2);
}

TEST(FrameLoop, RunsTickablesInRegistrationOrderAndHonoursChangesDuringATick) {
  FrameLoop loop;
  std::string order;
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

TEST(VirtualClock, AdvanceRunsWholeFrames) {
  FrameLoop loop;
  VirtualClock clock(loop);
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
    bag.Add([&] { order += '3'; });
  }
  EXPECT_EQ(order, "213");
}

TEST(Disposables, LifetimeTokenOutlivesTheLifetime) {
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
