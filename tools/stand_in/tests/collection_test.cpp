// The stand-in's collection: each player's item data listed by 66, the toggle of 50 (one in
// use per category, eight emojis, locked items refused, other ids the inventory's), the look
// and the chat stickers that follow, and the advert grant's step of progress.

#include "stand_in/collection.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "server_fixture.h"
#include "stand_in/lobby_setup.h"

namespace stand_in::testing {
namespace {

// Sets up a catalogue of fourteen items in which each rule of the collection has an item to show
// it, then toggles them over a real connection. The fixture builds the lobby, the inventory and
// the collection in that order, since each takes the ones before it. Refused performs a toggle and
// InfoOf reads the resulting state back from the server, so the order of calls inside a test
// matters. The last test leaves the server out and compares the data files themselves.
std::vector<CollectionCatalogueItem> SmallCatalogue() {
  // The last value puts an item in use from the start. The two numbers before it can lock an item:
  // 112 opens after two steps of progress, while 103 and 104 stay locked in these tests.
  std::vector<CollectionCatalogueItem> items = {{101, "Tiles/classic", 12, 0, 0, true},
                                                {102, "Tiles/marble", 12, 0, 0, false},
                                                {103, "Tiles/gold", 12, 0, 5, false},
                                                {104, "Tiles/night", 12, 2, 0, false},
                                                {112, "Backgrounds/blue", 13, 1, 2, false}};
  // Nine emojis with the first eight in use, so the limit is already reached when a test begins.
  for (int id = 501; id <= 509; ++id)
    items.push_back({id, "e" + std::to_string(id), 15, 0, 0, id <= 508});
  return items;
}

class CollectionTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    lobby_ = std::make_shared<LobbySetup>(LobbySetupData{});
    lobby_->Install(server_);
    inventory_ = std::make_shared<InventoryStandIn>(InventoryData{}, lobby_);
    inventory_->Install(server_);
    collection_ = std::make_shared<CollectionStandIn>(SmallCatalogue(), lobby_, inventory_);
    collection_->Install(server_);
    ASSERT_TRUE(master_.Connect(server_.MasterPort()));
    EnterLobby(master_, "ua");
  }
  Map Ask(std::uint8_t op, Map params = {}) {
    master_.Request(op, std::move(params));
    auto reply = master_.NextOf(op);
    EXPECT_TRUE(reply) << "no reply to " << int(op);
    return reply ? ParamsOf(*reply) : Map{};
  }
  // This is the toggle itself, not a question about it: a false result means the state has
  // changed. Operation 50 answers true in key 0 when it refuses.
  bool Refused(int id) { return *Ask(50, Map{{0, Value::I32(id)}}).Find(0) == Value(true); }
  // {progress, selected, new} of an item in the info reply.
  std::tuple<int, bool, bool> InfoOf(int id) {
    const Map info = Ask(66);
    for (const Value& entry : *info.Find(0)->AsArray()) {
      const Map& item = *entry.AsMap();
      if (*item.Find(0)->AsInt() != id) continue;
      return {static_cast<int>(*item.Find(1)->AsInt()), *item.Find(2) == Value(true),
              *item.Find(3) == Value(true)};
    }
    // Reached when no entry has the id. The failure is recorded here and the caller goes on with
    // {0, false, false}.
    ADD_FAILURE() << "no entry for " << id;
    return {};
  }

  std::shared_ptr<LobbySetup> lobby_;
  std::shared_ptr<InventoryStandIn> inventory_;
  std::shared_ptr<CollectionStandIn> collection_;
  RawClient master_;
};

TEST_F(CollectionTest, ASkinInUseMovesTheLookAndLockedItemsAreRefused) {
  EXPECT_EQ(InfoOf(101), std::make_tuple(0, true, false));
  EXPECT_FALSE(Refused(102));
  // The new look is read from message 130, where key 11 is a map with the tile skin's path at key
  // 0.
  auto info = master_.NextOf(130);
  ASSERT_TRUE(info);
  EXPECT_EQ(*ParamsOf(*info).Find(11)->AsMap()->Find(0)->AsString(), "Tiles/marble");
  // 101 and 102 are both of category 12, so taking 102 into use put 101 out without a toggle of
  // its own.
  EXPECT_FALSE(std::get<1>(InfoOf(101)));
  EXPECT_TRUE(std::get<1>(InfoOf(102)));
  EXPECT_TRUE(Refused(103));  // collecting
  EXPECT_TRUE(Refused(104));  // seasonal
  EXPECT_TRUE(Refused(1));    // neither the collection's nor the inventory's
}

TEST_F(CollectionTest, EmojisToggleUpToEightAndTheChatSetupListsThem) {
  EXPECT_TRUE(Refused(509));   // a ninth
  // Toggling an emoji in use takes it out, which frees the one place that 509 then fills.
  EXPECT_FALSE(Refused(503));  // out
  EXPECT_FALSE(Refused(509));  // in
  std::vector<int> ids;
  // The sticker passed in matches by its name e501, not by its id 9: the result carries the
  // catalogue's id 501 and keeps the 3 uses.
  for (const ChatItem& sticker : collection_->Stickers("ua", {{1, "e501", "vip", 3, 9}})) {
    ids.push_back(sticker.id);
    if (sticker.id == 501) {
      EXPECT_EQ(sticker.uses, 3);
    }
  }
  EXPECT_EQ(ids, (std::vector<int>{501, 502, 504, 505, 506, 507, 508, 509}));
}

TEST_F(CollectionTest, AnAdvertStepsTheItemsProgressUntilItUnlocks) {
  // Refused at 0 of 2 steps and again at 1 of 2; the second advert opens the item and the same
  // toggle is accepted.
  EXPECT_TRUE(Refused(112));
  EXPECT_TRUE(collection_->GrantAdvert("ua", 112));
  EXPECT_EQ(InfoOf(112), std::make_tuple(1, false, true));
  EXPECT_TRUE(Refused(112));
  EXPECT_TRUE(collection_->GrantAdvert("ua", 112));
  EXPECT_FALSE(Refused(112));
  // An id outside the catalogue gets no step and reports false.
  EXPECT_FALSE(collection_->GrantAdvert("ua", 999));
}

TEST(CollectionCatalogue, TheShippedFileReadsWithIdsApartFromTheInventorys) {
  std::ifstream in(std::string(STAND_IN_DATA_DIR) + "/collection_items.json");
  // The catalogue sits inside a larger file, under "0" of json_texts. It is dumped back to text
  // because the reader takes text, not parsed JSON.
  const auto file = nlohmann::json::parse(in);
  std::vector<CollectionCatalogueItem> items;
  std::string error;
  ASSERT_TRUE(ReadCollectionCatalogue(file.at("json_texts").at("0").dump(), &items, &error))
      << error;
  InventoryData inventory;
  ASSERT_TRUE(
      LoadInventoryData(std::string(STAND_IN_DATA_DIR) + "/inventory.json", &inventory, &error));
  // Operation 50 takes collection and inventory ids in the same key, so an id found in both files
  // would be ambiguous.
  for (const auto& item : items) {
    for (const auto& owned : inventory.items) EXPECT_NE(item.id, owned.id);
  }
  // An exact count: adding an item to the file means changing this number too.
  EXPECT_EQ(items.size(), 22u);
}

}  // namespace
}  // namespace stand_in::testing
