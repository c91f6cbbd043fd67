// The wheel's configuration and the level gate: what is derived on reading, what refuses a
// configuration, and when the wheel is shown.

#include <gtest/gtest.h>

#include "wheel_fixture.h"

namespace rewards::wheel {
namespace {

using testing::Payload;
using testing::Value;
using testing::WheelWorld;

// The factor is three: sector 1 holds 200 coins and 2 tickets on the basic wheel, so 600 coins and
// 6 tickets on the advanced one.
TEST(RouletteConfiguration, AdvancedSectorsMultiplyValuesAndKeepTypesAndNames) {
  const RouletteData data = ParseRouletteData(testing::kEightSectors);
  ASSERT_EQ(data.advanced_rewards.size(), 8u);
  const Sector expected{core::Reward(core::RewardType::Coins, "coins", 600),
                        core::Reward(core::RewardType::Tickets, "tickets", 6)};
  EXPECT_EQ(data.advanced_rewards[1], expected);
  EXPECT_EQ(data.rewards[1][0].Value(), 200);  // the basic wheel is unchanged
  // Prices are looked up by bare currency code, without the _value ending that the configuration's
  // JSON uses.
  EXPECT_FLOAT_EQ(data.prices.at("rub"), 149.0f);
  EXPECT_FLOAT_EQ(data.prices.at("usd"), 1.99f);
  EXPECT_FLOAT_EQ(data.PlatformUsdPrice(), 1.99f);
  EXPECT_EQ(data.product_id, "wheel_advanced");
}

// The inputs lack, in turn, the rub price, the usd price, all prices and the rewards; then the
// rewards have the wrong type, and the last is no JSON at all. One error type covers them all, so
// a caller has a single thing to catch.
TEST(RouletteConfiguration, MissingPiecesRefuseTheWholeConfiguration) {
  for (const char* json : {
           R"({"Rewards": [], "Prices": {"usd_value": 1}})",
           R"({"Rewards": [], "Prices": {"rub_value": 1}})",
           R"({"Rewards": []})",
           R"({"Prices": {"rub_value": 1, "usd_value": 1}})",
           R"({"Rewards": "x", "Prices": {"rub_value": 1, "usd_value": 1}})",
           R"(not json)",
       }) {
    EXPECT_THROW(ParseRouletteData(json), RouletteDataError) << json;
  }
}

struct AvailabilityCase {
  int unlocks_at_level;
  std::optional<int> cached_level;  // no player info cached when empty
  bool available;
};

// The limit is inclusive: with 5, level 4 is refused and level 5 passes. An unlock level of 0 or
// -1 keeps the wheel hidden even at level 50, and so does a missing player info.
TEST(RouletteAvailability, TheLevelGate) {
  const AvailabilityCase cases[] = {
      {5, 4, false}, {5, 5, true}, {5, 9, true}, {0, 50, false}, {-1, 50, false}, {5, {}, false},
  };
  for (const auto& c : cases) {
    WheelWorld w;
    w.data->unlocks_at_level = c.unlocks_at_level;
    // Starts from the opposite of the expected value, so a command that wrote nothing would fail
    // the case.
    w.common->SetAvailable(!c.available);
    if (c.cached_level) w.CachePlayerLevel(*c.cached_level);
    SetupRouletteAvailabilityCommand(w.data, w.common, w.cache).Execute();
    EXPECT_EQ(w.common->Available(), c.available)
        << c.unlocks_at_level << " / " << c.cached_level.value_or(-1);
  }
}

// The level is read from the integer list under key 3: 4 leaves the wheel hidden, 5 shows it.
TEST(RouletteAvailability, APlayerInfoEventAloneShowsTheWheelAndABadOneKeepsIt) {
  WheelWorld w;
  auto availability = std::make_shared<SetupRouletteAvailabilityCommand>(w.data, w.common, w.cache);
  HandleRouletteAvailabilitySetupCommand handler(w.cache, availability);
  w.Reply(core::ResponseKey::Info(), Payload({{3, Value::Ints({4})}}));
  handler.Execute();
  EXPECT_FALSE(w.common->Available());
  w.Reply(core::ResponseKey::Info(), Payload({{3, Value::Ints({5})}}));
  handler.Execute();
  EXPECT_TRUE(w.common->Available());
  // An empty list, a plain integter in place of the list and a missing key give no level, so the
  // last known availability stands.
  for (auto bad : {Payload({{3, Value::Ints({})}}), Payload({{3, Value::Int(9)}}), Payload({})}) {
    w.Reply(core::ResponseKey::Info(), bad);
    handler.Execute();
    EXPECT_TRUE(w.common->Available());
  }
}

TEST(RouletteSettingsReply, AGoodReplyReplacesTheConfigurationAndABadOneHidesTheWheel) {
  WheelWorld w;
  // A cached level of 7 passes the gate, which leaves the configuration as the only thing that
  // decides.
  w.CachePlayerLevel(7);
  *w.data = RouletteData{};
  auto availability = std::make_shared<SetupRouletteAvailabilityCommand>(w.data, w.common, w.cache);
  // The handler and the availability command share one data object, so the gate sees the
  // configuration the handler has just written.
  HandleRouletteSettingsCommand handler(w.cache, w.data, availability);

  w.Reply(core::ResponseKey::RouletteConfig(),
          Payload({{0, Value::String(testing::kEightSectors)}}));
  EXPECT_TRUE(handler.Execute().IsSuccess());
  EXPECT_EQ(w.data->rewards.size(), 8u);
  EXPECT_TRUE(w.common->Available());

  w.Reply(core::ResponseKey::RouletteConfig(),
          Payload({{0, Value::String(testing::kEightSectors)}}));
  handler.Execute();
  EXPECT_EQ(w.data->rewards.size(), 8u);  // replaced, not extended

  // Without prices the parse fails. The old eight sectors are dropped rather than kept, and the
  // wheel is hidden although level 7 would still pass.
  w.Reply(core::ResponseKey::RouletteConfig(),
          Payload({{0, Value::String(R"({"Rewards": [], "Prices": {}})")}}));
  EXPECT_TRUE(handler.Execute().IsSuccess());  // handled: one log line, no error out
  EXPECT_FALSE(w.common->Available());
  EXPECT_TRUE(w.data->rewards.empty());
}

}  // namespace
}  // namespace rewards::wheel
