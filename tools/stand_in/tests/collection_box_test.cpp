// The stand-in's collection box: operation 49 answers the box and the bone sets from the data
// (the completion over every set's bones), the built-in data file reads, and operation 54
// claims a complete set once, credits its coins and refuses the rest.

#include "stand_in/collection_box.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "server_fixture.h"
#include "stand_in/lobby_setup.h"

namespace stand_in::testing {
namespace {

// Builds three bone sets by hand and drives the box through a real client connection, so each
// expected number can be worked out from this data. The fixture installs the lobby first and hands
// the same lobby object to the box, which is how a claim's coins can be read back from the lobby.
// Ask sends one operation and waits for its reply, so the checks after it run once the server has
// answered. Claims are kept per user, here the "ua" that SetUp brings into the lobby.
CollectionBoxData SmallData() {
  CollectionBoxData data;
  data.address = "Boxes/box_s2";
  data.seconds_left = 600;
  data.rewards = {{0, "coins", 100}};
  BoneSetEntry complete{1,
                        "bone_sets/a",
                        "Sets/a",
                        "Tiles/classic",
                        "Piles/a",
                        {{0, 1, 0, true}, {7, 2, 1, true}},
                        {{0, "coins", 40}}};
  BoneSetEntry partial{
      2, "bone_sets/b", "Sets/b", "Tiles/marble", "Piles/b", {{1, 1, 0, true}, {2, 1, 0, false}},
      {}};
  // Set 3 is as complete as set 1 and has the same reward, so only the refuse flag can explain why
  // its claim fails.
  BoneSetEntry refused = complete;
  refused.id = 3;
  refused.refuse = true;
  // The reply keeps this order, and the tests rely on it: index 0 is set 1, index 1 the partial
  // set 2.
  data.sets = {complete, partial, refused};
  return data;
}

class CollectionBoxTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    lobby_ = std::make_shared<LobbySetup>(LobbySetupData{});
    lobby_->Install(server_);
    box_ = std::make_shared<CollectionBoxStandIn>(SmallData(), lobby_);
    box_->Install(server_);
    ASSERT_TRUE(master_.Connect(server_.MasterPort()));
    EnterLobby(master_, "ua");
  }
  Map Ask(std::uint8_t op, Map params = {}) {
    master_.Request(op, std::move(params));
    auto reply = master_.NextOf(op);
    EXPECT_TRUE(reply) << "no reply to " << int(op);
    return reply ? ParamsOf(*reply) : Map{};
  }
  // Takes a position in the reply's list of sets, not a set id, and needs a reply of operation 49.
  // Key 7 of an entry is its claimed flag.
  bool Claimed(const Map& reply, int index) {
    return *reply.Find(1)
                ->AsArray()
                ->at(static_cast<std::size_t>(index))
                .AsMap()
                ->Find(7)
                ->As<bool>();
  }

  std::shared_ptr<LobbySetup> lobby_;
  std::shared_ptr<CollectionBoxStandIn> box_;
  RawClient master_;
};

TEST_F(CollectionBoxTest, TheReplyHoldsTheBoxAndTheSets) {
  const Map reply = Ask(49);
  const Map& box = *reply.Find(0)->AsMap();
  EXPECT_EQ(*box.Find(0)->AsString(), "Boxes/box_s2");
  // Five of six bones are owned: 2 of 2 in set 1, 1 of 2 in set 2 and 2 of 2 in set 3.
  EXPECT_FLOAT_EQ(box.Find(1)->As<Float32>()->value, 5.0f / 6.0f);
  EXPECT_EQ(box.Find(2)->AsArray()->size(), 1u);
  EXPECT_EQ(box.Find(3)->AsInt(), 600);
  const Array& sets = *reply.Find(1)->AsArray();
  ASSERT_EQ(sets.size(), 3u);
  const Map& first = *sets[0].AsMap();
  // Key 3 counts the owned bones of the set: both here, and one of two for set 2 below.
  EXPECT_EQ(first.Find(3)->AsInt(), 2);
  EXPECT_EQ(first.Find(6)->AsInt(), 1);
  EXPECT_EQ(*first.Find(8)->AsString(), "Piles/a");
  EXPECT_EQ(first.Find(0)->AsArray()->at(1).AsMap()->Find(3)->AsInt(), 7);
  EXPECT_EQ(sets[1].AsMap()->Find(4), nullptr);  // no rewards: no field 4
  EXPECT_EQ(sets[1].AsMap()->Find(3)->AsInt(), 1);
}

TEST_F(CollectionBoxTest, ACompleteSetIsClaimedOnceAndCreditsItsCoins) {
  // A first round trip: the sign-in has made the player's record by its answer.
  Ask(49);
  ASSERT_TRUE(lobby_->Player("ua").has_value());
  // Later checks are relative to this balance, so they hold whatever a new player starts with.
  const int coins = lobby_->Player("ua")->coins;
  const Map accepted = Ask(54, Map{{0, 1}});
  EXPECT_EQ(*accepted.Find(0)->As<bool>(), true);
  EXPECT_EQ(accepted.Find(1)->AsInt(), 1);
  EXPECT_EQ(lobby_->Player("ua")->coins, coins + 40);
  EXPECT_TRUE(Claimed(Ask(49), 0));

  // Each id fails for its own reason: 1 is already claimed, 2 lacks a bone, 3 is flagged to refuse
  // and 99 is no set. The reply still names the id that was asked for.
  for (int id : {1, 2, 3, 99}) {
    const Map refused = Ask(54, Map{{0, id}});
    EXPECT_EQ(*refused.Find(0)->As<bool>(), false) << id;
    EXPECT_EQ(refused.Find(1)->AsInt(), id);
  }
  // A refusal must not pay: one accepted claim and four refused ones leave exactly 40 coins more.
  EXPECT_EQ(lobby_->Player("ua")->coins, coins + 40);
  EXPECT_EQ(box_->Claimed("ua"), std::set<int>{1});
}

TEST(CollectionBoxData, TheBuiltInFileReads) {
  CollectionBoxData data;
  std::string error;
  ASSERT_TRUE(LoadCollectionBoxData(
      std::filesystem::path(STAND_IN_DATA_DIR) / "collection_box.json", &data, &error))
      << error;
  // Loose on purpose of the data: another box or more sets in the file still pass, as long as the
  // address holds "box_s" and three sets remain.
  EXPECT_NE(data.address.find("box_s"), std::string::npos);
  EXPECT_GE(data.sets.size(), 3u);
}

}  // namespace
}  // namespace stand_in::testing
