// One throwing entry never stops the others, and every registration handle may be disposed
// after what it registered with is gone.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/log_capture.h"
#include "engine/reactive/frame_timers.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

// Fails on each tick, so the Counter beside it shows whether the container's other objects are
// still reached.
struct Thrower : ITickable {
  void Tick(const FrameTime&) override { throw std::runtime_error("tick broke"); }
};
struct Counter : ITickable {
  int ticks = 0;
  void Tick(const FrameTime&) override { ++ticks; }
};

// Both texts have to be in the same error record. Substrings are matched so that the tests do not
// depend on the full wording of the message.
bool LoggedReportable(const LogCapture& capture, std::string_view what) {
  for (const auto& r : capture.Records("engine", LogLevel::kError)) {
    if (r.text.find("Reportable error") != std::string::npos &&
        r.text.find(what) != std::string::npos) {
      return true;
    }
  }
  return false;
}

// Posted actions run first and once, giving "13" around the failing one; the two ticks then add
// "ac" each, which makes "13acac".
TEST(FaultIsolation, AThrowingTickableOrPostedActionLeavesTheRestRunningEveryFrame) {
  LogCapture capture;
  FrameLoop loop;
  std::string order;
  auto a = loop.Add([&](const FrameTime&) { order += 'a'; });
  auto bad = loop.Add([](const FrameTime&) { throw std::runtime_error("boom"); }, "bad one");
  auto c = loop.Add([&](const FrameTime&) { order += 'c'; });
  loop.Post([&] { order += '1'; });
  // Throws an int, so a guard that caught just std::exception would let it through.
  loop.Post([] { throw 42; });
  loop.Post([&] { order += '3'; });
  loop.Tick(Seconds(0.1));
  loop.Tick(Seconds(0.1));
  EXPECT_EQ(order, "13acac");
  EXPECT_TRUE(LoggedReportable(capture, "tickable 'bad one'"));
  EXPECT_TRUE(LoggedReportable(capture, "boom"));
  EXPECT_TRUE(LoggedReportable(capture, "posted action"));
}

TEST(FaultIsolation, AThrowingContainerTickableIsNamedAndTheOthersTick) {
  LogCapture capture;
  FrameLoop loop;
  Container container(&loop);
  container.BindInterfacesAndSelfTo<Thrower>();
  container.BindInterfacesAndSelfTo<Counter>();
  container.Start();
  loop.Tick(Seconds(0.1));
  loop.Tick(Seconds(0.1));
  EXPECT_EQ(container.Resolve<Counter>()->ticks, 2);
  // The test gives no label, so the type name in the log has to come from the container.
  EXPECT_TRUE(LoggedReportable(capture, "Thrower"));
}

TEST(FaultIsolation, AThrowingTweenIsKilledAndTheOthersPlayOn) {
  LogCapture capture;
  FrameLoop loop;
  TweenManager tweens(loop);
  float good = 0.0f;
  // The setter throws when the tween first applies a value, and the manager then kills that tween
  // alone.
  auto broken =
      tweens.FromTo([](float) { throw std::runtime_error("setter"); }, 0, 1, Seconds(1.0));
  auto fine = tweens.FromTo([&](float v) { good = v; }, 0, 1, Seconds(1.0));
  VirtualClock clock(loop, Seconds(0.25));
  // Five frames of 0.25 are 1.25 seconds, enough for the one-second tween to reach its end value
  // of exactly 1.
  clock.Frames(5);
  EXPECT_FLOAT_EQ(good, 1.0f);
  EXPECT_FALSE(broken.IsActive());
  EXPECT_TRUE(LoggedReportable(capture, "tween"));
}

// The handles are declared outside the block and the loop and tween manager inside it, so each
// handle is used once its owner is destroyed. A handle therefore must not reach its owner through
// a bare pointer.
TEST(SafeHandles, EveryRegistrationHandleMayBeDisposedAfterItsOwnerIsGone) {
  Disposable tick;
  Disposable shutdown;
  Disposable interval;
  Disposable timer;
  std::optional<Tween> tween;
  std::unique_ptr<Container> container;
  {
    FrameLoop loop;
    TweenManager tweens(loop);
    tick = loop.Add([](const FrameTime&) {});
    shutdown = loop.OnShutdown([] {});
    interval = Interval(loop, Seconds(1.0)).Subscribe([](const std::int64_t&) {});
    timer = Timer(loop, Seconds(1.0)).Subscribe([](const Unit&) {});
    tween = tweens.FromTo([](float) {}, 0, 1, Seconds(1.0));
    container = std::make_unique<Container>(&loop);
    container->BindInterfacesAndSelfTo<Counter>();
    container->Start();
    // One frame runs so that the registrations have been in use before their owner goes.
    loop.Tick(Seconds(0.1));
  }
  // Under ASan any use of the gone loop or manager is reported here.
  tick.Dispose();
  shutdown.Dispose();
  interval.Dispose();
  timer.Dispose();
  tween->Kill();
  // With the manager gone, the tween has to answer for itself and reports inactive.
  EXPECT_FALSE(tween->IsActive());
  // Disposing first and destroying afterwards covers both ways of ending a container whose loop is
  // gone, and shows that the second adds no trouble.
  container->Dispose();
  container.reset();
}

}  // namespace
}  // namespace engine
