// The list reply: what each record becomes, and the replies the model keeps nothing of.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inventory_fixture.h"

namespace collections {
namespace {

using testing::InventoryFixture;
using testing::Record;

// Each case has its own fixture and a reply of one record, so nothing carries over and Items()[0]
// is that record's item.
TEST(InventoryListReply, EachRecordBecomesAnItemWithItsDerivedValues) {
  struct Case {
    const char* what;
    Record record;
    std::string preview;
    bool purchasable;
  };
  // Packs and chests get "_i" added to the picture: "p" becomes "p_i", and no picture at all
  // becomes "_i". A price of 50 makes the item purchasable in category 0, but not in category 3,
  // although the cost is kept in both.
  const Case cases[] = {
      {"a pack's picture takes the suffix",
       {.id = 1, .category = 0, .preview = "p", .cost = 0},
       "p_i",
       false},
      {"a chest without a picture gets the suffix alone",
       {.id = 2, .category = 1, .preview = std::nullopt},
       "_i",
       false},
      {"a bone skin keeps its picture", {.id = 3, .category = 2, .preview = "skin"}, "skin", false},
      {"a pack with a price is purchasable",
       {.id = 4, .category = 0, .preview = "p", .cost = 50},
       "p_i",
       true},
      {"a background with a price is not",
       {.id = 5, .category = 3, .preview = "bg", .cost = 50},
       "bg",
       false},
  };
  for (const Case& c : cases) {
    InventoryFixture f;
    f.DeliverList({c.record});
    // Asserted, not just expected, because the next line reads the first element.
    ASSERT_EQ(f.inventory->Items().Count(), 1u) << c.what;
    const auto& item = f.inventory->Items()[0];
    EXPECT_EQ(item->preview, c.preview) << c.what;
    EXPECT_EQ(item->is_purchasable, c.purchasable) << c.what;
    EXPECT_EQ(item->cost, c.record.cost) << c.what;
    EXPECT_EQ(static_cast<int>(item->category_type), c.record.category) << c.what;
  }
}

TEST(InventoryListReply, AppliedInFullSetsFlagsBadgeAndCurrentMark) {
  InventoryFixture f;
  // Starts above zero so that the 0 further down proves the list cleared it.
  f.badges->SetInventoryBadge(4);
  // The flags follow the categories present: 1 turns on chests and 3 turns on backgrounds, while
  // packs and tiles have no record and stay off.
  f.DeliverList({{.id = 1, .category = 1}, {.id = 2, .category = 3, .selected = true, .count = 2}});
  EXPECT_TRUE(f.inventory->IsChestsCategoryActive().Get());
  EXPECT_FALSE(f.inventory->IsPacksCategoryActive().Get());
  EXPECT_TRUE(f.inventory->IsBackgroundsCategoryActive().Get());
  EXPECT_FALSE(f.inventory->IsTilesCategoryActive().Get());
  EXPECT_TRUE(f.Item(2)->is_selected.Get());
  EXPECT_EQ(f.Item(2)->count.Get(), 2);
  EXPECT_EQ(f.badges->InventoryBadge(), 0);
  EXPECT_TRUE(f.inventory->InitScrollRect().Get());
  EXPECT_TRUE(f.inventory->IsActualData());

  // An empty list is a valid one: it removes the items, turns the flags off and still counts as
  // current.
  f.DeliverList({});
  EXPECT_EQ(f.inventory->Items().Count(), 0u);
  EXPECT_FALSE(f.inventory->IsChestsCategoryActive().Get());
  EXPECT_FALSE(f.inventory->IsBackgroundsCategoryActive().Get());
  EXPECT_TRUE(f.inventory->IsActualData());
}

// A faulty third record: nothing kept, not current, so the next showing asks again; the pack
// and chest flags keep what the previous list set.
TEST(InventoryListReply, AFaultyRecordKeepsNothingAndTheNextShowingAsksAgain) {
  struct Case {
    const char* what;
    Record bad;
  };
  // Both bad records are the default record with one key left out, so that key is the only reason
  // for refusing them.
  const Case cases[] = {{"key 6 missing", {.id = 3, .drop = 6}},
                        {"key 3 neither text nor nil", {.id = 3, .drop = 3}}};
  for (const Case& c : cases) {
    InventoryFixture f;
    // This list turns on packs and backgrounds, and the next one contains neither. After its
    // failure packs is still on and backgrounds is off, which tells the two kinds of flag apart.
    f.DeliverList({{.id = 9, .category = 0}, {.id = 8, .category = 3}});
    f.badges->SetInventoryBadge(2);
    // Two good records come before the bad one, so a count of zero shows that records already read
    // are given up as well.
    f.DeliverList({{.id = 1, .category = 1}, {.id = 2, .category = 2}, c.bad});
    EXPECT_EQ(f.inventory->Items().Count(), 0u) << c.what;
    EXPECT_FALSE(f.inventory->IsActualData()) << c.what;
    // The badge goes from 2 to 0 even though no item of the list is kept.
    EXPECT_EQ(f.badges->InventoryBadge(), 0) << c.what;
    EXPECT_TRUE(f.inventory->IsPacksCategoryActive().Get()) << c.what;
    EXPECT_FALSE(f.inventory->IsBackgroundsCategoryActive().Get()) << c.what;

    // Emptied so that the single 52 below can only come from the activation.
    f.messaging->sent.clear();
    f.Activate();
    EXPECT_EQ(f.Sent(), (std::vector<std::uint8_t>{52})) << c.what;
  }
}

TEST(InventoryListReply, AnIntegerOfAnotherWidthIsAFaultyRecord) {
  InventoryFixture f;
  auto value = Record{.id = 1}.ToValue();
  // Key 6 is written as an Int by ToValue. The same number 1 as a Byte is enough to have the
  // record refused, so this reading must not start converting between integer widths.
  value.AsTable()->Set(ostrin::Value::Byte(6), ostrin::Value::Byte(1));
  ostrin::OstrinHashtable reply;
  reply.Add(ostrin::Value::Byte(1), ostrin::Value::Array({value}));
  f.Deliver(52, std::move(reply));
  EXPECT_EQ(f.inventory->Items().Count(), 0u);
  EXPECT_FALSE(f.inventory->IsActualData());
}

TEST(InventoryListReply, WithoutAListTheModelStaysAsTheResetLeftIt) {
  InventoryFixture f;
  f.DeliverList({{.id = 1, .category = 2}});
  f.badges->SetInventoryBadge(3);
  // The list just applied made the model current. Lowering the flag by hand lets the last check
  // show that a reply without a list does not raise it.
  f.inventory->SetIsActualData(false);
  // Without key 1 the items and the tile flag are reset, but the badge stays at 3. It takes a
  // list, even a faulty one, to clear the badge.
  f.Deliver(52, {});
  EXPECT_EQ(f.inventory->Items().Count(), 0u);
  EXPECT_FALSE(f.inventory->IsTilesCategoryActive().Get());
  EXPECT_EQ(f.badges->InventoryBadge(), 3);
  EXPECT_FALSE(f.inventory->IsActualData());
}

TEST(InventoryListReply, ShowingTheScreenAsksOnlyWhenTheListIsStale) {
  InventoryFixture f;
  std::vector<core::BarType> expected_bars{core::BarType::BalancesOnly};
  f.Activate();
  EXPECT_EQ(f.Sent(), (std::vector<std::uint8_t>{52}));
  EXPECT_EQ(f.top_bars, expected_bars);

  f.DeliverList({{.id = 1, .category = 0}});
  // The second showing sends nothing, as the list is current, so Sent() still holds the one 52
  // from before. It does clear this mark, so showing the screen does work even without a request.
  f.Item(1)->is_requesting.Set(true);
  f.Activate();
  EXPECT_EQ(f.Sent(), (std::vector<std::uint8_t>{52}));
  EXPECT_FALSE(f.Item(1)->is_requesting.Get());
}

}  // namespace
}  // namespace collections
