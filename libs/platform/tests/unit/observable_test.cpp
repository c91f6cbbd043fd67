#include "engine/reactive/observable.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/reactive/frame_timers.h"
#include "engine/reactive/reactive_property.h"
#include "engine/reactive/subject.h"

namespace engine {
namespace {

std::string Join(const std::vector<int>& values) {
  std::string out;
  for (int v : values) out += std::to_string(v) + ' ';
  return out;
}

TEST(Observable, OperatorsShapeTheStream) {
  struct Case {
    const char* name;
    std::function<Observable<int>(Observable<int>)> shape;
    std::string values;
    bool completes;
  };
  const std::vector<Case> cases = {
      {"where", [](auto s) { return s.Where([](int v) { return v % 2 == 0; }); }, "2 2 4 ", true},
      {"select", [](auto s) { return s.Select([](int v) { return v * 10; }); }, "10 20 20 30 40 ",
       true},
      {"skip", [](auto s) { return s.Skip(3); }, "3 4 ", true},
      {"take", [](auto s) { return s.Take(2); }, "1 2 ", true},
      {"take none", [](auto s) { return s.Take(0); }, "", true},
      {"distinct", [](auto s) { return s.DistinctUntilChanged(); }, "1 2 3 4 ", true},
      {"pairwise",
       [](auto s) {
         return s.Pairwise().Select([](const auto& p) { return p.first * 10 + p.second; });
       },
       "12 22 23 34 ", true},
      {"aggregate", [](auto s) { return s.Aggregate(0, [](int sum, int v) { return sum + v; }); },
       "12 ", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Subject<int> source;
    std::vector<int> seen;
    bool completed = false;
    auto handle = c.shape(source.AsObservable())
                      .Subscribe([&](int v) { seen.push_back(v); }, [&] { completed = true; });
    for (int v : {1, 2, 2, 3, 4}) source.OnNext(v);
    source.OnCompleted();
    EXPECT_EQ(Join(seen), c.values);
    EXPECT_EQ(completed, c.completes);
  }
}

TEST(Observable, EarlyCompletionEndsTheUpstreamSubscription) {
  Subject<int> source;
  auto first_two = source.AsObservable().Take(2).Subscribe([](int) {});
  EXPECT_EQ(source.ObserverCount(), 1u);
  source.OnNext(1);
  source.OnNext(2);
  EXPECT_EQ(source.ObserverCount(), 0u);

  // A property's current value arrives during Subscribe: Take(1) ends before it returns.
  ReactiveProperty<int> property(3);
  int got = 0;
  auto once = property.Value().Take(1).Subscribe([&](int v) { got = v; });
  property.Set(4);
  EXPECT_EQ(got, 3);
}

TEST(Observable, MergeInterleavesAndCompletesWhenAllHave) {
  Subject<int> a;
  Subject<int> b;
  std::vector<int> seen;
  bool completed = false;
  auto handle = a.AsObservable()
                    .Merge(b.AsObservable())
                    .Subscribe([&](int v) { seen.push_back(v); }, [&] { completed = true; });
  a.OnNext(1);
  b.OnNext(2);
  a.OnCompleted();
  EXPECT_FALSE(completed);
  b.OnNext(3);
  b.OnCompleted();
  EXPECT_EQ(Join(seen), "1 2 3 ");
  EXPECT_TRUE(completed);
}

TEST(Observable, HandlerThatUnsubscribesItselfThroughAnOperatorIsNotCalledAgain) {
  Subject<int> source;
  int calls = 0;
  Disposable handle;
  handle = source.AsObservable().Where([](int) { return true; }).Subscribe([&](int) {
    ++calls;
    handle.Dispose();
  });
  source.OnNext(1);
  source.OnNext(2);
  EXPECT_EQ(calls, 1);
}

class ObservableOnFrames : public ::testing::Test {
 protected:
  FrameLoop loop;
  VirtualClock clock{loop, Seconds(0.5)};
};

TEST_F(ObservableOnFrames, TakeUntilTimerFoldsTheValuesSeenBeforeADeadline) {
  // "Was the state ever connected within the deadline?"
  struct Case {
    const char* name;
    std::vector<int> before;  // values sent before the deadline
    std::vector<int> after;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"connected in time", {0, 1}, {}, true},
      {"current value counts", {1}, {}, true},
      {"too late", {0}, {1}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReactiveProperty<int> state(c.before.front());
    std::vector<bool> verdicts;
    auto handle = state.Value()
                      .TakeUntil(Timer(loop, Seconds(2)))
                      .Aggregate(false, [](bool any, int v) { return any || v == 1; })
                      .Subscribe([&](bool b) { verdicts.push_back(b); });
    for (std::size_t i = 1; i < c.before.size(); ++i) state.Set(c.before[i]);
    clock.Advance(Seconds(2));
    for (int v : c.after) state.Set(v);
    clock.Advance(Seconds(2));
    EXPECT_EQ(verdicts, std::vector<bool>{c.expected});
  }
}

TEST_F(ObservableOnFrames, IntervalAndTimerFollowTheChosenClock) {
  loop.SetTimeScale(0.5);
  std::vector<std::int64_t> scaled;
  std::vector<std::int64_t> unscaled;
  int timer_fired = 0;
  auto a = Interval(loop, Seconds(1)).Subscribe([&](std::int64_t n) { scaled.push_back(n); });
  auto b = Interval(loop, Seconds(1), TimeKind::Unscaled).Subscribe([&](std::int64_t n) {
    unscaled.push_back(n);
  });
  auto t = Timer(loop, Seconds(1), TimeKind::Unscaled).Subscribe([&](Unit) { ++timer_fired; });
  clock.Advance(Seconds(4));
  EXPECT_EQ(scaled, (std::vector<std::int64_t>{0, 1}));
  EXPECT_EQ(unscaled, (std::vector<std::int64_t>{0, 1, 2, 3}));
  EXPECT_EQ(timer_fired, 1);
  a.Dispose();
  clock.Advance(Seconds(4));
  EXPECT_EQ(scaled.size(), 2u);
}

TEST_F(ObservableOnFrames, DebounceFramesSendsTheLastOfABurstOnALaterFrame) {
  Subject<int> source;
  std::vector<int> seen;
  auto handle =
      source.AsObservable().DebounceFrames(loop, 1).Subscribe([&](int v) { seen.push_back(v); });
  source.OnNext(1);
  source.OnNext(2);
  source.OnNext(3);
  EXPECT_TRUE(seen.empty());
  clock.Frame();
  EXPECT_EQ(Join(seen), "3 ");
  clock.Frames(3);
  EXPECT_EQ(Join(seen), "3 ");

  auto two = source.AsObservable().DebounceFrames(loop, 2).Subscribe(
      [&](int v) { seen.push_back(v * 100); });
  source.OnNext(4);
  clock.Frame();
  source.OnNext(5);  // restarts the wait of the two-frame debounce: 4 is never sent by it
  clock.Frame();
  EXPECT_EQ(Join(seen), "3 4 5 ");
  clock.Frame();
  EXPECT_EQ(Join(seen), "3 4 5 500 ");
}

TEST_F(ObservableOnFrames, FirstMatchingValueAsATask) {
  ReactiveProperty<int> state(1);
  auto already = state.Value().First([](int v) { return v == 1; });
  ASSERT_TRUE(already.IsDone());
  EXPECT_EQ(already.Result(), 1);

  auto later = state.Value().First([](int v) { return v > 2; });
  state.Set(2);
  EXPECT_FALSE(later.IsDone());
  state.Set(3);
  EXPECT_EQ(later.Result(), 3);

  CancellationSource cancel;
  Subject<int> subject;
  auto cancelled = subject.AsObservable().First(cancel.Token());
  cancel.Cancel();
  EXPECT_TRUE(cancelled.IsCancelled());
  EXPECT_EQ(subject.ObserverCount(), 0u);

  auto ended = subject.AsObservable().First();
  subject.OnCompleted();
  EXPECT_TRUE(ended.IsCancelled());

  Subject<int> throwing;
  auto failed = throwing.AsObservable().First([](int) -> bool { throw std::runtime_error("x"); });
  throwing.OnNext(1);
  EXPECT_TRUE(failed.IsFaulted());
}

}  // namespace
}  // namespace engine
