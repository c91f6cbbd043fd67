// The player-info event: applied once per arrival, strict about its wire types, and the
// derived values (win rates, free-reward rung states).

#include "lobby/commands/handle_info_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "core/log/debug.h"
#include "core/models/badges_info.h"
#include "core/models/player_global_data.h"
#include "core/storage/persistent_storage_keys.h"
#include "engine/preferences.h"
#include "info_payload.h"
#include "ostrin/value.h"
#include "wire/testing/fake_response_cache.h"

namespace lobby {
namespace {

using ostrin::OstrinHashtable;
using ostrin::Value;
using testing::B;
using testing::GoodInfo;
using testing::Statistics;

// Real models around one command, with only the cache faked. Arrive pushes a payload and then runs
// the command itself, so a test sees the result of exactly that arrival.
struct InfoFixture : ::testing::Test {
  InfoFixture() {
    std::filesystem::remove(preferences_file);
    // Five rungs, of which only the last (i == 4) is VIP; the expected state lists follow this
    // order.
    for (int i = 0; i < 5; ++i) {
      auto rung = std::make_shared<core::FreeReward>();
      rung->SetIsVip(i == 4);
      free_rewards->Rewards().Add(rung);
    }
    // The ordinary reward comes first and the VIP one second, which is why a good event is
    // expected to show a reward value of 100 and the VIP type Tickets.
    daily_bonus->Rewards() = {core::Reward(core::RewardType::Coins, "", 100),
                              core::Reward(core::RewardType::Tickets, "", 5)};
    // Starts as true so that a test can see the event clear it; from false, the check after a good
    // arrival would prove nothing.
    inventory->SetIsActualData(true);
  }
  ~InfoFixture() override { std::filesystem::remove(preferences_file); }

  core::ExecutionResult Arrive(std::shared_ptr<OstrinHashtable> payload) {
    cache->Push(core::ResponseKey::Info(), std::move(payload));
    return command.Execute();
  }
  std::vector<core::RewardState> RungStates() {
    std::vector<core::RewardState> states;
    for (const auto& rung : free_rewards->Rewards().Items()) states.push_back(rung->RewardState());
    return states;
  }

  std::filesystem::path preferences_file =
      std::filesystem::temp_directory_path() / "tessoria_lobby_info_test.json";
  std::shared_ptr<core::PlayerGlobalData> player = std::make_shared<core::PlayerGlobalData>();
  std::shared_ptr<ProfileStatisticsData> statistics = std::make_shared<ProfileStatisticsData>();
  std::shared_ptr<DailyBonus> daily_bonus = std::make_shared<DailyBonus>();
  std::shared_ptr<DailyMissions> daily_missions = std::make_shared<DailyMissions>();
  std::shared_ptr<FreeRewards> free_rewards = std::make_shared<FreeRewards>();
  std::shared_ptr<RateUsModel> rate_us = std::make_shared<RateUsModel>();
  std::shared_ptr<collections::Inventory> inventory = std::make_shared<collections::Inventory>();
  std::shared_ptr<core::BadgesInfo> badges = std::make_shared<core::BadgesInfo>();
  std::shared_ptr<core::testing_support::FakeResponseCache> cache =
      std::make_shared<core::testing_support::FakeResponseCache>();
  std::shared_ptr<engine::Preferences> preferences =
      std::make_shared<engine::Preferences>(preferences_file);
  // Declared last because members are initialized in declaration order, and the command is built
  // from the pointers above.
  HandleInfoCommand command{player,  statistics, daily_bonus, daily_missions, free_rewards,
                            rate_us, inventory,  badges,      cache,          preferences};
};

TEST_F(InfoFixture, AWellFormedEventFillsEveryModelOncePerArrival) {
  ASSERT_TRUE(Arrive(GoodInfo()).IsSuccess());

  EXPECT_EQ(player->CoinsBalance(), 1500);
  EXPECT_EQ(player->TicketsBalance(), 42);
  EXPECT_EQ(player->Level(), 7);
  EXPECT_EQ(player->ExpOnLevel(), 1240);
  EXPECT_EQ(player->ExpToNextLevel(), 2000);
  EXPECT_EQ(player->Username(), "Mira");
  EXPECT_EQ(player->AvatarUrl(), "https://example.org/a.png");
  EXPECT_EQ(player->AccType(), 2);
  EXPECT_EQ(player->AvatarFrameName(), "frame_c");
  EXPECT_EQ(player->PlayerId(), 777);
  EXPECT_TRUE(player->HasPermissionToCreateFourPlayerRoom());
  EXPECT_FALSE(player->WatchedAdForTournamentBoost());
  // Rates are rounded up: 7 wins in 9 games is 77.8 percent and gives 78, and 1 in 3 is 33.3 and
  // gives 34.
  EXPECT_EQ(statistics->QuickGameStatistics().WinRate().Get(), 78);
  EXPECT_EQ(statistics->TournamentStatistics().WinRate().Get(), 34);
  EXPECT_EQ(daily_bonus->TimerToReset(), 100);
  EXPECT_EQ(daily_bonus->VipTimerToReset(), 50);
  EXPECT_EQ(daily_bonus->RewardValue(), 100);
  EXPECT_EQ(daily_bonus->VipRewardType(), core::RewardType::Tickets);
  EXPECT_EQ(daily_missions->TimerToReset(), 300);
  EXPECT_TRUE(daily_missions->IsTimerRunning().Get());
  EXPECT_TRUE(rate_us->NeedToShow());
  EXPECT_EQ(badges->InventoryBadge(), 3);
  EXPECT_EQ(badges->CollectionBadge(), 4);
  EXPECT_EQ(preferences->GetString(core::PersistentStorageKeys::ISOCountryCode), "RU");
  EXPECT_FALSE(inventory->IsActualData());

  // The same arrival is not applied twice; a new arrival is.
  player->SetCoinsBalance(1);
  EXPECT_TRUE(command.Execute().IsFailure());
  // The balance was set to 1 by hand, so a second application of the event would show here as
  // 1500.
  EXPECT_EQ(player->CoinsBalance(), 1);
  EXPECT_TRUE(Arrive(GoodInfo()).IsSuccess());
  EXPECT_EQ(player->CoinsBalance(), 1500);
}

TEST_F(InfoFixture, NoEventIsAFailureThatChangesNothing) {
  // Nothing was pushed, so the cache has no entry for the key and the command has nothing to
  // apply.
  EXPECT_TRUE(command.Execute().IsFailure());
  EXPECT_TRUE(inventory->IsActualData());
}

TEST(WinRate, IsTheCeilingOfThePercentage) {
  struct Case {
    int games, wins, rate;
  };
  // An exact percentage isn't pushed up (4 of 4 stays 100), and a game count of 0 or -1 gives 0,
  // in the second case even with 3 wins.
  for (const auto& c :
       {Case{9, 7, 78}, Case{3, 1, 34}, Case{0, 0, 0}, Case{4, 4, 100}, Case{-1, 3, 0}}) {
    EXPECT_EQ(WinRate(c.games, c.wins), c.rate) << c.games << "/" << c.wins;
  }
}

TEST_F(InfoFixture, RungStatesFollowLevelTimerAndVipTime) {
  using S = core::RewardState;
  struct Case {
    int level, timer, vip_time;
    std::vector<S> states;
  };
  // At level 2 with the timer at 0, rungs 0 and 1 are collected, rung 2 is ready and rung 3 is
  // still ahead; without VIP time the last rung shows Vip. A running timer of 3600 makes all four
  // ordinary rungs unavailable, even the collected ones, and leaves the VIP rung alone. With VIP
  // time 100 the last rung turns from Vip to Unavailable, the state rung 3 has at this level.
  const Case cases[] = {
      {2, 0, 0, {S::Collected, S::Collected, S::Ready, S::Unavailable, S::Vip}},
      {2, 3600, 0, {S::Unavailable, S::Unavailable, S::Unavailable, S::Unavailable, S::Vip}},
      {2, 0, 100, {S::Collected, S::Collected, S::Ready, S::Unavailable, S::Unavailable}},
  };
  for (const auto& c : cases) {
    auto info = GoodInfo();
    // The cases run on the same models, so the third row also shows rungs returning from
    // Unavailable to Collected.
    info->Set(B(9), Value::Int(c.level));
    info->Set(B(8), Value::Int(c.timer));
    info->Set(B(12), Value::Int(c.vip_time));
    ASSERT_TRUE(Arrive(info).IsSuccess());
    EXPECT_EQ(RungStates(), c.states) << c.level << " " << c.timer << " " << c.vip_time;
  }
}

TEST_F(InfoFixture, AMalformedEventIsLoggedAndChangesNoModel) {
  struct Case {
    const char* what;
    std::function<void(OstrinHashtable&)> spoil;
  };
  // Each entry spoils one key of an otherwise good payload, so a failure points to that key.
  // Integer widths are strict: a 5 sent as a byte or a long is refused where an Int is expected,
  // although the number would fit.
  const Case cases[] = {
      {"key 15 as an integer", [](auto& t) { t.Set(B(15), Value::Int(1)); }},
      {"coins as a byte", [](auto& t) { t.Set(B(1), Value::Byte(5)); }},
      {"coins as a long", [](auto& t) { t.Set(B(1), Value::Long(5)); }},
      {"key 2 missing", [](auto& t) { t.Remove(B(2)); }},
      {"key 21 missing", [](auto& t) { t.Remove(B(21)); }},
      {"key 6 nil", [](auto& t) { t.Set(B(6), Value::Null()); }},
      // Texts may be nil (read empty), never another type.
      {"key 4 (the name) as an integer", [](auto& t) { t.Set(B(4), Value::Int(4)); }},
      {"key 5 as an integer", [](auto& t) { t.Set(B(5), Value::Int(5)); }},
      {"key 20 (the country) as a byte", [](auto& t) { t.Set(B(20), Value::Byte(20)); }},
      {"key 3 short",
       [](auto& t) {
         // Key 3 holds level, experience on the level and experience to the next; two numbers are
         // too few.
         t.Set(B(3), Value::Ints({7, 1}));
       }},
      {"key 3 as objects",
       [](auto& t) {
         // The count and the number type are right, but this is an array of values, not an int
         // array, so it is refused too.
         t.Set(B(3), Value::Array({Value::Int(7), Value::Int(1), Value::Int(2)}));
       }},
      {"key 11 without entry 2", [](auto& t) { t.Set(B(11), Value::Table({})); }},
      {"key 13 a number", [](auto& t) { t.Set(B(13), Value::Int(0)); }},
      {"key 16 one entry",
       [](auto& t) {
         // Only the inventory count (entry 0) is present; without the collection count (entry 1)
         // the whole event fails.
         OstrinHashtable badges;
         badges.Set(B(0), Value::Int(1));
         t.Set(B(16), Value::Table(std::move(badges)));
       }},
  };
  for (const auto& c : cases) {
    // Each case starts from a new payload, so damage doesn't add up. The models are shared,
    // though: a value one case let through would fail the later cases as well.
    auto info = GoodInfo();
    c.spoil(*info);
    core::DebugCapture log;
    EXPECT_TRUE(Arrive(info).IsFailure()) << c.what;
    // The event is all or nothing here: the coins stay 0 even when the spoiled key is another one,
    // such as key 21, and key 1 itself was good.
    EXPECT_EQ(player->CoinsBalance(), 0) << c.what;
    EXPECT_EQ(player->PlayerId(), 0) << c.what;
    EXPECT_FALSE(rate_us->NeedToShow()) << c.what;
    EXPECT_EQ(badges->InventoryBadge(), 0) << c.what;
    EXPECT_EQ(log.Count(core::LogLevel::Exception), 1u) << c.what;
    // Applied once: the faulty arrival is not retried.
    EXPECT_TRUE(cache->GetEventResponse(core::ResponseKey::Info())->DidProcess()) << c.what;
  }
}

TEST_F(InfoFixture, NilTextsReadEmptyAndANilCountryKeepsTheStoredOne) {
  // Stored beforehand and different from the payload's usual RU, so DE afterwards shows that the
  // nil country wrote nothing.
  preferences->SetString(core::PersistentStorageKeys::ISOCountryCode, "DE");
  auto info = GoodInfo();
  info->Set(B(4), Value::Null());
  info->Set(B(20), Value::Null());
  // For key 13 nil is accepted and the game count reads 0, while an integer there makes the whole
  // event fail.
  info->Set(B(13), Value::Null());
  ASSERT_TRUE(Arrive(info).IsSuccess());
  EXPECT_EQ(player->Username(), "");
  EXPECT_EQ(preferences->GetString(core::PersistentStorageKeys::ISOCountryCode), "DE");
  EXPECT_EQ(statistics->QuickGameStatistics().Games().Get(), 0);
}

TEST_F(InfoFixture, AFaultyStatisticsBlockKeepsTheBlocksBeforeIt) {
  auto info = GoodInfo();
  OstrinHashtable blocks;
  blocks.Set(B(0), Value::Ints({4, 4}));
  // One number where games and wins are expected. Block 0 is kept (4 of 4 gives 100), the
  // tournament count stays 0, and the event still succeeds, unlike one with a malformed key 13.
  blocks.Set(B(1), Value::Ints({2}));
  info->Set(B(13), Value::Table(std::move(blocks)));
  ASSERT_TRUE(Arrive(info).IsSuccess());
  EXPECT_EQ(statistics->QuickGameStatistics().WinRate().Get(), 100);
  EXPECT_EQ(statistics->TournamentStatistics().Games().Get(), 0);
  EXPECT_EQ(badges->CollectionBadge(), 4);  // the later steps still ran
}

}  // namespace
}  // namespace lobby
