// Equip, open, buy and the open replies: what each sends, which marks it sets and clears, and
// where the screen goes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collections/inventory/inventory_signals.h"
#include "inventory_fixture.h"

namespace collections {
namespace {

using testing::InventoryFixture;
using Codes = std::vector<std::uint8_t>;

// Each row runs in a fresh fixture, so marks and scenes from one category cannot carry over to the
// next.
TEST(InventoryOpen, EachCategoryItsRequestAndEachReplyItsCountAndScene) {
  struct Case {
    const char* what;
    int category;
    Codes sent;
    std::uint8_t reply;  // 0: none
    int count_after;
    std::string_view scene;
  };
  // A pack's count drops from 1 to 0 with its reply. A chest still shows 1 after reply 60, because
  // only the next list changes it.
  const Case cases[] = {
      {"a pack loses one", 0, {53}, 53, 0, core::SceneNames::PackOpening},
      {"a chest keeps its count until the next list",
       1,
       {60},
       60,
       1,
       core::SceneNames::ChestOpening},
      {"a bone skin sends nothing", 2, {}, 0, 1, {}},
  };
  for (const Case& c : cases) {
    InventoryFixture f;
    f.DeliverList({{.id = 7, .category = c.category, .count = 1}});
    // Leaves only what the open signal sends for the comparison below.
    f.messaging->sent.clear();
    f.Fire(OpenInventoryItemSignal{7});
    EXPECT_EQ(f.Sent(), c.sent) << c.what;
    if (!c.sent.empty()) {
      EXPECT_EQ(f.SentId(), 7) << c.what;
    }
    // The mark is set even for category 2, which sends no request and so gets no reply to clear
    // it.
    EXPECT_TRUE(f.Item(7)->is_requesting.Get()) << c.what;
    EXPECT_EQ(f.inventory->OpeningPack(), f.Item(7)) << c.what;
    if (c.reply == 0) continue;

    f.DeliverOpen(c.reply, true);
    EXPECT_FALSE(f.Item(7)->is_requesting.Get()) << c.what;
    EXPECT_EQ(f.Item(7)->count.Get(), c.count_after) << c.what;
    // A successful open makes the held list out of date, so it no longer counts as actual.
    EXPECT_FALSE(f.inventory->IsActualData()) << c.what;
    EXPECT_EQ(f.top_bars, (std::vector<core::BarType>{core::BarType::Hidden})) << c.what;
    // After the reply a pack is no longer held as the one being opened, while a chest still is.
    EXPECT_EQ(f.inventory->OpeningPack() == nullptr, c.category == 0) << c.what;
    // The next scene is not there as soon as the reply is handled; it needs some frames to load.
    f.Frames(30);
    EXPECT_TRUE(f.scenes->IsLoaded(c.scene)) << c.what;
  }
}

// A refusal of the open request clears the purchase mark as well as the open mark. Nothing was
// used up, so the list stays actual, no top bar signal is sent and no scene is loaded.
TEST(InventoryOpen, ARefusedOpenKeepsTheCountAndClearsEveryMark) {
  InventoryFixture f;
  f.DeliverList({{.id = 7, .category = 0, .count = 1, .cost = 30}});
  // 100 tickets cover the price of 30, so the purchase is really requested and sets its mark.
  f.player->SetTicketsBalance(100);
  f.Fire(BuyPackSignal{7});
  f.Fire(OpenInventoryItemSignal{7});
  ASSERT_TRUE(f.Item(7)->is_purchasing.Get());
  f.DeliverOpen(53, false);
  EXPECT_FALSE(f.Item(7)->is_requesting.Get());
  EXPECT_FALSE(f.Item(7)->is_purchasing.Get());
  EXPECT_EQ(f.Item(7)->count.Get(), 1);
  EXPECT_TRUE(f.inventory->IsActualData());
  EXPECT_TRUE(f.top_bars.empty());
  f.Frames(30);
  EXPECT_FALSE(f.scenes->IsLoaded(core::SceneNames::PackOpening));
}

// The next list rebuilds every item, so a mark whose reply never came is gone.
TEST(InventoryOpen, TheNextListClearsOpenAndPurchaseMarks) {
  InventoryFixture f;
  // Item 7 is of the category that sends no request, and item 8 costs exactly the 5 tickets the
  // player will have, so both end up marked with no reply delivered.
  f.DeliverList({{.id = 7, .category = 2}, {.id = 8, .category = 0, .count = 0, .cost = 5}});
  f.player->SetTicketsBalance(5);
  f.Fire(OpenInventoryItemSignal{7});
  f.Fire(BuyPackSignal{8});
  f.DeliverList({{.id = 7, .category = 2}, {.id = 8, .category = 0, .count = 1, .cost = 5}});
  EXPECT_FALSE(f.Item(7)->is_requesting.Get());
  EXPECT_FALSE(f.Item(8)->is_purchasing.Get());
  EXPECT_EQ(f.Item(8)->count.Get(), 1);
}

TEST(InventoryOpen, AReplyOutsideTheInventoryIsNotActedUpon) {
  InventoryFixture f;
  f.DeliverList({{.id = 7, .category = 0, .count = 1}});
  f.Fire(OpenInventoryItemSignal{7});
  // The request is already out when the context ends. The successful reply is then ignored, so the
  // count stays 1 and the open mark stays set.
  f.contexts->DeactivateContext(core::ExecutionContext::Inventory);
  f.DeliverOpen(53, true);
  EXPECT_EQ(f.Item(7)->count.Get(), 1);
  EXPECT_TRUE(f.Item(7)->is_requesting.Get());
}

// The price is 100, and the limit is inclusive: 99 tickets bring the offer and send nothing, while
// exactly 100 send request 59.
TEST(InventoryBuy, TheTicketsDecideBetweenTheRequestAndTheInstantBuyOffer) {
  struct Case {
    int tickets;
    Codes sent;
    bool offer;
  };
  for (const Case& c : {Case{99, {}, true}, Case{100, {59}, false}}) {
    InventoryFixture f;
    f.DeliverList({{.id = 4, .category = 0, .count = 0, .cost = 100}});
    f.messaging->sent.clear();
    f.player->SetTicketsBalance(c.tickets);
    f.Fire(BuyPackSignal{4});
    // The pack's id is kept in both cases, so it is known even when only the offer is shown.
    EXPECT_EQ(f.inventory->BuyPackId(), 4);
    EXPECT_EQ(f.Sent(), c.sent) << c.tickets;
    EXPECT_EQ(f.Item(4)->is_purchasing.Get(), !c.offer) << c.tickets;
    // An ASSERT, because the lines below read messages[0] and must not run on an empty list.
    ASSERT_EQ(f.messages.size(), c.offer ? 1u : 0u) << c.tickets;
    if (c.offer) {
      EXPECT_EQ(f.messages[0].system_message_type,
                core::SystemMessageConfigurationSignal::Type::InstantBuyTickets);
      EXPECT_NE(f.messages[0].message_text.find("tickets"), std::string::npos);
    } else {
      EXPECT_EQ(f.SentId(), 4);
    }
  }
}

TEST(InventoryEquip, SelectsTheItemThenClearsTheCategorysPreviousOneThenSends) {
  InventoryFixture f;
  // Items 1 and 2 share category 3; item 3 is selected in another one and must stay so.
  f.DeliverList({{.id = 1, .category = 3, .selected = true},
                 {.id = 2, .category = 3},
                 {.id = 3, .category = 2, .selected = true}});
  f.messaging->sent.clear();
  std::vector<std::string> order;
  engine::CompositeDisposable watch;
  watch.Add(f.Item(1)->is_selected.Changes().Subscribe(
      [&](bool v) { order.push_back(std::string("1:") + (v ? "on" : "off")); }));
  watch.Add(f.Item(2)->is_selected.Changes().Subscribe(
      [&](bool v) { order.push_back(std::string("2:") + (v ? "on" : "off")); }));
  f.Fire(EnableInventoryItemSignal{2});
  // The new item goes on before the old one goes off, so the category is never without a selection
  // in between.
  EXPECT_EQ(order, (std::vector<std::string>{"2:on", "1:off"}));
  EXPECT_TRUE(f.Item(3)->is_selected.Get());  // another category is left alone
  // Two items change but a single request is sent, and it names only the newly equipped one.
  EXPECT_EQ(f.Sent(), (Codes{50}));
  EXPECT_EQ(f.SentId(), 2);
}

// With no earlier selection there is nothing to clear, and the missing item must not stop the
// equip or its request.
TEST(InventoryEquip, WithNothingOfTheCategorySelectedTheItemIsStillEquipped) {
  InventoryFixture f;
  f.DeliverList({{.id = 5, .category = 4}});
  f.messaging->sent.clear();
  f.Fire(EnableInventoryItemSignal{5});
  EXPECT_TRUE(f.Item(5)->is_selected.Get());
  EXPECT_EQ(f.Sent(), (Codes{50}));
}

TEST(InventoryCommands, AnUnknownIdChangesNothingAndSendsNothing) {
  InventoryFixture f;
  f.DeliverList({{.id = 5, .category = 0, .cost = 1}});
  // More than the price of 1, so a lack of tickets cannot be what holds the purchase back.
  f.player->SetTicketsBalance(10);
  f.messaging->sent.clear();
  f.Fire(EnableInventoryItemSignal{6});
  f.Fire(OpenInventoryItemSignal{6});
  f.Fire(BuyPackSignal{6});
  EXPECT_TRUE(f.Sent().empty());
  EXPECT_EQ(f.inventory->OpeningPack(), nullptr);
  // An unknown pack does not bring up the instant-buy offer either.
  EXPECT_TRUE(f.messages.empty());
}

}  // namespace
}  // namespace collections
