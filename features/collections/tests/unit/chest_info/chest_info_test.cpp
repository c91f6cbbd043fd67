// Chest info from the settings reply: the records with their three lists, member names in any
// case, the first record of a repeated preview, faulty replies keeping the list; the inventory's
// pop-over opened, closed and moved by the chests' info buttons.

#include "collections/chest_info/chest_info.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "collections/inventory/chest_popover_command.h"
#include "collections/protocol/chest_info/chest_info_reply.h"
#include "ostrin/value.h"

namespace collections {
namespace {

using ostrin::OstrinHashtable;
using ostrin::Value;

// The chest records travel as JSON text under key 2. Key 0 carries another string, so a reader
// that took the wrong key would fail to parse it.
OstrinHashtable SettingsReply(const std::string& text) {
  OstrinHashtable reply;
  reply.Add(Value::Byte(0), Value(std::string("http://assets/")));
  reply.Add(Value::Byte(2), Value(text));
  return reply;
}

// The records mix "REWARDS", "rewardtype" and "RewardType", and all of them reach the same
// members.
TEST(ChestInfo, ReadsEveryRecordWithMemberNamesInAnyCase) {
  const auto reply = SettingsReply(R"([
    {"Preview": "wooden_i", "REWARDS": [{"rewardtype": 0, "name": "coins", "value": 500}],
     "guaranteed_items": [{"RewardType": 5, "Name": "basic", "Value": 1}],
     "probability_items": [{"Name": "chance/rare", "probability": 15}]},
    {"preview": "golden_i", "rewards": []},
    {"preview": "wooden_i", "rewards": [{"RewardType": 1, "Name": "tickets", "Value": 9}]}
  ])");
  const auto records = ReadChestInfo(&reply);
  ASSERT_TRUE(records);
  // Reading keeps both "wooden_i" records in the order sent; it is the lookup in the list that
  // settles on the first.
  ASSERT_EQ(records->size(), 3u);
  const auto& wooden = (*records)[0];
  EXPECT_EQ(wooden.preview, "wooden_i");
  EXPECT_EQ(wooden.rewards, (std::vector{core::Reward(core::RewardType::Coins, "coins", 500)}));
  EXPECT_EQ(wooden.guaranteed_items,
            (std::vector{core::Reward(core::RewardType::Packs, "basic", 1)}));
  EXPECT_EQ(wooden.probability_items, (std::vector{ChestProbabilityItem{"chance/rare", 15}}));
  // The second record names no such list, and a missing list reads as an empty one, not as a
  // fault.
  EXPECT_TRUE((*records)[1].probability_items.empty());

  ChestInfoList list;
  list.Replace(*records);
  ASSERT_NE(list.Find("wooden_i"), nullptr);
  EXPECT_EQ(list.Find("wooden_i")->rewards[0].Value(), 500);  // the first of the two
  // An unknown preview gives a null pointer, so callers have to check before they use the record.
  EXPECT_EQ(list.Find("silver_i"), nullptr);
}

// In turn: text that is not JSON, an object in place of the array, a preview that is a number, an
// element that is no object, and a reward value that is text. One bad member refuses the whole
// reply, and no part of it is returned.
TEST(ChestInfo, AFaultyReplyReadsAsNothing) {
  for (const std::string text : {"not json", R"({"preview": "a"})", R"([{"preview": 3}])", R"([7])",
                                 R"([{"preview": "a", "rewards": [{"Value": "many"}]}])"}) {
    SCOPED_TRACE(text);
    const auto reply = SettingsReply(text);
    EXPECT_FALSE(ReadChestInfo(&reply));
  }
  // A reply without key 2 is refused in the same way.
  OstrinHashtable no_key;
  EXPECT_FALSE(ReadChestInfo(&no_key));
  const auto empty = SettingsReply("[]");
  // An empty array is a valid answer: the result is present and holds no records, which differs
  // from the refusals above.
  ASSERT_TRUE(ReadChestInfo(&empty));
  EXPECT_TRUE(ReadChestInfo(&empty)->empty());
}

// The log notes the calls that change visibility, in order; setting rewards or the position leaves
// no entry.
class FakePopover final : public views::IRewardsInfoPopupView {
 public:
  void SetRewards(const std::vector<views::RewardLineViewData>& r) override { rewards = r; }
  // Hides just as Hide does but logs its own word, so a test can tell a closing from a clearing.
  void ResetView() override {
    shown = false;
    log.push_back("reset");
  }
  void SetAtPosition(float px, float py) override {
    x = px;
    y = py;
  }
  void Show() override {
    shown = true;
    log.push_back("show");
  }
  void Hide() override {
    shown = false;
    log.push_back("hide");
  }
  bool IsShown() const override { return shown; }
  bool IsSamePoint(float px, float py) const override {
    const float dx = px - x;
    const float dy = py - y;
    // Compares the squared distance, so points within 0.00001 of each other count as the same one
    // and no square root is needed.
    return dx * dx + dy * dy < 1e-10f;
  }

  bool shown = false;
  float x = 0;
  float y = 0;
  std::vector<views::RewardLineViewData> rewards;
  std::vector<std::string> log;
};

// Each Run passes an item's id and the point of its button; what happens depends on whether the
// pop-over is already shown at that point.
TEST(ChestInfoPopover, TheSameButtonTogglesItAnotherMovesItAChestWithoutInfoShowsNothing) {
  auto inventory = std::make_shared<Inventory>();
  // Three chests are in the inventory, but "silver_i" gets no record in the list below, so item 13
  // is found and has nothing to show.
  for (auto [id, preview] : {std::pair{11, "wooden_i"}, {12, "golden_i"}, {13, "silver_i"}}) {
    auto item = std::make_shared<InventoryItem>();
    item->id = id;
    item->category_type = InventoryCategoryType::Chests;
    item->preview = preview;
    inventory->Items().Add(item);
  }
  auto chests = std::make_shared<ChestInfoList>();
  chests->Replace({{"wooden_i", {core::Reward(core::RewardType::Coins, "coins", 500)}, {}, {}},
                   {"golden_i",
                    {core::Reward(core::RewardType::Tickets, "tickets", 5),
                     core::Reward(core::RewardType::Packs, "basic", 1)},
                    {},
                    {}}});
  auto view = std::make_shared<FakePopover>();
  ShowChestInfoPopoverCommand command(inventory, chests, view);

  command.Run(11, 100, 200);
  EXPECT_TRUE(view->shown);
  EXPECT_EQ(view->rewards, (std::vector<views::RewardLineViewData>{{0, "coins", "x500"}}));
  command.Run(11, 100, 200);  // the same button closes it
  EXPECT_FALSE(view->shown);
  // The second run adds a lone "hide": closing does not go through a reset first.
  EXPECT_EQ(view->log, (std::vector<std::string>{"reset", "show", "hide"}));

  command.Run(11, 100, 200);
  // This point lies 200 away from the last one, so the run counts as a move and not as a second
  // press of the same button.
  command.Run(12, 300, 200);  // another chest's button moves it there
  EXPECT_TRUE(view->shown);
  EXPECT_EQ(view->x, 300);
  EXPECT_EQ(view->rewards.size(), 2u);
  EXPECT_EQ(view->rewards[1].amount, "x1");

  command.Run(13, 500, 200);  // no chest info: hidden at once, nothing shown
  EXPECT_FALSE(view->shown);
  // It ends with "reset" and not "hide", so the old pop-over was cleared before the missing record
  // stopped the run.
  EXPECT_EQ(view->log.back(), "reset");
  // Emptied so that any call made for the unknown item would stand out.
  view->log.clear();
  command.Run(99, 0, 0);  // no such item
  EXPECT_TRUE(view->log.empty());
}

}  // namespace
}  // namespace collections
