/*
 * Runs mutations on a reactive collection and checks which notifications go out, in what order,
 * and what the collection holds afterwards. Recorder merges five event streams into one text log,
 * so a single string comparison covers both the events and their order. Calls that change nothing,
 * and calls that throw, must leave that log as it was.
 */
#include "engine/reactive/reactive_collection.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

// The handlers capture this, so a Recorder has to stay at the address where it was built. Adding
// "c" to two items logs "+2c #3 ", the item's index first and then the new count.
struct Recorder {
  explicit Recorder(const ReactiveCollection<std::string>& c) {
    bag.Add(c.ObserveAdd().Subscribe(
        [this](const auto& e) { log += "+" + std::to_string(e.index) + e.value + " "; }));
    bag.Add(c.ObserveRemove().Subscribe(
        [this](const auto& e) { log += "-" + std::to_string(e.index) + e.value + " "; }));
    bag.Add(c.ObserveReplace().Subscribe([this](const auto& e) {
      log += "=" + std::to_string(e.index) + e.old_value + ">" + e.new_value + " ";
    }));
    bag.Add(c.ObserveReset().Subscribe([this](Unit) { log += "reset "; }));
    bag.Add(c.ObserveCountChanged().Subscribe(
        [this](std::size_t n) { log += "#" + std::to_string(n) + " "; }));
  }
  std::string log;
  // Declared after log, so it is destroyed before the string its handlers write to.
  CompositeDisposable bag;
};

TEST(ReactiveCollection, AnnouncesEachChangeAfterApplyingIt) {
  struct Case {
    const char* name;
    std::function<void(ReactiveCollection<std::string>&)> change;
    std::string log;
    std::vector<std::string> items;
  };
  const std::vector<Case> cases = {
      {"add", [](auto& c) { c.Add("c"); }, "+2c #3 ", {"a", "b", "c"}},
      {"insert", [](auto& c) { c.Insert(1, "x"); }, "+1x #3 ", {"a", "x", "b"}},
      {"remove at", [](auto& c) { c.RemoveAt(0); }, "-0a #1 ", {"b"}},
      {"remove value", [](auto& c) { EXPECT_TRUE(c.Remove("b")); }, "-1b #1 ", {"a"}},
      {"remove missing", [](auto& c) { EXPECT_FALSE(c.Remove("z")); }, "", {"a", "b"}},
      {"replace", [](auto& c) { c.Replace(1, "y"); }, "=1b>y ", {"a", "y"}},
      {"replace equal", [](auto& c) { c.Replace(1, "b"); }, "", {"a", "b"}},
      {"clear", [](auto& c) { c.Clear(); }, "reset #0 ", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReactiveCollection<std::string> collection({"a", "b"});
    Recorder recorder(collection);
    c.change(collection);
    EXPECT_EQ(recorder.log, c.log);
    EXPECT_EQ(collection.Items(), c.items);
  }
}

TEST(ReactiveCollection, EmptyClearStillResetsAndBadIndexesThrow) {
  ReactiveCollection<std::string> collection;
  Recorder recorder(collection);
  collection.Clear();
  // The count was already 0, so the reset comes without the "#0 " that clearing two items logs.
  EXPECT_EQ(recorder.log, "reset ");
  EXPECT_THROW(collection.Insert(1, "x"), std::out_of_range);
  EXPECT_THROW(collection.RemoveAt(0), std::out_of_range);
  EXPECT_THROW(collection.Replace(0, "x"), std::out_of_range);
  EXPECT_THROW(collection[0], std::out_of_range);
  EXPECT_EQ(recorder.log, "reset ");
}

TEST(ReactiveCollection, CountChangedCanStartWithTheCurrentCount) {
  ReactiveCollection<int> collection({1, 2});
  std::vector<std::size_t> counts;
  auto handle =
      collection.ObserveCountChanged(true).Subscribe([&](std::size_t n) { counts.push_back(n); });
  collection.Add(3);
  // Replace keeps the size, so no count follows it: counts holds the starting 2 and the 3 from
  // Add, while the items 9, 2 and 3 sum to 14.
  collection.Replace(0, 9);
  const IReadOnlyReactiveCollection<int>& view = collection;
  int sum = 0;
  for (int v : view) sum += v;
  EXPECT_EQ(counts, (std::vector<std::size_t>{2, 3}));
  EXPECT_EQ(sum, 14);
}

}  // namespace
}  // namespace engine
