// The advert rewards on the stand-in: what each placement grants, the networks' reward calls
// with their tagged user ids, the balance they move and the player-info reply pushed at once,
// and the game for an advert that operation 65 then offers.

#include "stand_in/advert_rewards.h"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/frame_loop.h"
#include "engine/http_client.h"
#include "raw_client.h"
#include "server_fixture.h"
#include "stand_in/play_for_ad.h"
#include "stand_in/stand_in_servers.h"
#include "stand_in/web_service.h"

namespace stand_in::testing {
namespace {

TEST(AdvertRewards, EachPlacementGrantsItsOwnThing) {
  using Kind = AdvertGrant::Kind;
  struct Case {
    const char* placement;
    Kind kind;
    int coins;
  };
  // In a cashback placement the first number is the amount and the second picks the sector, so 100
  // pays 10 coins in sector 0 and 100 in sector 4. Sectors 5 and -1, an amount that is no number
  // and a missing sector grant nothing, as do unknown and empty placements.
  const Case cases[] = {
      {"_cashback_100_0", Kind::kCoins, 10},
      {"_cashback_100_4", Kind::kCoins, 100},
      {"_cashback_5_1", Kind::kCoins, 1},
      {"_cashback_100_5", Kind::kNone, 0},
      {"_cashback_100_-1", Kind::kNone, 0},
      {"_cashback_x_1", Kind::kNone, 0},
      {"_cashback_100", Kind::kNone, 0},
      {"_training", Kind::kTrainingGame, 0},
      {"_4players", Kind::kFourPlayers, 0},
      {"_boost", Kind::kBoost, 0},
      {"_free", Kind::kNone, 0},
      {"", Kind::kNone, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placement);
    const AdvertGrant grant = AdvertGrantOf(c.placement);
    EXPECT_EQ(grant.kind, c.kind);
    EXPECT_EQ(grant.coins, c.coins);
  }
}

TEST(AdvertRewards, TheTaggedUserIdSplitsIntoTheDeviceIdAndThePlacement) {
  using Split = std::optional<std::pair<std::string, std::string>>;
  // The device id arrives percent-encoded, with %3A for a colon, and comes out decoded. The
  // placement keeps its leading underscore and the further ones inside it.
  EXPECT_EQ(SplitTaggedUserId("dev%3A1%3A2_cashback_100_2"),
            (Split{{"dev:1:2", "_cashback_100_2"}}));
  EXPECT_EQ(SplitTaggedUserId("abc_training"), (Split{{"abc", "_training"}}));
  // These lack a placement, a device id, the text after the underscore, and everything.
  for (const char* bad : {"abc", "_training", "abc_", ""}) {
    EXPECT_EQ(SplitTaggedUserId(bad), std::nullopt) << bad;
  }
}

constexpr std::uint8_t kPlayerInfo = 130;

class AdvertRewardCalls : public ::testing::Test {
 protected:
  AdvertRewardCalls() {
    StandInServersOptions options;
    options.built_in_folder = STAND_IN_DATA_DIR;
    // Port 0 lets the system choose a free port, which the tests read back through MasterPort.
    options.realtime.master_port = 0;
    std::string error;
    // ASSERT macros cannot be used in a constructor, so a failed start is recorded here and the
    // test body still runs.
    EXPECT_TRUE(servers_.Start(options, &error)) << error;
  }

  // The player in the lobby, with the coins of the player-info reply the join pushed.
  int EnterLobby(RawClient& master, const std::string& uid) {
    master.Request(op::kAuthenticate, Map{{"game", "tessoria"}, {"uid", uid}, {"version", "1.0"}});
    EXPECT_TRUE(master.NextOf(op::kAuthenticate));
    master.Request(op::kJoinLobby, ClientParams({{0, "tessoria"}}));
    // Taking the join's own player-info reply here also means that a later wait for the same code
    // gets the one a reward pushed.
    return CoinsIn(master.NextOf(kPlayerInfo));
  }
  // Returns -1 for a missing reply as well as for coins that are absent or not a number, so
  // callers can tell failure from a balance of 0.
  static int CoinsIn(const std::optional<Value>& reply) {
    EXPECT_TRUE(reply) << "no player-info reply";
    if (!reply) return -1;
    const Map params = ParamsOf(*reply);
    const Value* coins = params.Find(1);
    return coins != nullptr ? static_cast<int>(coins->AsInt().value_or(-1)) : -1;
  }
  static Value ParamOf(const std::optional<Value>& reply, int key) {
    if (!reply) return Value();
    const Map params = ParamsOf(*reply);
    const Value* value = params.Find(key);
    // Returns a copy, because the pointer from Find leads into the local params.
    return value != nullptr ? *value : Value();
  }

  // The network's call, as its servers make it; the HTTP status.
  int RewardCall(const std::string& network, const std::string& tagged_user_id) {
    engine::FrameLoop loop;
    engine::VirtualClock clock(loop);
    engine::HttpClient http(loop);
    std::optional<engine::HttpResponse> result;
    http.Send(engine::HttpRequest::Post(
                  servers_.Web().BaseUrl() + kAdNetworkRewardPath,
                  nlohmann::json{{"network", network}, {"user_id", tagged_user_id}}.dump()),
              [&](engine::HttpResponse response) { result = response; });
    // The limit is in real time, measured apart from the loop's virtual clock. If no response
    // arrives by then the result is 0, so a test fails on the status and does not hang.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!result && std::chrono::steady_clock::now() < limit) {
      http.WaitForActivity(std::chrono::milliseconds(10));
      clock.Frame();
    }
    return result ? result->status : 0;
  }

  StandInServers servers_;
};

TEST_F(AdvertRewardCalls, ACashbackRewardPaysTheSectorAndPushesTheNewBalanceAtOnce) {
  RawClient master(servers_.Realtime().MasterPort());
  const int coins = EnterLobby(master, "dev:1:2");
  // Stops before -1 could be used as a starting balance in the sums below.
  ASSERT_GE(coins, 0);

  EXPECT_EQ(RewardCall("applovin", "dev%3A1%3A2_cashback_100_2"), 200);
  // Sector 2 of 100 pays 30. The sum is relative to the balance at the join, so the test does not
  // depend on the starting coins.
  EXPECT_EQ(CoinsIn(master.NextOf(kPlayerInfo)), coins + 30);
  EXPECT_EQ(servers_.Lobby()->Player("dev:1:2")->coins, coins + 30);
  const auto grants = servers_.Web().Grants();
  ASSERT_EQ(grants.size(), 1u);
  EXPECT_EQ(grants[0].kind, "adnetwork");
  EXPECT_EQ(grants[0].uid, "dev:1:2");
  EXPECT_EQ(grants[0].item, "_cashback_100_2");

  // A call that names no placement grants nothing.
  EXPECT_EQ(RewardCall("applovin", "dev%3A1%3A2"), 400);
  // The count is still 1, so the refused call was not journalled as a grant.
  EXPECT_EQ(servers_.Web().Grants().size(), 1u);
}

TEST_F(AdvertRewardCalls, TheTrainingAdvertMakesTheOfferAGameAndTheUnlocksSetTheirKeys) {
  RawClient master(servers_.Realtime().MasterPort());
  EnterLobby(master, "dev:7");
  master.Request(kPlayForAdOperation, Map{});
  // Before the advert key 2 is false; the training reward below turns just that key true.
  EXPECT_EQ(ParamsOf(*master.NextOf(kPlayForAdOperation)), (Map{{0, 0}, {1, false}, {2, false}}));

  EXPECT_EQ(RewardCall("applovin", "dev%3A7_training"), 200);
  // Takes the push of the training reward, so that the wait after the next call reads the reply
  // that carries key 17.
  master.NextOf(kPlayerInfo);
  master.Request(kPlayForAdOperation, Map{});
  EXPECT_EQ(ParamsOf(*master.NextOf(kPlayForAdOperation)), (Map{{0, 0}, {1, false}, {2, true}}));

  EXPECT_EQ(RewardCall("applovin", "dev%3A7_4players"), 200);
  EXPECT_EQ(ParamOf(master.NextOf(kPlayerInfo), 17), Value(true));
  EXPECT_EQ(RewardCall("applovin", "dev%3A7_boost"), 200);
  EXPECT_EQ(ParamOf(master.NextOf(kPlayerInfo), 18), Value(true));

  // An unknown placement is journalled, and no reply is pushed for it.
  EXPECT_EQ(RewardCall("applovin", "dev%3A7_free"), 200);
  EXPECT_EQ(servers_.Web().Grants().back().item, "_free");
  // Absence can only be shown by waiting, so the wait is kept short at 300 ms.
  EXPECT_FALSE(master.NextOf(kPlayerInfo, std::chrono::milliseconds(300)));
}

}  // namespace
}  // namespace stand_in::testing
