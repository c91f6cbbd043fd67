/*
 * Lays tweens, gaps and callbacks out on sequence timelines, advances a virtual clock, and
 * compares the resulting values and the order of events. Probe tweens write into values and, like
 * the Mark callbacks, append to log, so a single string shows what ran and when. A tween is handed
 * to a sequence before its first frame; from then on the sequence's time drives it. The tests
 * therefore build the timeline completely before moving the clock, except where a late addition is
 * the point.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

class TweenSequence : public ::testing::Test {
 protected:
  // The loop is declared first because the manager and the clock are both constructed from it.
  FrameLoop loop;
  TweenManager tweens{loop};
  VirtualClock clock{loop, Seconds(0.1)};
  std::map<std::string, float> values;
  std::string log;

  // A linear 0 -> 1 tween of values[name] that logs its start and completion.
  Tween Probe(const std::string& name, double seconds) {
    values[name] = 0.0f;
    // The name is captured by value, as the callbacks run long after Probe has returned.
    return tweens.FromTo([this, name](float v) { values[name] = v; }, 0, 1, Seconds(seconds))
        .SetEase(Ease::Linear)
        .OnStart([this, name] { log += name + "> "; })
        .OnComplete([this, name] { log += name + "| "; });
  }
  std::function<void()> Mark(const std::string& text) {
    return [this, text] { log += text + " "; };
  }
};

TEST_F(TweenSequence, LayoutOfAppendJoinInsertAndIntervals) {
  // Append works from the current end of the sequence, which the negative interval pulls back from
  // 2.5 to 2.1. Inserting e at 0.3 leaves the end at 2.6, so f waits from 2.6 to 2.7.
  auto seq = tweens.CreateSequence();
  seq.Append(Probe("a", 1.0))                           // [0, 1]
      .Join(Probe("b", 0.5))                            // [0, 0.5], with a
      .AppendInterval(Seconds(0.5))                     // gap to 1.5
      .Append(Probe("c", 1.0))                          // [1.5, 2.5]
      .AppendInterval(Seconds(-0.4))                    // overlap: back to 2.1
      .Append(Probe("d", 0.5))                          // [2.1, 2.6]
      .Insert(Seconds(0.3), Probe("e", 0.2))            // [0.3, 0.5]
      .Append(Probe("f", 0.2).SetDelay(Seconds(0.1)));  // a delay is a gap: [2.7, 2.9]
  EXPECT_NEAR(seq.Duration().count(), 2.9, 1e-9);
  struct Span {
    const char* name;
    double start, length;
  };
  // The spans hold the time in which a value moves, so f begins at 2.7, after its delay.
  const Span spans[] = {{"a", 0, 1},     {"b", 0, 0.5},   {"c", 1.5, 1},
                        {"d", 2.1, 0.5}, {"e", 0.3, 0.2}, {"f", 2.7, 0.2}};
  for (int frame = 1; frame <= 30; ++frame) {
    clock.Frame();
    const double t = frame * 0.1;
    for (const auto& span : spans) {
      SCOPED_TRACE(std::string(span.name) + " at " + std::to_string(t));
      // Before its span a value rests at 0 and after it at 1. At t = 2.0, c is at (2.0 - 1.5) / 1
      // = 0.5.
      const double expected = std::clamp((t - span.start) / span.length, 0.0, 1.0);
      EXPECT_NEAR(values[span.name], expected, 1e-5);
    }
  }
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequence, CallbacksAndStepsRunInTimeOrder) {
  auto seq = tweens.CreateSequence();
  seq.AppendCallback(Mark("c0"))
      .Append(Probe("t1", 0.5))
      .AppendCallback(Mark("c1"))
      .Append(Probe("t2", 0.5).OnPlay(Mark("t2~")))  // nested: plays when reached
      .InsertCallback(Seconds(0.25), Mark("mid"))
      .InsertCallback(Seconds(2.0), Mark("late"))  // lengthens the sequence
      .OnComplete(Mark("done"))
      .OnKill(Mark("killed"));
  // The tweens end at 1.0 s, but the callback at 2.0 s keeps the sequence alive, so neither "done"
  // nor "killed" may show yet. "mid", at 0.25 s, falls inside the third frame.
  clock.Advance(Seconds(1.9));
  EXPECT_EQ(log, "c0 t1> mid t1| c1 t2~ t2> t2| ");
  clock.Advance(Seconds(0.1));
  EXPECT_EQ(log, "c0 t1> mid t1| c1 t2~ t2> t2| late done killed ");
}

TEST_F(TweenSequence, AFrameThatSkipsOverStepsStillPlaysEachOfThemInOrder) {
  // Six hops of one value, each starting from where the last ended.
  float y = 0.0f;
  // Collects the value found as each hop starts. If a skipped hop did not write its end value
  // before the next one reads its start, the wrong heights would appear here.
  std::vector<float> starts;
  auto seq = tweens.CreateSequence();
  for (const float target : {16.0f, 0.0f, 9.6f, 0.0f, 5.76f, 0.0f}) {
    seq.Append(
        tweens.To([&] { return y; }, [&](float v) { y = v; }, target, Seconds(0.17)).OnStart([&] {
          starts.push_back(y);
        }));
  }
  // A second clock on the same loop with a 5 s frame; the six hops last 1.02 s together, so one
  // frame passes over the whole sequence.
  VirtualClock slow(loop, Seconds(5.0));
  slow.Frame();
  EXPECT_EQ(starts, (std::vector<float>{0.0f, 16.0f, 0.0f, 9.6f, 0.0f, 5.76f}));
  EXPECT_EQ(y, 0.0f);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequence, NestedSequencesAndAWholeTimelineEase) {
  auto wave = tweens.CreateSequence();
  wave.Append(Probe("scale", 0.4)).Join(Probe("alpha", 0.2));
  auto seq = tweens.CreateSequence();
  // The wave takes its place as one step at [0.4, 0.8]. At 0.6 s scale is half-way through its 0.4
  // s and alpha has just finished.
  seq.Append(Probe("move", 0.4)).Append(wave).Insert(Seconds(0.2), Probe("late", 0.2));
  clock.Advance(Seconds(0.6));
  EXPECT_NEAR(values["scale"], 0.5f, 1e-5);
  EXPECT_NEAR(values["alpha"], 1.0f, 1e-5);
  EXPECT_NEAR(values["late"], 1.0f, 1e-5);
  clock.Advance(Seconds(0.2));
  // Steps meeting at 0.4 s keep a fixed order: the endings of move and late come before the starts
  // of scale and alpha.
  EXPECT_EQ(log, "move> late> move| late| scale> alpha> alpha| scale| ");

  // The sequence's ease bends the time of everything in it.
  auto eased = tweens.CreateSequence();
  eased.Append(Probe("bent", 1.0)).SetEase(Ease::InQuad);
  // Half the time squared is 0.25 of the timeline; the tween inside is linear, so its value is
  // 0.25 too.
  clock.Advance(Seconds(0.5));
  EXPECT_NEAR(values["bent"], 0.25f, 1e-5);
  clock.Advance(Seconds(0.5));
  EXPECT_EQ(values["bent"], 1.0f);
}

TEST_F(TweenSequence, RestartLoopsRewindAndReplayEveryStep) {
  auto seq = tweens.CreateSequence();
  seq.AppendCallback(Mark("begin")).Append(Probe("t", 0.5)).AppendCallback(Mark("end")).SetLoops(2);
  clock.Advance(Seconds(0.7));
  EXPECT_NEAR(values["t"], 0.4f, 1e-5);  // rewound to 0 and 0.2 s into the second pass
  clock.Advance(Seconds(0.3));
  // The tween starts once; it completes in each pass.
  EXPECT_EQ(log, "begin t> t| end begin t| end ");
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequence, ANestedSequenceReplaysFromItsStartOnEveryRestartedPass) {
  auto inner = tweens.CreateSequence();
  inner.AppendCallback(Mark("in0")).Append(Probe("t", 0.2)).AppendCallback(Mark("in1"));
  auto outer = tweens.CreateSequence();
  // A pass lasts 0.1 + 0.2 = 0.3 s, so 0.9 s covers three. The inner callbacks must fire again in
  // each pass, though the tween logs its start just once.
  outer.AppendInterval(Seconds(0.1)).Append(inner).SetLoops(3);
  clock.Advance(Seconds(0.9));
  EXPECT_EQ(log, "in0 t> t| in1 in0 t| in1 in0 t| in1 ");
}

TEST_F(TweenSequence, YoyoLoopsPlayTheTimelineBackwards) {
  auto seq = tweens.CreateSequence();
  seq.Append(Probe("t", 0.5))
      .InsertCallback(Seconds(0.25), Mark("quarter"))
      .SetLoops(2, LoopType::Yoyo);
  // The way back has used 0.2 s of the 0.5 s timeline, leaving it at 0.3 s, where the value is
  // 0.6.
  clock.Advance(Seconds(0.7));
  EXPECT_NEAR(values["t"], 0.6f, 1e-5);
  clock.Advance(Seconds(0.3));
  EXPECT_EQ(values["t"], 0.0f);
  // Running backwards to 0 does not count as another completion of the tween, so "t|" appears
  // once.
  EXPECT_EQ(log, "t> quarter t| quarter ");  // the callback is crossed on the way back too
}

TEST_F(TweenSequence, EndlessLoopOfCallbacksAndIntervals) {
  // A "connecting..." label: one dot more every half second, over and over.
  auto seq = tweens.CreateSequence();
  seq.AppendCallback(Mark("."))
      .AppendInterval(Seconds(0.5))
      .AppendCallback(Mark(".."))
      .AppendInterval(Seconds(0.5))
      .AppendCallback(Mark("..."))
      .AppendInterval(Seconds(0.5))
      .SetLoops(-1);
  // A pass lasts 1.5 s, so the third one begins at 3.0 s and has shown its first mark by 3.1 s.
  // The closing interval keeps the last mark up for half a second before the wrap.
  clock.Advance(Seconds(3.1));
  EXPECT_EQ(log, ". .. ... . .. ... . ");
  EXPECT_TRUE(seq.IsActive());
  EXPECT_EQ(seq.CompletedLoops(), 2);
}

TEST_F(TweenSequence, TweensThatCannotBeTakenInAreLeftAlone) {
  auto running = Probe("running", 1.0);
  clock.Frame();  // now started: it belongs to the manager
  auto taken = Probe("taken", 0.2);
  auto first = tweens.CreateSequence();
  first.Append(taken);
  auto second = tweens.CreateSequence();
  // Four refusals in a row: a tween already started, one owned by another sequence, the sequence
  // itself, and an empty handle. None may add length, hence the duration of 0.
  second.Append(running).Append(taken).Append(second).Append(Tween());
  EXPECT_EQ(second.Duration().count(), 0.0);
  EXPECT_TRUE(taken.IsNested());
  // This frame starts the first sequence and so closes it to further steps; its duration stays at
  // 0.2.
  clock.Frame();
  first.Append(Probe("too-late", 1.0));  // the sequence has started
  EXPECT_NEAR(first.Duration().count(), 0.2, 1e-9);
  clock.Advance(Seconds(0.3));
  // The running tween has seen 0.1 + 0.1 + 0.3 s, which shows that the refused Append did not stop
  // it.
  EXPECT_NEAR(values["running"], 0.5f, 1e-5);  // still driven on its own
  EXPECT_EQ(values["taken"], 1.0f);
}

}  // namespace
}  // namespace engine
