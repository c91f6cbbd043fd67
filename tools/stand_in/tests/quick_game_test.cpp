// The quick game's side of the stand-in master: the shipped quick-game settings (key 1 of the
// settings reply), the play-for-an-advert answer, and rooms matched by their C0 to C4
// properties, named private rooms and their name clash.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "server_fixture.h"
#include "stand_in/lobby_setup.h"
#include "stand_in/play_for_ad.h"

namespace stand_in::testing {
namespace {

using QuickGameTest = ServerFixture;

std::string ShippedQuickGameSettings() {
  LobbySetupData data;
  std::string error;
  EXPECT_TRUE(LoadLobbySetupData(STAND_IN_DATA_DIR, &data, &error)) << error;
  const Value* text = data.replies[145].Find(1);
  EXPECT_TRUE(text != nullptr && text->IsString());
  return text != nullptr && text->IsString() ? *text->AsString() : std::string();
}

TEST(QuickGameSettings, ShippedSettingsHoldEveryModeAndOneEntryPerBetTheSameOnEveryLoad) {
  const std::string text = ShippedQuickGameSettings();
  EXPECT_EQ(ShippedQuickGameSettings(), text);  // the client hashes these bytes
  const nlohmann::json settings = nlohmann::json::parse(text);
  for (const char* mode : {"draw", "muggins", "block", "kozel", "pair_kozel"}) {
    ASSERT_TRUE(settings["final_score"].contains(mode)) << mode;
    EXPECT_FALSE(settings["final_score"][mode].empty()) << mode;
  }
  const auto& bets = settings["bets"];
  EXPECT_EQ(settings["rewards"].size(), bets.size());
  EXPECT_EQ(settings["titles"].size(), bets.size());
  EXPECT_EQ(settings["logo"].size(), bets.size());
  for (const auto& bet : settings["bets_for_ads"]) {
    EXPECT_NE(std::find(bets.begin(), bets.end(), bet), bets.end());
  }
  EXPECT_FALSE(settings["bets_vs_friends"].empty());
  for (const auto& rewards : settings["rewards"]) {
    for (const auto& reward : rewards) {
      EXPECT_TRUE(reward.contains("RewardType") && reward.contains("Name") &&
                  reward.contains("Value"));
    }
  }
}

TEST_F(QuickGameTest, PlayForAdIsAnsweredWithNoAdvertToWatch) {
  InstallPlayForAd(server_);
  RawClient master(server_.MasterPort());
  EnterLobby(master, "ua");
  master.Request(kPlayForAdOperation, Map{});
  std::optional<Value> reply = master.NextOf(kPlayForAdOperation);
  ASSERT_TRUE(reply);
  EXPECT_EQ(ReturnCodeOf(*reply), 200);
  EXPECT_EQ(ParamsOf(*reply), (Map{{0, 0}, {1, true}, {2, false}}));

  InstallPlayForAd(server_, {120, true, false});
  master.Request(kPlayForAdOperation, Map{});
  reply = master.NextOf(kPlayForAdOperation);
  ASSERT_TRUE(reply);
  EXPECT_EQ(ParamsOf(*reply), (Map{{0, 120}, {1, true}, {2, false}}));
}

TEST_F(QuickGameTest, RandomJoinMatchesEveryRoomPropertyAndNamedRoomsClash) {
  RawClient a(server_.MasterPort());
  RawClient b(server_.MasterPort());
  EnterLobby(a, "ua");
  EnterLobby(b, "ub");
  const Map game{{"C0", 500}, {"C1", false}, {"C2", 4}, {"C3", "pair_kozel"}, {"C4", 101}};

  // Nothing to join yet: the client then creates the room itself.
  b.Request(op::kJoinRandomRoom, game);
  std::optional<Value> none = b.NextOf(op::kJoinRandomRoom);
  ASSERT_TRUE(none);
  EXPECT_EQ(ReturnCodeOf(*none), return_code::kGameNotFound);

  // The first player's frame and avatar properties come cleared with its request.
  Map request = CreateRequest("", 4, "tessoria", game);
  request.Set(Value::U8(9), Map{{"frame", Value()}, {"avatar", Value()}});
  a.Request(op::kCreateRoom, request);
  std::optional<Value> created = a.NextOf(op::kCreateRoom);
  ASSERT_TRUE(created);
  ASSERT_EQ(ReturnCodeOf(*created), 200);
  const std::string name = *ParamsOf(*created).Find(0)->AsString();
  EXPECT_EQ(*ParamsOf(*created).Find(1), Value(4));

  // Any one property that differs is another game.
  for (const auto& [key, other] : std::vector<std::pair<std::string, Value>>{
           {"C0", 100}, {"C1", true}, {"C2", 2}, {"C3", "kozel"}, {"C4", 151}}) {
    Map wanted = game;
    wanted.Set(key, other);
    b.Request(op::kJoinRandomRoom, wanted);
    std::optional<Value> miss = b.NextOf(op::kJoinRandomRoom);
    ASSERT_TRUE(miss);
    EXPECT_EQ(ReturnCodeOf(*miss), return_code::kGameNotFound) << key;
  }
  b.Request(op::kJoinRandomRoom, game);
  std::optional<Value> matched = b.NextOf(op::kJoinRandomRoom);
  ASSERT_TRUE(matched);
  EXPECT_EQ(ReturnCodeOf(*matched), 200);
  EXPECT_EQ(*ParamsOf(*matched).Find(0), Value(name));

  // A private room is named by its code; a second room of that name is refused with 306.
  const Map friends{{"C0", 100}, {"C1", true}, {"C2", 2}, {"C3", "draw"}, {"C4", 101}};
  a.Request(op::kCreateRoom, CreateRequest("private-room-000042", 2, "tessoria_friends", friends));
  std::optional<Value> first = a.NextOf(op::kCreateRoom);
  ASSERT_TRUE(first);
  EXPECT_EQ(ReturnCodeOf(*first), 200);
  EXPECT_EQ(*ParamsOf(*first).Find(5), Value("tessoria_friends"));
  b.Request(op::kCreateRoom, CreateRequest("private-room-000042", 2, "tessoria_friends", friends));
  std::optional<Value> clash = b.NextOf(op::kCreateRoom);
  ASSERT_TRUE(clash);
  EXPECT_EQ(ReturnCodeOf(*clash), return_code::kGameAlreadyExists);
}

}  // namespace
}  // namespace stand_in::testing
