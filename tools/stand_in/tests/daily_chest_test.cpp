// The stand-in's daily chests: games fill the bar and unlock the chests in order, each claim
// is accepted once with the chest's cards, and the cooldown after the last opens a new cycle.

#include "stand_in/daily_chest.h"

#include <gtest/gtest.h>

namespace stand_in {
namespace {

DailyChestConfig Config() {
  auto config = ReadDailyChestConfig(R"({"score_per_game": 10, "cooldown": 60, "chests": [
      {"score": 20, "look": "wooden", "cards": [{"type": 0, "name": "coins", "value": 150}]},
      {"score": 30, "look": "golden", "cards": []}]})");
  EXPECT_TRUE(config);
  return *config;
}

bool Unlocked(const Map& info, int chest) {
  const Array& chests = *info.Find(0)->AsArray();
  return *chests[static_cast<std::size_t>(chest)].AsMap()->Find(2)->AsBool();
}

TEST(StandInDailyChests, GamesUnlockClaimsAreOnceAndTheCooldownStartsANewCycle) {
  DailyChests chests(Config());
  const auto t0 = DailyChests::Clock::now();
  EXPECT_FALSE(chests.AddGame("u", t0));
  EXPECT_FALSE(chests.Claim("u", 0, t0));  // locked
  EXPECT_TRUE(chests.AddGame("u", t0));    // 20: the first chest
  Map info = chests.Info("u", t0);
  EXPECT_TRUE(Unlocked(info, 0));
  EXPECT_FALSE(Unlocked(info, 1));
  EXPECT_EQ(info.Find(2)->AsInt(), 20);
  EXPECT_EQ(info.Find(3)->AsInt(), 20);
  const auto opened = chests.Claim("u", 0, t0);
  ASSERT_TRUE(opened);
  EXPECT_EQ(*opened->Find(1)->AsString(), "DailyChests/wooden");
  EXPECT_EQ(opened->Find(3)->AsArray()->size(), 1u);
  EXPECT_FALSE(chests.Claim("u", 0, t0));  // once
  EXPECT_EQ(chests.Info("u", t0).Find(3)->AsInt(), 30);
  EXPECT_TRUE(chests.AddGame("u", t0));
  ASSERT_TRUE(chests.Claim("u", 1, t0));
  EXPECT_EQ(chests.Info("u", t0).Find(1)->AsInt(), 60);
  const auto later = t0 + std::chrono::seconds(61);
  info = chests.Info("u", later);
  EXPECT_EQ(info.Find(1)->AsInt(), 0);
  EXPECT_EQ(info.Find(2)->AsInt(), 0);
  EXPECT_FALSE(Unlocked(info, 0));
  EXPECT_FALSE(*(*info.Find(0)->AsArray())[0].AsMap()->Find(0)->AsBool());
  EXPECT_FALSE(ReadDailyChestConfig(R"({"chests": []})"));
}

}  // namespace
}  // namespace stand_in
