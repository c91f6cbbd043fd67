/*
 * Checks how single tweens spend time: delays, loops, time scale, pausing, restarting and the
 * order of their callbacks. A virtual clock moves the FrameLoop in fixed steps, the loop updates
 * the manager, and the manager writes through the setters, so results depend on no real clock.
 * Most tests share the fixture's value, which the Linear helper both reads as a start and writes
 * as a result. Settings have to be chained before the first frame, as the last test shows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

class TweenTiming : public ::testing::Test {
 protected:
  FrameLoop loop;
  TweenManager tweens{loop};
  VirtualClock clock{loop, Seconds(0.1)};
  float value = 0.0f;

  // The start is given as a getter, so a test can change value until the tween starts.
  Tween Linear(float end, double seconds) {
    return tweens
        .To([this] { return value; }, [this](float v) { value = v; }, end, Seconds(seconds))
        .SetEase(Ease::Linear);
  }
};

TEST_F(TweenTiming, CompletesOnTheFrameItsDurationElapsesWithTheExactEndValue) {
  FrameLoop fine_loop;
  TweenManager fine(fine_loop);
  VirtualClock sixty(fine_loop);  // 1/60 s frames: the sums drift below 0.5
  float v = 0.0f;
  auto tween = fine.To([&] { return v; }, [&](float x) { v = x; }, 3.0f, Seconds(0.5))
                   .SetEase(Ease::InOutSine);
  // 29 frames make about 0.483 s. The 30th should reach 0.5 s, but its sum lies a little below, so
  // completion needs a small tolerance or it would slip to a 31st frame.
  sixty.Frames(29);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_LT(v, 3.0f);
  sixty.Frame();
  EXPECT_EQ(v, 3.0f);
  // The handle still reports the completion after the manager has dropped the tween from its
  // count.
  EXPECT_TRUE(tween.IsComplete());
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(fine.ActiveCount(), 0u);
}

TEST_F(TweenTiming, DelayPostponesTheStartAndTheStartValueIsReadWhenItStarts) {
  std::vector<std::string> log;
  Linear(10.0f, 1.0).SetDelay(Seconds(0.5)).OnStart([&] {
    // Adding 0.5 rounds to the nearest tenth of a second, so drift in the summed time cannot turn
    // 5 into 4.
    log.push_back("start@" + std::to_string(static_cast<int>(loop.Now() * 10 + 0.5)));
  });
  clock.Advance(Seconds(0.3));
  value = 4.0f;  // moved by someone else while the tween waits
  clock.Advance(Seconds(0.2));
  EXPECT_EQ(log, std::vector<std::string>{"start@5"});
  EXPECT_FLOAT_EQ(value, 4.0f);
  clock.Advance(Seconds(0.5));
  EXPECT_FLOAT_EQ(value, 7.0f);  // half-way from 4 to 10
  clock.Advance(Seconds(0.5));
  EXPECT_FLOAT_EQ(value, 10.0f);
}

TEST_F(TweenTiming, ScaledTweensFollowTheTimeScaleAndUnscaledOnesRealTime) {
  float scaled = 0.0f;
  float unscaled = 0.0f;
  tweens.FromTo([&](float v) { scaled = v; }, 0, 1, Seconds(1.0)).SetEase(Ease::Linear);
  tweens.FromTo([&](float v) { unscaled = v; }, 0, 1, Seconds(1.0))
      .SetEase(Ease::Linear)
      .SetTimeKind(TimeKind::Unscaled);
  loop.SetTimeScale(0.5);
  clock.Advance(Seconds(1.0));
  EXPECT_FLOAT_EQ(scaled, 0.5f);
  EXPECT_FLOAT_EQ(unscaled, 1.0f);
  loop.SetTimeScale(0.0);  // paused game: the scaled tween stands still
  // Five real seconds at scale 0 add nothing, so the scaled tween still has half its second to go.
  clock.Advance(Seconds(5.0));
  EXPECT_FLOAT_EQ(scaled, 0.5f);
  loop.SetTimeScale(1.0);
  clock.Advance(Seconds(0.5));
  EXPECT_FLOAT_EQ(scaled, 1.0f);
}

TEST_F(TweenTiming, EveryValueKindInterpolates) {
  std::vector<int> counts;
  Vec3 position;
  Color colour{1, 0, 0, 1};
  float from_ints = -1.0f;
  // A count-up rounds, showing each whole number it passes.
  tweens.FromTo([&](int v) { counts.push_back(v); }, 0, 10, Seconds(1.0)).SetEase(Ease::Linear);
  tweens.To([&] { return position; }, [&](Vec3 v) { position = v; }, Vec3{2, -4, 8}, Seconds(1.0))
      .SetEase(Ease::Linear);
  tweens.To([&] { return colour; }, [&](Color c) { colour = c; }, Color{0, 1, 0, 0}, Seconds(1.0))
      .SetEase(Ease::Linear);
  // The setter's parameter type wins over the literals' type: a float tween, not a count.
  tweens.FromTo([&](float v) { from_ints = v; }, 0, 1, Seconds(1.0)).SetEase(Ease::Linear);
  clock.Advance(Seconds(0.5));
  EXPECT_EQ(position, (Vec3{1, -2, 4}));
  EXPECT_EQ(colour, (Color{0.5f, 0.5f, 0, 0.5f}));
  EXPECT_FLOAT_EQ(from_ints, 0.5f);
  clock.Advance(Seconds(0.5));
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(TweenTiming, CallbacksRunInLifeOrder) {
  std::string log;
  Linear(1.0f, 0.2)
      .SetLoops(2)
      .OnPlay([&] { log += "play "; })
      .OnStart([&] { log += "start "; })
      .OnUpdate([&] { log += "u "; })
      .OnStepComplete([&] { log += "step "; })
      .OnComplete([&] { log += "complete "; })
      .OnKill([&] { log += "kill"; });
  // Two loops of 0.2 s take four frames. The other six must add nothing to the log.
  clock.Frames(10);
  // The step callback follows the update that finishes its loop, and a natural end also runs the
  // kill callback, after completion.
  EXPECT_EQ(log, "play start u u step u u step complete kill");
}

TEST_F(TweenTiming, LoopsRestartOrYoyoOrRunWithoutEnd) {
  struct Case {
    LoopType type;
    std::int64_t loops;
    double after;
    float expected;
    bool active;
  };
  const std::vector<Case> cases = {
      {LoopType::Restart, 3, 1.5, 0.5f, true},   // third pass, half-way
      {LoopType::Restart, 3, 3.0, 1.0f, false},  // ends on the end value
      {LoopType::Yoyo, 2, 1.5, 0.5f, true},      // on the way back
      {LoopType::Yoyo, 2, 2.0, 0.0f, false},     // an even yoyo ends where it began
      {LoopType::Yoyo, -1, 10.3, 0.3f, true},    // endless
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.after);
    // Reset before the tween starts, since the start value is read from here and the previous case
    // left its own result.
    value = 0.0f;
    auto tween = Linear(1.0f, 1.0).SetLoops(c.loops, c.type);
    clock.Advance(Seconds(c.after));
    EXPECT_NEAR(value, c.expected, 1e-5);
    EXPECT_EQ(tween.IsActive(), c.active);
    EXPECT_EQ(tween.CompletedLoops(), static_cast<std::int64_t>(c.after + 1e-6));
    // Cases stopped half-way are still running and would go on writing to value during the next
    // case.
    tween.Kill();
  }
}

TEST_F(TweenTiming, ElapsedAndDurationCountLoops) {
  auto tween = Linear(1.0f, 0.5).SetLoops(3);
  // 0.7 s is one full loop of 0.5 s plus 0.2 s; passing false asks for the single loop instead of
  // the total.
  clock.Advance(Seconds(0.7));
  EXPECT_DOUBLE_EQ(tween.Duration().count(), 1.5);
  EXPECT_DOUBLE_EQ(tween.Duration(false).count(), 0.5);
  EXPECT_NEAR(tween.Elapsed().count(), 0.7, 1e-9);
  EXPECT_NEAR(tween.Elapsed(false).count(), 0.2, 1e-9);
  auto endless = Linear(1.0f, 0.5).SetLoops(-1);
  EXPECT_TRUE(std::isinf(endless.Duration().count()));
}

TEST_F(TweenTiming, CompletingAnEndlessTweenEndsTheCurrentLoopOnItsEndValue) {
  int completions = 0;
  auto tween = Linear(1.0f, 1.0).SetLoops(-1).OnComplete([&] { ++completions; });
  clock.Advance(Seconds(2.4));
  // Two loops are done at 2.4 s. Completing jumps to the end of the third, which makes the count
  // 3, as an endless tween has no last loop to go to.
  tween.Complete();
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tween.CompletedLoops(), 3);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTiming, PausePlayAndRestart) {
  std::string log;
  auto tween =
      Linear(1.0f, 1.0).SetDelay(Seconds(0.2)).OnPlay([&] { log += "play "; }).OnStart([&] {
        log += "start ";
      });
  clock.Advance(Seconds(0.7));
  EXPECT_FLOAT_EQ(value, 0.5f);
  tween.Pause();
  EXPECT_FALSE(tween.IsPlaying());
  clock.Advance(Seconds(1.0));
  EXPECT_FLOAT_EQ(value, 0.5f);
  tween.Play();
  clock.Advance(Seconds(0.2));
  EXPECT_FLOAT_EQ(value, 0.7f);
  // Restart shows the start value at once, waits out the delay again, and plays to the end.
  tween.Restart();
  // The start value comes from the first start. Reading it afresh would give the 0.7 the tween
  // itself had written.
  EXPECT_FLOAT_EQ(value, 0.0f);
  clock.Advance(Seconds(0.2));
  EXPECT_FLOAT_EQ(value, 0.0f);
  clock.Advance(Seconds(1.0));
  EXPECT_FLOAT_EQ(value, 1.0f);
  // Play is logged at the beginning, on resuming and on restarting, while start stays at one entry
  // even though the delay was waited out twice.
  EXPECT_EQ(log, "play start play play ");
}

TEST_F(TweenTiming, ZeroDurationCompletesOnItsFirstFrame) {
  int completions = 0;
  // Endless loops of no length would never use up a frame's time, so such a tween has to complete
  // once and stop.
  auto tween = Linear(5.0f, 0.0).SetLoops(-1).OnComplete([&] { ++completions; });
  EXPECT_FLOAT_EQ(value, 0.0f);  // nothing happens before the next frame
  clock.Frame();
  EXPECT_FLOAT_EQ(value, 5.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTiming, ATweenMadeInsideACallbackStartsOnTheNextFrame) {
  float second = 0.0f;
  Linear(1.0f, 0.2).OnComplete([&] {
    tweens.FromTo([&](float v) { second = v; }, 0, 1, Seconds(0.2)).SetEase(Ease::Linear);
  });
  // The second frame completes the first tween and creates the other, which gets no share of that
  // frame. The third gives it 0.1 of its 0.2 s.
  clock.Frames(2);
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_FLOAT_EQ(second, 0.0f);
  clock.Frame();
  EXPECT_FLOAT_EQ(second, 0.5f);
}

TEST_F(TweenTiming, SettingsAreFixedOnceTheTweenRuns) {
  auto tween = Linear(1.0f, 1.0);
  clock.Frame();
  tween.SetDelay(Seconds(5.0)).SetLoops(4).SetEase(Ease::InQuad);  // ignored
  clock.Advance(Seconds(0.4));
  // After 0.5 s the linear value is 0.5. InQuad would give 0.25, the delay would hold the tween
  // back, and four loops would make the duration 4.
  EXPECT_FLOAT_EQ(value, 0.5f);
  EXPECT_DOUBLE_EQ(tween.Duration().count(), 1.0);
}

}  // namespace
}  // namespace engine
