// The stand-in master's lobby rewards: the daily-mission list with progress, collect and change
// (for coins or after a granted advert), the daily bonus and the free-rewards rung, each credit
// followed by a fresh player-info push.

#include "stand_in/lobby_rewards.h"

#include <gtest/gtest.h>

#include <vector>

#include "server_fixture.h"
#include "stand_in/game_rooms.h"
#include "stand_in/lobby_setup.h"

namespace stand_in::testing {
namespace {

class LobbyRewardsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LobbySetupData setup_data;
    GameRoomData room_data;
    std::string error;
    ASSERT_TRUE(LoadLobbySetupData(STAND_IN_DATA_DIR, &setup_data, &error)) << error;
    ASSERT_TRUE(LoadGameRoomData(std::filesystem::path(STAND_IN_DATA_DIR) / "game_rooms.json",
                                 &room_data, &error))
        << error;
    book_ = MissionBook(room_data.missions);
    setup_ = std::make_shared<LobbySetup>(std::move(setup_data));
    setup_->Install(server_);
    rewards_ = std::make_unique<LobbyRewards>(setup_, book_);
    rewards_->Install(server_);
    ASSERT_TRUE(server_.Start({}, &error)) << error;
    master_ = std::make_unique<RawClient>(server_.MasterPort());
    master_->Request(op::kAuthenticate,
                     Map{{"game", "tessoria"}, {"uid", "ua"}, {"version", "1.0"}});
    ASSERT_TRUE(master_->NextOf(op::kAuthenticate));
    // The player is made when the lobby is joined, with its first player-info push.
    master_->Request(op::kJoinLobby, ClientParams({{0, "tessoria"}}));
    ASSERT_TRUE(master_->NextOf(op::kJoinLobby));
    ASSERT_TRUE(master_->NextOf(kPlayerInfoPush));
    ASSERT_TRUE(setup_->Player("ua"));
  }

  Map Ask(std::uint8_t code, std::initializer_list<std::pair<int, Value>> params = {}) {
    master_->Request(code, ClientParams(params));
    return Reply(code);
  }
  Map Reply(std::uint8_t code) {
    const std::optional<Value> reply = master_->NextOf(code);
    EXPECT_TRUE(reply) << "no reply " << int(code);
    return reply ? ParamsOf(*reply) : Map{};
  }
  static int Int(const Map& map, int key) {
    const Value* value = map.Find(key);
    return value != nullptr ? static_cast<int>(value->AsInt().value_or(-1)) : -1;
  }
  static bool Succeeded(const Map& reply) {
    const Value* ok = reply.Find(0);
    return ok != nullptr && ok->AsBool().value_or(false);
  }
  // Each listed mission as {id, progress, state}.
  std::vector<std::vector<int>> Listed() {
    std::vector<std::vector<int>> listed;
    const Map reply = Ask(kGetDailyMissions);
    const Value* records = reply.Find(0);
    if (records == nullptr || !records->IsArray()) return listed;
    for (const Value& record : *records->AsArray()) {
      const Map& map = *record.AsMap();
      listed.push_back({Int(map, 0), Int(map, 4), Int(map, 5)});
    }
    return listed;
  }
  int Coins() { return setup_->Player("ua")->coins; }

  RealtimeServer server_;
  MissionBook book_;
  std::shared_ptr<LobbySetup> setup_;
  std::unique_ptr<LobbyRewards> rewards_;
  std::unique_ptr<RawClient> master_;
};

TEST_F(LobbyRewardsTest, MissionsListTheirProgressAreCollectedOnceAndChangedForCoinsOrAnAdvert) {
  // The shipped list without its spares; the change costs 50 coins.
  EXPECT_EQ(Listed(), (std::vector<std::vector<int>>{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}));
  const Map list = Ask(kGetDailyMissions);
  EXPECT_EQ(*list.Find(2), Value(true));
  EXPECT_EQ(Int(list, 3), 1);
  EXPECT_EQ(Int(list, 4), 50);
  EXPECT_FALSE(Succeeded(Ask(kCollectDailyMission, {{0, Value::I32(2)}})));  // not done yet

  // A game of block: the one-game mission is completed, the kozel one untouched.
  book_.CountGame("ua", Variant::kBlock);
  EXPECT_EQ(Listed(), (std::vector<std::vector<int>>{{1, 1, 0}, {2, 1, 1}, {3, 0, 0}}));
  const int coins = Coins();
  const Map collected = Ask(kCollectDailyMission, {{0, Value::I32(2)}});
  EXPECT_TRUE(Succeeded(collected));
  EXPECT_EQ(Int(collected, 1), 2);
  EXPECT_EQ(Int(Reply(kPlayerInfoPush), 1), coins + 100);
  EXPECT_FALSE(Succeeded(Ask(kCollectDailyMission, {{0, Value::I32(2)}})));  // only once
  EXPECT_EQ(Listed()[1], (std::vector<int>{2, 1, 2}));
  // A collected mission is not changed.
  EXPECT_FALSE(Succeeded(Ask(kChangeDailyMission, {{0, Value::I32(2)}})));

  // For coins: the first spare takes the place, the cost is taken.
  const Map changed = Ask(kChangeDailyMission, {{0, Value::I32(1)}});
  ASSERT_TRUE(Succeeded(changed));
  EXPECT_EQ(Int(changed, 1), 1);
  const Map fresh = *changed.Find(2)->AsMap();
  EXPECT_EQ(Int(fresh, 0), 4);
  EXPECT_EQ(Int(fresh, 11), 50);
  EXPECT_EQ(Coins(), coins + 100 - 50);
  // Games count only for listed missions: the game before the change does not.
  EXPECT_EQ(Listed()[0], (std::vector<int>{4, 0, 0}));

  // After the advert the server sends the change reply of its own, and takes nothing.
  rewards_->AdvertGranted("ua", "_reroll_4");
  const Map pushed = Reply(kChangeDailyMission);
  ASSERT_TRUE(Succeeded(pushed));
  EXPECT_EQ(Int(*pushed.Find(2)->AsMap(), 0), 5);
  EXPECT_EQ(Coins(), coins + 50);
  // No spare is left now; and short of coins a change is refused whatever is left.
  rewards_->AdvertGranted("ua", "_reroll_5");
  EXPECT_FALSE(Succeeded(Reply(kChangeDailyMission)));
  setup_->Change("ua", [](LobbyPlayer& player) { player.coins = 49; });
  EXPECT_FALSE(Succeeded(Ask(kChangeDailyMission, {{0, Value::I32(3)}})));
}

TEST_F(LobbyRewardsTest, TheDailyBonusAndTheFreeRungAreCreditedOncePerPeriod) {
  const int coins = Coins();
  const Map bonus = Ask(kCollectDailyBonus, {{0, Value::I32(0)}});
  ASSERT_TRUE(Succeeded(bonus));
  EXPECT_EQ(Int(bonus, 1), 0);
  EXPECT_EQ(Int(bonus, 3), 86400);
  const Map info = Reply(kPlayerInfoPush);
  EXPECT_EQ(Int(info, 1), coins + 200);
  EXPECT_GT(Int(info, 7), 86000);
  EXPECT_EQ(Int(info, 21), 0);
  EXPECT_FALSE(Succeeded(Ask(kCollectDailyBonus, {{0, Value::I32(0)}})));  // counting down
  EXPECT_FALSE(Succeeded(Ask(kCollectDailyBonus, {{0, Value::I32(1)}})));  // no VIP time

  // The first rung gives 100 coins and starts the hour; a second advert meanwhile gives nothing.
  rewards_->AdvertGranted("ua", "_free");
  const Map rung = Reply(kPlayerInfoPush);
  EXPECT_EQ(Int(rung, 1), coins + 300);
  EXPECT_EQ(Int(rung, 9), 1);
  EXPECT_GT(Int(rung, 8), 3500);
  rewards_->AdvertGranted("ua", "_free");
  EXPECT_EQ(Coins(), coins + 300);
  EXPECT_EQ(setup_->Player("ua")->free_level, 1);
}

}  // namespace
}  // namespace stand_in::testing
