// The stand-in's inventory: each player's items from the data, the openings (the cards the
// same for one seed, a pack's extra card credited only after its advert), the purchase for
// tickets and the equip, each followed by the player-info push.

#include "stand_in/inventory.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "server_fixture.h"
#include "stand_in/lobby_setup.h"

namespace stand_in::testing {
namespace {

// The tests rely on these numbers and on this order, since they index the list reply by position.
// The pack costs 30 tickets, frame_silver starts as the selected frame, and four cards a pack from
// a pool of three means that a deal has to repeat one.
InventoryData SmallData() {
  InventoryData data;
  data.items = {{1, ItemCategory::kPacks, "Packs/basic", 1, false, 30},
                {11, ItemCategory::kChests, "Chests/wooden", 1, false, 0},
                {51, ItemCategory::kAvatars, "frame_silver", 1, true, 0},
                {52, ItemCategory::kAvatars, "frame_gold", 1, false, 0}};
  data.cards = {{5, "a", 1, 3, 0}, {5, "b", 2, 4, 1}, {5, "c", 1, 2, 2}};
  data.pack_cards = 4;
  data.chest_cards = 2;
  return data;
}

class InventoryTest : public ServerFixture {
 protected:
  // The lobby comes before the inventory, which takes a pointer to it. A failed connect here is
  // fatal, so gtest skips the test body.
  void SetUp() override {
    ServerFixture::SetUp();
    lobby_ = std::make_shared<LobbySetup>(LobbySetupData{});
    lobby_->Install(server_);
    inventory_ = std::make_shared<InventoryStandIn>(SmallData(), lobby_);
    inventory_->Install(server_);
    ASSERT_TRUE(master_.Connect(server_.MasterPort()));
    EnterLobby(master_, "ua");
  }
  // An ASSERT needs a void function, so a missing reply is recorded with EXPECT and an empty map
  // is returned.
  Map Ask(std::uint8_t op, Map params = {}) {
    master_.Request(op, std::move(params));
    auto reply = master_.NextOf(op);
    EXPECT_TRUE(reply) << "no reply to " << int(op);
    return reply ? ParamsOf(*reply) : Map{};
  }
  // The count of an item in a list reply.
  static int CountIn(const Map& list, int id) {
    for (const Value& record : *list.Find(1)->AsArray()) {
      const Map& item = *record.AsMap();
      if (item.Find(0)->AsInt() == id) return static_cast<int>(*item.Find(6)->AsInt());
    }
    // An id that is not listed gives -1, which keeps it apart from an item used up but still
    // listed with a count of 0.
    return -1;
  }
  // The key is a parameter because a pack's reply has its cards under 2 and a chest's under 3.
  // Each entry wraps the card in a map under key 0, with the name under key 1 of that.
  std::vector<std::string> CardNames(const Map& reply, int key) {
    std::vector<std::string> names;
    for (const Value& card : *reply.Find(key)->AsArray()) {
      names.push_back(*card.AsMap()->Find(0)->AsMap()->Find(1)->AsString());
    }
    return names;
  }

  // Shared with the inventory, so a balance changed through this pointer is the one a purchase
  // checks.
  std::shared_ptr<LobbySetup> lobby_;
  std::shared_ptr<InventoryStandIn> inventory_;
  RawClient master_;
};

TEST_F(InventoryTest, TheListHoldsEveryItemRecordWithItsNineKeys) {
  const Map list = Ask(52);
  const Array& records = *list.Find(1)->AsArray();
  ASSERT_EQ(records.size(), 4u);
  const Map& pack = *records[0].AsMap();
  for (int key = 0; key <= 8; ++key) EXPECT_TRUE(pack.Contains(key)) << key;
  EXPECT_EQ(*pack.Find(3)->AsString(), "Packs/basic");
  EXPECT_EQ(pack.Find(2)->AsInt(), 0);  // consumable
  EXPECT_EQ(records[2].AsMap()->Find(2)->AsInt(), 1);
  EXPECT_EQ(pack.Find(8)->AsInt(), 30);
}

TEST_F(InventoryTest, APackOpensOnceDealsItsCardsAndCreditsTheExtraCardOnlyAfterItsAdvert) {
  const Map opened = Ask(53, Map{{0, Value::I32(1)}});
  EXPECT_EQ(*opened.Find(0), Value(true));
  EXPECT_EQ(opened.Find(1)->AsInt(), 1);
  const auto cards = CardNames(opened, 2);
  EXPECT_EQ(cards.size(), 4u);
  ASSERT_TRUE(opened.Contains(3));
  const std::string extra = *opened.Find(3)->AsMap()->Find(0)->AsMap()->Find(1)->AsString();
  EXPECT_TRUE(master_.NextOf(130));  // the player-info push follows the change
  EXPECT_EQ(CountIn(Ask(52), 1), 0);

  // The extra card may also be among the four dealt, so its pieces are compared with the count
  // just before the grant, not with zero.
  const int before = inventory_->Pieces("ua", extra);
  EXPECT_TRUE(inventory_->GrantExtraCard("ua"));
  EXPECT_GT(inventory_->Pieces("ua", extra), before);
  EXPECT_FALSE(inventory_->GrantExtraCard("ua"));  // once

  // None left: refused, nothing changes.
  EXPECT_EQ(Ask(53, Map{{0, Value::I32(1)}}), (Map{{0, false}}));
  EXPECT_EQ(CountIn(Ask(52), 1), 0);

  // The same seed deals the same cards to another player's first pack.
  RawClient other(server_.MasterPort());
  EnterLobby(other, "ub");
  other.Request(53, Map{{0, Value::I32(1)}});
  auto again = other.NextOf(53);
  ASSERT_TRUE(again);
  // The first player's opening does not shift this deal, so a test can rely on the cards whatever
  // other players opened before.
  EXPECT_EQ(CardNames(ParamsOf(*again), 2), cards);
}

TEST_F(InventoryTest, AChestOpensWithItsLookAndCards) {
  const Map opened = Ask(60, Map{{0, Value::I32(11)}});
  EXPECT_EQ(*opened.Find(0), Value(true));
  EXPECT_EQ(*opened.Find(1)->AsString(), "Chests/wooden");
  EXPECT_EQ(CardNames(opened, 3).size(), 2u);
  EXPECT_EQ(CountIn(Ask(52), 11), 0);
  // A pack's id is not a chest.
  EXPECT_EQ(Ask(60, Map{{0, Value::I32(1)}}), (Map{{0, false}}));
}

TEST_F(InventoryTest, APurchaseTakesTicketsOnlyWhenEnoughAndAFreshListFollowsEither) {
  // Sent without Ask, because the answer awaited is a fresh list (52) and not a reply under 59.
  master_.Request(59, Map{{0, Value::I32(1)}});
  auto list = master_.NextOf(52);
  ASSERT_TRUE(list);
  EXPECT_EQ(CountIn(ParamsOf(*list), 1), 1);  // 10 tickets: refused
  EXPECT_EQ(lobby_->Player("ua")->tickets, 10);

  // The 1 picks the tickets: 10 + 25 = 35, less the price of 30, leaves the 5 expected in the
  // push.
  lobby_->AddToBalance("ua", 1, 25);
  master_.Request(59, Map{{0, Value::I32(1)}});
  auto info = master_.NextOf(130);
  ASSERT_TRUE(info);
  EXPECT_EQ(ParamsOf(*info).Find(2)->AsInt(), 5);
  list = master_.NextOf(52);
  ASSERT_TRUE(list);
  EXPECT_EQ(CountIn(ParamsOf(*list), 1), 2);
}

TEST_F(InventoryTest, EquippingAFrameMovesTheSelectionAndThePlayersLook) {
  const Map reply = Ask(50, Map{{0, Value::I32(52)}});
  // Key 0 has the opposite sense to the opening replies: false here means the frame was equipped,
  // and the refused pack below gives true.
  EXPECT_EQ(*reply.Find(0), Value(false));
  auto info = master_.NextOf(130);
  ASSERT_TRUE(info);
  EXPECT_EQ(*ParamsOf(*info).Find(11)->AsMap()->Find(2)->AsString(), "frame_gold");
  const Map list = Ask(52);
  const Array& records = *list.Find(1)->AsArray();
  // Both frames are checked, as equipping one has to clear the flag of the other.
  EXPECT_EQ(*records[2].AsMap()->Find(4), Value(false));
  EXPECT_EQ(*records[3].AsMap()->Find(4), Value(true));
  // A pack is not equipped.
  EXPECT_EQ(*Ask(50, Map{{0, Value::I32(1)}}).Find(0), Value(true));
}

TEST(InventoryData, TheShippedFileHoldsEveryCategory) {
  InventoryData data;
  std::string error;
  ASSERT_TRUE(LoadInventoryData(std::string(STAND_IN_DATA_DIR) + "/inventory.json", &data, &error))
      << error;
  // The set drops repeats, so its size is the number of different categories and not of items.
  std::set<ItemCategory> categories;
  for (const auto& item : data.items) categories.insert(item.category);
  EXPECT_EQ(categories.size(), 6u);
  EXPECT_FALSE(data.cards.empty());
}

}  // namespace
}  // namespace stand_in::testing
