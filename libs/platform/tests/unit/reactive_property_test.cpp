/*
 * Checks when a reactive property tells its subscribers about a write. Value() delivers the
 * current value during Subscribe and then later writes, while Changes() delivers later writes
 * only. A write made inside a handler is queued behind the delivery in progress, so subscribers
 * see values in the order they were written.
 */
#include "engine/reactive/reactive_property.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(ReactiveProperty, ValueSendsTheCurrentValueBeforeSubscribeReturnsThenChanges) {
  ReactiveProperty<int> coins(5);
  std::vector<int> values;
  std::vector<int> changes;
  auto v = coins.Value().Subscribe([&](int x) { values.push_back(x); });
  EXPECT_EQ(values, (std::vector<int>{5}));
  auto c = coins.Changes().Subscribe([&](int x) { changes.push_back(x); });
  coins.Set(7);
  coins.Set(7);  // equal: silent
  coins = 8;
  // Notifies although 8 is already stored, which is why both lists end in a second 8.
  coins.SetAndNotify(8);
  EXPECT_EQ(values, (std::vector<int>{5, 7, 8, 8}));
  EXPECT_EQ(changes, (std::vector<int>{7, 8, 8}));
  EXPECT_EQ(coins.Get(), 8);

  const IReadOnlyReactiveProperty<int>& view = coins.AsReadOnly();
  std::vector<int> seen;
  auto r = view.Value().Subscribe([&](int x) { seen.push_back(x); });
  EXPECT_EQ(seen, (std::vector<int>{8}));
}

TEST(ReactiveProperty, WriteDuringADeliveryReachesEverySubscriberInOrder) {
  ReactiveProperty<std::string> state("idle");
  std::vector<std::string> first;
  std::vector<std::string> second;
  auto a = state.Changes().Subscribe([&](const std::string& s) {
    first.push_back(s);
    // This runs before b has been given "connecting"; delivering "connected" on the spot would
    // hand second the two values in reverse.
    if (s == "connecting") state.Set("connected");
  });
  auto b = state.Changes().Subscribe([&](const std::string& s) { second.push_back(s); });
  state.Set("connecting");
  const std::vector<std::string> expected = {"connecting", "connected"};
  EXPECT_EQ(first, expected);
  EXPECT_EQ(second, expected);  // not "connected" before "connecting"
  EXPECT_EQ(state.Get(), "connected");
}

TEST(ReactiveProperty, SubscriberJoiningDuringADeliveryGetsTheCurrentValueOnce) {
  ReactiveProperty<int> value(0);
  std::vector<int> joined;
  Disposable late;
  auto a = value.Changes().Subscribe([&](int x) {
    if (x == 1) {
      value.Set(2);  // queued behind the delivery of 1
      // The stored value is already 2, so Subscribe delivers 2 at once; the queued delivery of 2
      // must then skip this subscriber, or joined would hold it twice.
      late = value.Value().Subscribe([&](int y) { joined.push_back(y); });
    }
  });
  value.Set(1);
  EXPECT_EQ(joined, (std::vector<int>{2}));
}

TEST(ReactiveProperty, DestroyingThePropertyCompletesItsSubscribers) {
  auto property = std::make_unique<ReactiveProperty<int>>(1);
  bool completed = false;
  auto handle = property->Changes().Subscribe([](int) {}, [&] { completed = true; });
  // Taken while the property exists and used after it is gone: subscribing then completes at once,
  // with no value.
  auto stream = property->Value();
  property.reset();
  EXPECT_TRUE(completed);
  bool later = false;
  auto again = stream.Subscribe([](int) { FAIL(); }, [&] { later = true; });
  EXPECT_TRUE(later);
}

}  // namespace
}  // namespace engine
