// The merge of a reply's cache into a shown list: people no longer reported leave from wherever
// they stood, newcomers are appended in reply order, and a person still reported keeps his
// object and place while only his status follows the server.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "friends/commands/friends_commands.h"

namespace friends {
namespace {

FriendPtr Item(int id, FriendStatusType status = FriendStatusType::Offline) {
  auto item = std::make_shared<FriendItem>();
  item->SetId(id);
  item->SetStatus(status);
  return item;
}

FriendList Items(const std::vector<int>& ids) {
  FriendList items;
  for (int id : ids) items.push_back(Item(id));
  return items;
}

std::vector<int> Ids(const engine::ReactiveCollection<FriendPtr>& items) {
  std::vector<int> ids;
  for (const FriendPtr& item : items) ids.push_back(item->Id());
  return ids;
}

TEST(FriendsMerge, FollowsTheReplyByRemovalsAndAppends) {
  struct Case {
    const char* what;
    std::vector<int> shown;
    std::vector<int> reply;
    std::vector<int> after;
    int removals;  // announced one by one: the rows follow them
  };
  const Case cases[] = {
      {"drop one, add two", {1, 2, 3}, {1, 3, 7, 5}, {1, 3, 7, 5}, 1},
      {"an empty reply empties the list", {1, 2}, {}, {}, 2},
      {"the same people in another order keep theirs", {1, 2, 3}, {3, 1, 2}, {1, 2, 3}, 0},
      {"everybody new", {}, {4, 2}, {4, 2}, 0},
  };
  for (const Case& c : cases) {
    engine::ReactiveCollection<FriendPtr> shown(Items(c.shown));
    int removals = 0;
    auto counting = shown.ObserveRemove().Subscribe(
        [&](const engine::CollectionRemoveEvent<FriendPtr>&) { ++removals; });
    MergeInto(shown, Items(c.reply));
    EXPECT_EQ(Ids(shown), c.after) << c.what;
    EXPECT_EQ(removals, c.removals) << c.what;
  }
}

TEST(FriendsMerge, AStatusChangeKeepsTheObjectAndItsPlace) {
  FriendPtr kept = Item(2, FriendStatusType::Online);
  engine::ReactiveCollection<FriendPtr> shown(FriendList{Item(1), kept, Item(3)});
  std::vector<FriendStatusType> seen;
  auto watch = kept->StatusReactive().Changes().Subscribe(
      [&](FriendStatusType status) { seen.push_back(status); });
  MergeInto(shown, FriendList{Item(1), Item(2, FriendStatusType::Busy), Item(3)});
  EXPECT_EQ(shown[1], kept);
  EXPECT_EQ(kept->Status(), FriendStatusType::Busy);
  MergeInto(shown, FriendList{Item(1), Item(2, FriendStatusType::Busy), Item(3)});
  EXPECT_EQ(seen, (std::vector<FriendStatusType>{FriendStatusType::Busy}))
      << "an unchanged status does not notify";
}

TEST(FriendsMerge, TwoOverlappingRepliesListEachPersonOnceWithTheLastStatus) {
  // Both replies land in the same caches: the second appends to the first.
  engine::ReactiveCollection<FriendPtr> shown;
  FriendList cache{Item(1, FriendStatusType::Online), Item(2)};
  MergeInto(shown, cache);
  cache.push_back(Item(1, FriendStatusType::Busy));
  cache.push_back(Item(2));
  MergeInto(shown, cache);
  EXPECT_EQ(Ids(shown), (std::vector<int>{1, 2}));
  EXPECT_EQ(shown[0]->Status(), FriendStatusType::Busy);
}

}  // namespace
}  // namespace friends
