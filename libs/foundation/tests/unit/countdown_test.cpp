/*
 * Checks the timers on a virtual clock, so seconds pass only when a test advances them. The
 * fixture joins a frame loop to that clock; timers are attached to the loop, and each test moves
 * time forward and then reads counters or recorded values. Three kinds are covered: a periodic
 * timer with a switch, a countdown that starts itself when given a time, and a countdown that
 * drives an outside client. Times are chosen slightly before or after a step, so that no check
 * falls exactly on one.
 */
#include "core/timers/countdown.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/timers/auto_starting_timer.h"
#include "core/timers/timer.h"
#include "engine/frame_loop.h"
#include "engine/reactive/reactive_property.h"

namespace core {
namespace {

using engine::Seconds;

class CountdownTest : public ::testing::Test {
 protected:
  // Whole seconds on a 60 Hz virtual clock.
  void Seconds_(double seconds) { clock_.Advance(Seconds(seconds)); }

  engine::FrameLoop loop_;
  // Built from loop_, so it must stay declared after it.
  engine::VirtualClock clock_{loop_};
};

TEST_F(CountdownTest, TimerTicksWhileItsSwitchIsOn) {
  engine::ReactiveProperty<bool> active(false);
  int ticks = 0;
  Timer timer(
      loop_, [&] { ++ticks; }, active.Value(), Seconds(0.5));
  timer.Initialize();
  Seconds_(2.0);
  EXPECT_EQ(ticks, 0);
  active = true;
  Seconds_(1.0);
  EXPECT_EQ(ticks, 2);
  active = false;
  Seconds_(1.0);
  EXPECT_EQ(ticks, 2);
  active = true;  // a fresh rhythm: the first tick a whole period later
  Seconds_(0.4);
  EXPECT_EQ(ticks, 2);
  Seconds_(0.2);
  EXPECT_EQ(ticks, 3);
}

class AutoStartingTimerTest : public CountdownTest {
 protected:
  void SetUp() override {
    values_ =
        timer_.TimeLeftReactive().Changes().Subscribe([this](const int& v) { seen_.push_back(v); });
    ups_ = timer_.TimeIsUp().Subscribe([this](const engine::Unit&) { ++time_is_up_; });
  }

  AutoStartingTimer timer_{loop_};
  std::vector<int> seen_;
  int time_is_up_ = 0;
  // Both subscriptions write to the members above. Declared last, they are destroyed first, before
  // the list, the counter and the timer go.
  engine::Disposable values_;
  engine::Disposable ups_;
};

TEST_F(AutoStartingTimerTest, CountsDownOncePerSecondAndSaysOnceWhenTimeIsUp) {
  timer_.SetTimeLeft(3);
  EXPECT_TRUE(timer_.IsRunning().Get());
  Seconds_(0.9);
  EXPECT_EQ(seen_, (std::vector<int>{3}));
  Seconds_(0.2);
  EXPECT_EQ(seen_, (std::vector<int>{3, 2}));
  Seconds_(2.0);
  EXPECT_EQ(seen_, (std::vector<int>{3, 2, 1, 0}));
  EXPECT_EQ(time_is_up_, 1);
  EXPECT_FALSE(timer_.IsRunning().Get());
  Seconds_(3.0);
  EXPECT_EQ(seen_.size(), 4u);
  EXPECT_EQ(time_is_up_, 1);
}

TEST_F(AutoStartingTimerTest, WritesWhileRunning) {
  timer_.SetTimeLeft(6);
  Seconds_(2.05);
  EXPECT_EQ(timer_.TimeLeft(), 4);
  // A new time keeps the rhythm: the next step is at 3 s, not one second from now.
  Seconds_(0.5);
  // Set at 2.55 s. The step at 3 s still happens, so 10 has become 9 by 3.10 s; a restarted rhythm
  // would not step until 3.55 s.
  timer_.SetTimeLeft(10);
  Seconds_(0.55);
  EXPECT_EQ(timer_.TimeLeft(), 9);
  EXPECT_EQ(time_is_up_, 0);

  // A negative time is stored as 0 and ends the running countdown at once, with a single
  // time-is-up event.
  timer_.SetTimeLeft(-5);
  EXPECT_EQ(timer_.TimeLeft(), 0);
  EXPECT_FALSE(timer_.IsRunning().Get());
  EXPECT_EQ(time_is_up_, 1);
  Seconds_(2.0);
  EXPECT_EQ(time_is_up_, 1);
}

TEST_F(AutoStartingTimerTest, ZeroIntoAnIdleTimerRaisesNothing) {
  timer_.SetTimeLeft(0);
  timer_.SetTimeLeft(-1);
  Seconds_(2.0);
  EXPECT_EQ(time_is_up_, 0);
  EXPECT_TRUE(seen_.empty());

  timer_.SetTimeLeft(1);  // restarts after an idle period
  Seconds_(1.05);
  EXPECT_EQ(timer_.TimeLeft(), 0);
  EXPECT_EQ(time_is_up_, 1);
}

// A client whose flag is raised and lowered from outside, like the VIP time of the profile.
struct ManualClient final : ICountdownClient {
  int TimeLeft() const override { return time; }
  void SetTimeLeft(int seconds) override { time = seconds; }
  engine::ReactiveProperty<bool>& IsRunning() override { return running; }
  int time = 0;
  engine::ReactiveProperty<bool> running{false};
};

TEST_F(CountdownTest, LowersTheFlagOneTickAfterZero) {
  ManualClient client;
  CountdownOf<ManualClient> countdown(loop_, client);
  countdown.Initialize();
  client.time = 2;
  client.running = true;
  Seconds_(2.05);
  EXPECT_EQ(client.time, 0);
  // Zero is reached at the second tick, but the flag falls only at the third, which finds no time
  // left.
  EXPECT_TRUE(client.running.Get());
  Seconds_(1.0);
  EXPECT_FALSE(client.running.Get());
  client.time = -3;  // not running: nothing touches it
  Seconds_(2.0);
  EXPECT_EQ(client.time, -3);
}

}  // namespace
}  // namespace core
