// The collection screen's model: the state rule, the display order of a category, the
// catalogue read once per scene load, the info reply applied whole or not at all, and the
// completion of a visit's data.

#include <gtest/gtest.h>

#include "collection_fixture.h"
#include "collections/collection/collection_commands.h"

namespace collections {
namespace {

using core::RewardType;
using ostrin::OstrinHashtable;
using ostrin::Value;
using testing::CollectionFixture;
using testing::InfoSpec;
using testing::ItemSpec;

// Selection is looked at first, then the unlock type decides what the progress means. A selected
// Season item at 0 of 5 is Selected, while an unselected one at 9 of 1 stays Locked. An unfinished
// Common item is Collecting and an unfinished ForAds item is WatchAds; both become Unlocked once
// current reaches required, which 0 of 0 already does.
TEST(CollectionStateRule, FollowsSelectionThenUnlockTypeAndProgress) {
  using U = CollectionItemUnlockType;
  using S = CollectionState;
  struct Case {
    bool selected;
    U unlock;
    core::Progress progress;
    S expected;
  } cases[] = {
      {true, U::Season, {0, 5}, S::Selected},    {false, U::Common, {5, 5}, S::Unlocked},
      {false, U::Common, {4, 5}, S::Collecting}, {false, U::Common, {0, 0}, S::Unlocked},
      {false, U::ForAds, {0, 0}, S::Unlocked},   {false, U::ForAds, {2, 3}, S::WatchAds},
      {false, U::ForAds, {3, 3}, S::Unlocked},   {false, U::Season, {9, 1}, S::Locked},
  };
  for (const auto& c : cases) {
    CollectionItem item;
    item.is_selected = c.selected;
    item.unlock_type = c.unlock;
    item.progress.Set(c.progress);
    // Only one row expects Collecting, so in the other rows a command that wrote nothing would
    // fail.
    item.state.Set(S::Collecting);
    UpdateCollectionItemStateCommand().Execute(item);
    EXPECT_EQ(item.state.Get(), c.expected)
        << "unlock " << static_cast<int>(c.unlock) << " progress " << c.progress.current << "/"
        << c.progress.required;
  }
  CollectionItem unknown;
  // 7 lies outside the unlock types the rule handles. The command then leaves the state as it was,
  // here WatchAds.
  unknown.unlock_type = static_cast<U>(7);
  unknown.state.Set(S::WatchAds);
  UpdateCollectionItemStateCommand().Execute(unknown);
  EXPECT_EQ(unknown.state.Get(), S::WatchAds);
}

// Owned items are sorted by rising rarity, with catalogue order breaking ties: 3 and 6 (rarity 0),
// 4 (1), 1 (2). The rest follow in plain catalogue order, so 2 stays ahead of 5 although its
// rarity is higher.
TEST(CollectionModel, OwnedItemsLeadByRarityThenTheRestInCatalogueOrder) {
  // 1 owned Epic, 2 not owned Epic, 3 owned Common, 4 owned Rare, 5 not owned Common, 6 owned
  // Common; a background between them stays out of the list.
  CollectionFixture f({{1, 12, 2, 0, 0},
                       {2, 12, 2, 0, 5},
                       {3, 12, 0, 0, 0},
                       {30, 13, 0, 0, 0},
                       {4, 12, 1, 0, 0},
                       {5, 12, 0, 0, 5},
                       {6, 12, 0, 0, 0}});
  // Without info entries progress stays 0, so just the items that require 0 are owned.
  f.Visit({});
  EXPECT_TRUE(f.model->CollectionUpdated().Get());
  EXPECT_EQ(f.model->CurrentCategory().Get(), RewardType::Tiles);
  EXPECT_EQ(f.ShownIds(), (std::vector<int>{3, 6, 4, 1, 2, 5}));
  EXPECT_EQ(f.Item(2)->state.Get(), CollectionState::Collecting);
}

TEST(CollectionModel, InfoReplyAppliesProgressSelectionAndNewMarkSkippingUnknownIds) {
  CollectionFixture f({{1, 12, 0, 0, 0}, {2, 12, 1, 0, 10}});
  // The entries are in neither catalogue order nor all known: 99 is passed over and the two after
  // it still apply.
  f.Visit({{99, 4, true, true}, {2, 4, false, true}, {1, 0, true, false}});
  // The 4 comes from the info entry and the 10 from the catalogue.
  EXPECT_EQ(f.Item(2)->progress.Get(), (core::Progress{4, 10}));
  EXPECT_TRUE(f.Item(2)->is_recent.Get());
  EXPECT_EQ(f.Item(2)->state.Get(), CollectionState::Collecting);
  EXPECT_EQ(f.Item(1)->state.Get(), CollectionState::Selected);
  EXPECT_EQ(f.ShownIds(), (std::vector<int>{1, 2}));
}

TEST(CollectionModel, AFaultyInfoEntryChangesNoItemAndKeepsTheVisitLoading) {
  CollectionFixture f({{1, 12, 0, 0, 10}, {2, 12, 0, 0, 10}});
  f.Show();
  OstrinHashtable broken;  // no progress
  broken.Add(Value::Byte(0), Value::Int(2));
  broken.Add(Value::Byte(2), Value::Bool(true));
  broken.Add(Value::Byte(3), Value::Bool(true));
  // The good entry comes first. Code that applied entries while reading them would have changed
  // item 1 before it met the faulty one, so item 1 still at 0 of 10 shows that the whole reply is
  // checked beforehand.
  f.messaging->DeliverResponse(
      66, testing::InfoReply(std::vector<Value>{testing::InfoEntry({1, 7, true, true}),
                                                Value::Table(std::move(broken))}));
  f.Frames(1);
  EXPECT_EQ(f.Item(1)->progress.Get(), (core::Progress{0, 10}));
  EXPECT_FALSE(f.Item(1)->is_recent.Get());
  EXPECT_FALSE(f.model->CollectionUpdated().Get());
  EXPECT_EQ(f.model->CurrentCategory().Get(), RewardType::Unspecified);

  // The visit is still waiting, so a later well-formed reply completes it.
  f.DeliverInfo({{1, 7, false, false}});
  EXPECT_TRUE(f.model->CollectionUpdated().Get());
  EXPECT_EQ(f.Item(1)->progress.Get(), (core::Progress{7, 10}));
}

TEST(CollectionModel, TheCatalogueIsReadOncePerSceneLoad) {
  CollectionFixture f({{1, 12, 0, 0, 0}});
  f.Visit({});
  const auto first = f.Item(1);
  f.Hide();
  // The cached catalogue grows to two items between the visits, but hiding does not unload the
  // scene, so the model keeps the one item it read.
  f.messaging->DeliverResponse(148, testing::ConfigReply({{1, 12, 0, 0, 0}, {2, 12, 0, 0, 0}}));
  f.Visit({});
  EXPECT_EQ(f.model->AllItems().size(), 1u);
  // Compares pointers: the second visit keeps the same item object, so subscriptions to it would
  // stay valid.
  EXPECT_EQ(f.Item(1), first);
}

TEST(CollectionModel, AnUnreadableCatalogueIsTriedAgainOnTheNextVisit) {
  CollectionFixture f({});
  OstrinHashtable bad;
  bad.Add(Value::Byte(0), Value::String("{not json"));
  // Takes the place of the empty catalogue delivered by the constructor, before the first visit
  // reads it.
  f.messaging->DeliverResponse(148, std::move(bad));
  f.Visit({});
  // A failed read leaves the model empty and is not remembered as done, so the next visit reads
  // the cache again.
  EXPECT_TRUE(f.model->AllItems().empty());
  EXPECT_TRUE(f.ShownIds().empty());
  f.Hide();
  f.messaging->DeliverResponse(148, testing::ConfigReply({{1, 12, 0, 0, 0}}));
  f.Visit({});
  EXPECT_EQ(f.ShownIds(), (std::vector<int>{1}));
}

TEST(CollectionModel, ShowingTheCategoryOnScreenRebuildsNothing) {
  CollectionFixture f({{1, 12, 0, 0, 0}, {2, 13, 0, 0, 0}});
  f.Visit({});
  int resets = 0;
  // A switch of category replaces the list with one reset, so the counter shows how often it was
  // rebuilt.
  auto watch = f.model->ActiveCategoryItems().ObserveReset().Subscribe([&](auto) { ++resets; });
  f.Item(1)->is_selected = true;  // a recomputed state would show it
  // Tiles is already on screen, as it is the category a first visit opens with.
  f.Focus(RewardType::Tiles);
  EXPECT_EQ(resets, 0);
  EXPECT_EQ(f.Item(1)->state.Get(), CollectionState::Unlocked);
  f.Focus(RewardType::Background);
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(f.ShownIds(), (std::vector<int>{2}));
}

TEST(CollectionModel, AnInfoReplyWaitsForAPendingEmojiChangeToBeReadBack) {
  CollectionFixture f({{1, 12, 0, 0, 0}});
  f.Show();
  // Stands for an emoji change that has not been read back. The info reply still updates the items
  // at once, but the list and the finished flag wait for chat reply 58.
  f.model->SetUpdateEmojisSetup(true);
  f.DeliverInfo({{1, 0, false, true}});
  EXPECT_TRUE(f.Item(1)->is_recent.Get());
  EXPECT_FALSE(f.model->CollectionUpdated().Get());
  EXPECT_TRUE(f.ShownIds().empty());

  f.DeliverChat({});
  EXPECT_TRUE(f.model->CollectionUpdated().Get());
  EXPECT_EQ(f.ShownIds(), (std::vector<int>{1}));
}

TEST(CollectionModel, ANewVisitShowsTheCategoryOfThePreviousOne) {
  CollectionFixture f({{1, 12, 0, 0, 0}, {2, 15, 0, 0, 0, "laugh"}});
  f.Visit({});
  f.Focus(RewardType::Emoji);
  f.Hide();
  EXPECT_TRUE(f.ShownIds().empty());
  f.Show();
  // The current category is cleared while a visit loads. The choice of Emoji is remembered apart
  // from it and returns with the info reply.
  EXPECT_EQ(f.model->CurrentCategory().Get(), RewardType::Unspecified);
  EXPECT_FALSE(f.model->CollectionUpdated().Get());
  f.DeliverInfo({});
  EXPECT_EQ(f.model->CurrentCategory().Get(), RewardType::Emoji);
  EXPECT_EQ(f.ShownIds(), (std::vector<int>{2}));
}

}  // namespace
}  // namespace collections
