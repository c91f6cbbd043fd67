#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/disposable.h"
#include "engine/frame_loop.h"
#include "engine/task.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

class TweenControl : public ::testing::Test {
 protected:
  std::map<std::string, float> values;
  std::map<std::string, int> writes;
  std::string log;
  FrameLoop loop;
  std::optional<TweenManager> tweens{std::in_place, loop};
  VirtualClock clock{loop, Seconds(0.1)};

  Tween Probe(const std::string& name, double seconds = 1.0) {
    values[name] = 0.0f;
    return tweens
        ->FromTo(
            [this, name](float v) {
              values[name] = v;
              ++writes[name];
            },
            0, 1, Seconds(seconds))
        .SetEase(Ease::Linear)
        .OnComplete([this, name] { log += name + "| "; })
        .OnKill([this, name] { log += name + "x "; });
  }
};

TEST_F(TweenControl, OnlyAPlayingTweenKeepsTheLoopAwakeAndPlayingOneWakesIt) {
  int wakes = 0;
  loop.SetWakeHandler([&] { ++wakes; });
  EXPECT_EQ(loop.IdleFor(), kNoDeadline);
  auto a = Probe("a", 0.3);
  EXPECT_EQ(wakes, 1);
  EXPECT_EQ(loop.IdleFor(), Seconds(0));
  a.Pause();
  EXPECT_EQ(loop.IdleFor(), kNoDeadline);
  a.Play();
  EXPECT_EQ(wakes, 2);
  EXPECT_EQ(loop.IdleFor(), Seconds(0));
  clock.Frames(4);  // completed: the loop may rest again
  EXPECT_EQ(log, "a| ax ");
  EXPECT_EQ(loop.IdleFor(), kNoDeadline);
  auto b = Probe("b");
  b.Kill();
  EXPECT_EQ(loop.IdleFor(), kNoDeadline);
  loop.SetWakeHandler({});
}

TEST_F(TweenControl, AWaitingTweenLetsTheLoopRestUntilItsNextStep) {
  // A sweep, then a rest, without end: the loop may rest between the sweeps.
  auto sweep = tweens->CreateSequence();
  sweep.Append(Probe("a", 0.4)).AppendInterval(Seconds(2.0)).SetLoops(-1);
  clock.Frame();  // plays: the sweep is at 0.1 s
  EXPECT_EQ(loop.IdleFor(), Seconds(0));
  clock.Frames(5);  // 0.6 s: the sweep is over, the next one starts at 2.4 s
  EXPECT_NEAR(loop.IdleFor().count(), 1.8, 1e-6);
  loop.SetTimeScale(0.5);
  EXPECT_NEAR(loop.IdleFor().count(), 3.6, 1e-6);
  loop.SetTimeScale(1.0);
  clock.Frames(20);  // 2.6 s: the second sweep plays
  EXPECT_EQ(loop.IdleFor(), Seconds(0));
  sweep.Kill();

  // A delayed tween rests out its delay once it has begun playing.
  auto later = Probe("b").SetDelay(Seconds(1.0));
  EXPECT_EQ(loop.IdleFor(), Seconds(0));  // its start is still to be announced
  clock.Frames(2);
  EXPECT_NEAR(loop.IdleFor().count(), 0.8, 1e-6);
  // A sequence played along a curve cannot tell its gaps.
  auto curved = tweens->CreateSequence();
  curved.AppendInterval(Seconds(1.0)).Append(Probe("c")).SetEase(Ease::InQuad);
  clock.Frames(2);
  EXPECT_EQ(loop.IdleFor(), Seconds(0));
}

TEST_F(TweenControl, KillLeavesTheValueWhileCompleteJumpsToTheEnd) {
  Probe("fade-a").SetId("fade");
  Probe("fade-b").SetId("fade");
  Probe("int").SetId(7);
  Probe("string").SetId("7");  // a different id from the integer 7
  Probe("object").SetId(TweenId::ForObject(this));
  Probe("none");
  clock.Advance(Seconds(0.4));

  EXPECT_EQ(tweens->Kill("fade"), 2u);
  EXPECT_EQ(log, "fade-ax fade-bx ");
  EXPECT_NEAR(values["fade-a"], 0.4f, 1e-5);

  log.clear();
  EXPECT_EQ(tweens->Complete(7), 1u);
  EXPECT_EQ(log, "int| intx ");
  EXPECT_EQ(values["int"], 1.0f);

  EXPECT_EQ(tweens->Kill(TweenId::ForObject(this), true), 1u);
  EXPECT_EQ(values["object"], 1.0f);
  EXPECT_EQ(tweens->Kill(TweenId()), 0u);  // the empty id tags nothing
  EXPECT_EQ(tweens->Kill("fade"), 0u);
  EXPECT_TRUE(tweens->IsTweening("7"));
  EXPECT_FALSE(tweens->IsTweening(7));
  EXPECT_EQ(tweens->ActiveCount(), 2u);

  clock.Advance(Seconds(0.2));
  EXPECT_NEAR(values["string"], 0.6f, 1e-5);
  EXPECT_NEAR(values["fade-a"], 0.4f, 1e-5);  // killed tweens never write again
}

TEST_F(TweenControl, CompletingASequenceRunsEverythingItPasses) {
  float pointer = 0.0f;
  auto seq = tweens->CreateSequence();
  seq.Append(Probe("move", 0.5))
      .InsertCallback(Seconds(0.3), [&] { log += "shown "; })
      .Append(tweens->FromTo([&](float v) { pointer = v; }, 1, 0, Seconds(0.5)))
      .OnComplete([&] { log += "seq| "; });
  clock.Frame();
  seq.Complete();
  EXPECT_EQ(log, "move| shown seq| movex ");
  EXPECT_EQ(values["move"], 1.0f);
  EXPECT_EQ(pointer, 0.0f);
  // Completing what has not run a single frame starts it first.
  log.clear();
  Probe("fresh").Complete();
  EXPECT_EQ(log, "fresh| freshx ");
}

TEST_F(TweenControl, ALifetimeKillsWhatIsBoundToIt) {
  {
    Lifetime view;
    auto tween = Probe("bound").BindTo(view);
    clock.Advance(Seconds(0.3));
    const int before = writes["bound"];
    view.End();
    EXPECT_EQ(log, "boundx ");
    EXPECT_FALSE(tween.IsActive());
    clock.Advance(Seconds(0.3));
    EXPECT_EQ(writes["bound"], before);
  }
  // Bound to a lifetime that has ended: killed at once.
  log.clear();
  Lifetime gone;
  gone.End();
  EXPECT_FALSE(Probe("late").BindTo(gone).IsActive());
  // A tween inside a sequence takes the whole sequence down with its object.
  log.clear();
  auto seq = tweens->CreateSequence();
  {
    Lifetime icon;
    seq.Append(Probe("inner").BindTo(icon)).Append(Probe("after"));
    clock.Advance(Seconds(0.2));
  }
  EXPECT_FALSE(seq.IsActive());
  EXPECT_EQ(log, "innerx afterx ");
  // A tween that ended by itself leaves nothing to do when its lifetime ends later.
  log.clear();
  Lifetime long_lived;
  Probe("short", 0.1).BindTo(long_lived);
  clock.Frame();
  long_lived.End();
  EXPECT_EQ(log, "short| shortx ");
}

TEST_F(TweenControl, KillingFromInsideCallbacksIsSafe) {
  // A tween updated earlier in the frame kills one updated later: the later one stops at once.
  auto victim = std::make_shared<Tween>();
  Probe("killer").OnUpdate([&, victim] {
    if (values["killer"] > 0.25f) victim->Kill();
  });
  *victim = Probe("victim");
  // A tween kills itself while updating, and a sequence is killed by a tween inside it.
  auto self = std::make_shared<Tween>();
  *self = Probe("self").OnUpdate([&, self] {
    if (values["self"] > 0.15f) self->Kill();
  });
  auto seq = std::make_shared<Sequence>(tweens->CreateSequence());
  seq->Append(Probe("first", 0.2).OnComplete([seq] { seq->Kill(); }))
      .AppendCallback([&] { log += "never "; })
      .Append(Probe("second", 0.2));
  clock.Advance(Seconds(1.0));
  EXPECT_NEAR(values["victim"], 0.2f, 1e-5);
  EXPECT_NEAR(values["self"], 0.2f, 1e-5);
  EXPECT_EQ(values["second"], 0.0f);
  EXPECT_EQ(log, "selfx first| firstx secondx victimx killer| killerx ");
}

TEST_F(TweenControl, CompletingOrRestartingFromOwnCallbacksWaitsForTheUpdateToFinish) {
  int updates = 0;
  auto self = std::make_shared<Tween>();
  *self = Probe("eager").OnUpdate([&, self] {
    ++updates;
    self->Complete();
  });
  clock.Frame();
  EXPECT_EQ(values["eager"], 1.0f);
  EXPECT_EQ(log, "eager| eagerx ");
  EXPECT_EQ(updates, 2);  // the frame's own update, then the jump to the end
  // A restart asked for mid-update takes effect after it: the tween then plays in full.
  log.clear();
  bool restarted = false;
  auto again = std::make_shared<Tween>();
  *again = Probe("again", 0.5).OnUpdate([&, again] {
    if (!restarted && values["again"] >= 0.6f) {
      restarted = true;
      again->Restart();
    }
  });
  clock.Advance(Seconds(0.3));
  EXPECT_EQ(values["again"], 0.0f);
  clock.Advance(Seconds(0.4));
  EXPECT_TRUE(again->IsActive());
  clock.Advance(Seconds(0.1));
  EXPECT_EQ(log, "again| againx ");
  // Everything can be ended from anywhere, even from the last tween's kill callback.
  log.clear();
  Probe("a").OnKill([&] { tweens->KillAll(); });
  Probe("b");
  clock.Frame();
  tweens->Kill("nothing");
  Probe("c");
  tweens->KillAll(true);
  EXPECT_EQ(tweens->ActiveCount(), 0u);
}

Task<void> AwaitInto(const TweenHandle& tween, std::string& out) {
  try {
    co_await tween.AwaitCompletion();
    out += "completed ";
  } catch (const TaskCancelled&) {
    out += "cancelled ";
  }
}

TEST_F(TweenControl, AwaitingCompletesOnCompletionAndCancelsOnKill) {
  std::string out;
  auto done = Probe("done", 0.2);
  auto killed = Probe("killed", 0.2);
  auto t1 = AwaitInto(done, out);
  auto t2 = AwaitInto(killed, out);
  clock.Frame();
  killed.Kill();
  EXPECT_EQ(out, "cancelled ");
  clock.Frame();
  EXPECT_EQ(out, "cancelled completed ");
  // Asked after the end, the outcome is there at once.
  auto t3 = AwaitInto(done, out);
  auto t4 = AwaitInto(killed, out);
  auto t5 = AwaitInto(Tween(), out);
  EXPECT_EQ(out, "cancelled completed completed cancelled cancelled ");
}

TEST_F(TweenControl, DestroyingTheManagerEndsEverythingWithoutCallbacks) {
  std::string out;
  auto tween = Probe("left");
  auto seq = tweens->CreateSequence();
  seq.Append(Probe("nested"));
  auto waiting = AwaitInto(tween, out);
  clock.Frame();
  tweens.reset();
  EXPECT_EQ(log, "");
  EXPECT_EQ(out, "cancelled ");
  EXPECT_FALSE(tween.IsActive());
  tween.Complete();  // a handle outliving its manager does nothing
  seq.Restart();
  clock.Frame();
  EXPECT_NEAR(values["left"], 0.1f, 1e-5);
}

}  // namespace
}  // namespace engine
