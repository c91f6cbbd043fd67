// The stand-in's wheel: the configuration from the data file, the sectors drawn per seed, the
// collect that credits once per cooldown, the advert respin and the bought spin.

#include "stand_in/wheel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

namespace stand_in {
namespace {

using namespace std::chrono_literals;

// The configuration sits in the data file as an object under "json_texts", "0", and is dumped back
// to text because ReadWheelConfig takes text. ASSERT cannot be used in a function that returns a
// value, so a failed read is reported by EXPECT and an empty configuration is returned.
WheelConfig DataFileConfig() {
  std::ifstream in(std::string(STAND_IN_DATA_DIR) + "/wheel.json");
  const nlohmann::json json = nlohmann::json::parse(in);
  auto config = ReadWheelConfig(json["json_texts"]["0"].dump());
  EXPECT_TRUE(config.has_value());
  return config.value_or(WheelConfig{});
}

// The key must be present and hold an integer: both results are dereferenced unchecked.
int IntAt(const Map& map, int key) {
  return static_cast<int>(*map.Find(key)->AsInt());
}
bool BoolAt(const Map& map, int key) {
  return *map.Find(key)->AsBool();
}

TEST(StandInWheel, TheDataFileReadsAndABadTextDoesNot) {
  const WheelConfig config = DataFileConfig();
  EXPECT_EQ(config.sectors.size(), 8u);
  EXPECT_EQ(config.product_id, "wheel_spin");
  EXPECT_GT(config.cooldown_seconds, 0);
  EXPECT_FALSE(ReadWheelConfig("{").has_value());
  EXPECT_FALSE(ReadWheelConfig(R"({"Rewards": []})").has_value());
}

TEST(StandInWheel, OneSeedDrawsTheSameSectorsEveryRun) {
  Wheel a(DataFileConfig(), 7), b(DataFileConfig(), 7);
  const auto now = Wheel::Clock::now();
  std::vector<int> drawn_a, drawn_b;
  // Both wheels get the same calls at the same times, so the seed is all that fixes the draws.
  // Collecting in each round moves the wheels on before the next spin.
  for (int i = 0; i < 5; ++i) {
    drawn_a.push_back(IntAt(a.Spin("guest", now + i * 5h), 1));
    drawn_b.push_back(IntAt(b.Spin("guest", now + i * 5h), 1));
    a.Collect("guest", now + i * 5h);
    b.Collect("guest", now + i * 5h);
  }
  EXPECT_EQ(drawn_a, drawn_b);
  for (int sector : drawn_a) {
    EXPECT_GE(sector, 0);
    EXPECT_LT(sector, 8);
  }
}

TEST(StandInWheel, TheFreeSpinIsCreditedOnceThenCoolsDownWithThePaidOffer) {
  Wheel wheel(DataFileConfig(), 1);
  const auto now = Wheel::Clock::now();
  Map info = wheel.Info("guest", now);
  EXPECT_EQ(IntAt(info, 0), 0);
  EXPECT_FALSE(BoolAt(info, 1));
  const Map spin = wheel.Spin("guest", now);
  EXPECT_TRUE(BoolAt(spin, 0));
  const int sector = IntAt(spin, 1);
  const auto rewards = wheel.Collect("guest", now);
  ASSERT_FALSE(rewards.empty());
  EXPECT_EQ(rewards.front().value, wheel.Config().sectors[sector].front().value);
  EXPECT_TRUE(wheel.Collect("guest", now + 1s).empty());  // once
  info = wheel.Info("guest", now + 10s);
  // Key 0 holds the seconds left. The cooldown runs from the collect at now, so 10 seconds later
  // it is 10 short of the full length; the empty collect at one second did not restart it.
  EXPECT_EQ(IntAt(info, 0), wheel.Config().cooldown_seconds - 10);
  EXPECT_TRUE(BoolAt(info, 1));
  const auto later = now + std::chrono::seconds(wheel.Config().cooldown_seconds);
  // The end is inclusive: at exactly cooldown_seconds the free spin is back.
  EXPECT_EQ(IntAt(wheel.Info("guest", later), 0), 0);
  EXPECT_FALSE(wheel.Collect("guest", later).empty());
}

TEST(StandInWheel, ARespinAdvertGivesTheAdvertSectorOnceAndABoughtSpinItsSectorMultiplied) {
  Wheel wheel(DataFileConfig(), 3);
  const auto now = Wheel::Clock::now();
  wheel.Collect("guest", now);  // the free spin used
  Map spin = wheel.Spin("guest", now);
  EXPECT_TRUE(BoolAt(spin, 2));
  const int ad_sector = IntAt(spin, 3);
  // An advert for another placement earns no respin, so the collect that follows stays empty.
  wheel.GrantAdvert("guest", "_other");
  EXPECT_TRUE(wheel.Collect("guest", now + 1s).empty());
  wheel.GrantAdvert("guest", kRespinPlacement);
  const auto rewards = wheel.Collect("guest", now + 1s);
  ASSERT_FALSE(rewards.empty());
  EXPECT_EQ(rewards.front().value, wheel.Config().sectors[ad_sector].front().value);
  EXPECT_FALSE(BoolAt(wheel.Spin("guest", now + 2s), 2));  // one respin per free spin
  EXPECT_TRUE(wheel.Collect("guest", now + 2s).empty());

  // Key 4 names the sector a bought spin will land on. GrantPurchase hands over the rewards
  // itself, with no Collect. Only the name is compared, because the value is multiplied.
  const int bought = IntAt(wheel.Spin("guest", now), 4);
  const auto bought_rewards = wheel.GrantPurchase("guest");
  ASSERT_FALSE(bought_rewards.empty());
  EXPECT_EQ(bought_rewards.front().name, wheel.Config().sectors[bought].front().name);
}

}  // namespace
// A respin before the free spin's collect: offered once, and its collect uses the free spin.
TEST(StandInWheel, ARespinInPlaceOfTheFreeSpinIsOfferedOnceAndStartsTheCooldown) {
  Wheel wheel(DataFileConfig(), 3);
  const auto now = Wheel::Clock::now();
  const int ad_sector = IntAt(wheel.Spin("guest", now), 3);
  wheel.GrantAdvert("guest", kRespinPlacement);
  EXPECT_FALSE(BoolAt(wheel.Spin("guest", now), 2));  // granted, not collected: no second one
  const auto rewards = wheel.Collect("guest", now);
  ASSERT_FALSE(rewards.empty());
  EXPECT_EQ(rewards.front().value, wheel.Config().sectors[ad_sector].front().value);
  EXPECT_GT(IntAt(wheel.Info("guest", now), 0), 0);  // the free spin cools down
  // The one collect used up both the granted advert and the free spin, so nothing is left at the
  // same instant.
  EXPECT_TRUE(wheel.Collect("guest", now).empty());
}

}  // namespace stand_in
