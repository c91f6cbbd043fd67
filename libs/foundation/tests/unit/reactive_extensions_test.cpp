/*
 * Checks the helpers around reactive collections and properties. Sync passes the elements already
 * present to a handler as if they had just been added, and the tracking functions write values and
 * changes to the log, where a capture object reads them back.
 */
#include "core/utils/reactive_extensions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/log_capture.h"

namespace core::utils {
namespace {

TEST(ReactiveExtensions, SyncReplaysExistingElementsAsAdditions) {
  engine::ReactiveCollection<std::string> items({"a", "b", "c"});
  std::vector<std::string> built;
  const auto build = [&](const engine::CollectionAddEvent<std::string>& e) {
    built.push_back(std::to_string(e.index) + e.value);
  };
  // Sync covers what is there now and ObserveAdd what comes later. Together they give one unbroken
  // run of indices, 0 to 3, with no element missed or built twice.
  Sync(items, build);
  auto later = items.ObserveAdd().Subscribe(build);
  items.Add("d");
  EXPECT_EQ(built, (std::vector<std::string>{"0a", "1b", "2c", "3d"}));

  // A null collection and an empty handler are both accepted and do nothing, so the size stays at
  // 4.
  Sync<std::string>(nullptr, build);
  Sync(items, std::function<void(const engine::CollectionAddEvent<std::string>&)>{});
  EXPECT_EQ(built.size(), 4u);
}

TEST(ReactiveExtensions, TrackingLogsUnderTheModelTrackerLabels) {
  engine::LogCapture capture;
  engine::ReactiveProperty<int> coins(5);
  engine::ReactiveCollection<int> friends;
  // Tracking logs the present value straight away, which is why "Coins: 5" appears although 5 was
  // set earlier.
  TrackPropertyChanges(coins.AsReadOnly(), "Coins");
  TrackCollectionChanges<int>(friends, "Friends");
  coins = 7;
  friends.Add(42);
  friends.RemoveAt(0);
  friends.Clear();
  EXPECT_TRUE(capture.Contains("model", engine::LogLevel::kInfo, "ModelTracker Coins: 5"));
  EXPECT_TRUE(capture.Contains("model", engine::LogLevel::kInfo, "ModelTracker Coins: 7"));
  EXPECT_TRUE(
      capture.Contains("model", engine::LogLevel::kInfo, "ModelTracker Friends_Add: 0: 42"));
  EXPECT_TRUE(
      capture.Contains("model", engine::LogLevel::kInfo, "ModelTracker Friends_Remove: 0: 42"));
  EXPECT_TRUE(capture.Contains("model", engine::LogLevel::kInfo, "ModelTracker Friends_Reset"));
}

}  // namespace
}  // namespace core::utils
