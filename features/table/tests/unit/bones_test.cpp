// Bone values, the value types and the two shared bone models.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table/model/boneyard.h"
#include "table/model/desk.h"
#include "table/model/game_extensions.h"

namespace game {
namespace {

// The pairs run 0-0, 0-1 up to 0-6, then 1-1, with the smaller half first, and the position in
// that list is the id.
TEST(BoneValuesTest, EveryIdNamesItsPairInLexicographicOrder) {
  std::vector<BoneValues> expected;
  for (int a = 0; a <= 6; ++a) {
    for (int b = a; b <= 6; ++b) expected.push_back({a, b});
  }
  ASSERT_EQ(expected.size(), 28u);
  // Row a holds 7 - a pairs and opens with its double, so the doubles sit at 0, then 0+7, 7+6,
  // 13+5, 18+4, 22+3 and 25+2.
  const std::vector<int> doubles = {0, 7, 13, 18, 22, 25, 27};
  for (int id = 0; id < kBoneCount; ++id) {
    SCOPED_TRACE(id);
    const BoneOnHand bone(id);
    EXPECT_EQ(GetValues(bone), expected[static_cast<std::size_t>(id)]);
    EXPECT_EQ(SumValues(bone), GetValue1(bone) + GetValue2(bone));
    EXPECT_EQ(IsDouble(bone), std::find(doubles.begin(), doubles.end(), id) != doubles.end());
    EXPECT_TRUE(HasValue(bone, GetValue1(bone)));
    EXPECT_TRUE(HasValue(bone, GetValue2(bone)));
  }
  EXPECT_EQ(BoneOnHand(6).ToString(), "[0:6]");
  EXPECT_EQ(BoneOnHand(27).ToString(), "[6:6]");
}

TEST(BoneValuesTest, IdsOutsideTheSetFailNamingId) {
  // The ids just below and just above the set, and one far outside. GetValues throws for them,
  // while TryGetValues comes back empty.
  for (int id : {-1, 28, 1000}) {
    SCOPED_TRACE(id);
    try {
      GetValues(BoneOnHand(id));
      FAIL() << "no failure";
    } catch (const BoneIdOutOfRange& e) {
      EXPECT_STREQ(e.ParamName(), "ID");
      EXPECT_EQ(e.Id(), id);
    }
    EXPECT_FALSE(TryGetValues(id));
  }
  EXPECT_THROW(BoneOnHand::Dummy().ToString(), BoneIdOutOfRange);
}

TEST(BoneValuesTest, CommonValuePrefersTheFirstHalf) {
  struct Case {
    int bone, other, common;
  };
  const Case cases[] = {{16, 25, 5},  // 2-5 and 5-5
                        {20, 20, 3},  // 3-5 and 3-5: both shared, the first half wins
                        {19, 14, 3},  // 3-4 and 2-3
                        {14, 19, 3},  // 2-3 and 3-4: the second half of the first bone
                        {1, 7, 1}};   // 0-1 and 1-1
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bone);
    // The second bone is a desk bone built with parent -1 and its id last, so swapping those
    // arguments would look up the wrong bone.
    EXPECT_EQ(GetCommonValue(BoneOnHand(c.bone), BoneOnDesk(-1, c.other)), c.common);
  }
  // 6-6 and 5-5 share no half.
  EXPECT_THROW(GetCommonValue(BoneOnHand(27), BoneOnHand(25)), NoCommonValue);
  try {
    GetCommonValue(BoneOnHand(27), BoneOnHand(25));
  } catch (const NoCommonValue& e) {
    EXPECT_STREQ(e.what(), "No common value");
  }
  // An id outside the set gives an empty result here instead of an exception.
  EXPECT_FALSE(TryGetCommonValueOfIds(27, -1));
}

TEST(BoneTypesTest, EqualityAndNoneValues) {
  EXPECT_NE(Move(3, 7), Move(7, 3));
  EXPECT_EQ(Move::Empty(), Move(-1, -1));
  EXPECT_EQ(BoneOnDesk(-1, 5), BoneOnDesk(-1, 5));
  EXPECT_NE(BoneOnDesk(5, -1), BoneOnDesk(-1, 5));
  EXPECT_EQ(BoneOnHand::Dummy().ID(), -1);
  EXPECT_EQ(BoneOnDesk::Dummy(), BoneOnDesk(-1, -1));
  // Equal moves must hash alike, or a hashed set or map would fail to find them.
  EXPECT_EQ(std::hash<Move>{}(Move(3, 7)), std::hash<Move>{}(Move(3, 7)));
}

TEST(BoneListsTest, RemovalTakesOnlyTheFirstMatch) {
  std::vector<BoneOnHand> hand = {BoneOnHand(4), BoneOnHand(9), BoneOnHand(4)};
  EXPECT_FALSE(TryRemove(hand, 12));
  EXPECT_EQ(hand.size(), 3u);
  EXPECT_EQ(IndexOfBone(hand, 4), 0);
  EXPECT_EQ(IndexOfBone(hand, 12), -1);
  // Only the 4 at index 0 goes; the 9 and the later 4 keep their order.
  EXPECT_TRUE(TryRemove(hand, 4));
  EXPECT_EQ(hand, (std::vector<BoneOnHand>{BoneOnHand(9), BoneOnHand(4)}));
}

TEST(DeskTest, PlaceBoneAppendsParentThenId) {
  Desk desk;
  std::vector<BoneOnDesk> added;
  auto sub = desk.PlacedBonesReactive().ObserveAdd().Subscribe(
      [&](const engine::CollectionAddEvent<BoneOnDesk>& e) { added.push_back(e.value); });
  // PlaceBone takes the bone and then its parent, the reverse of BoneOnDesk's constructor, so this
  // puts bone 12 beside parent 5.
  desk.PlaceBone(12, 5);
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].ParentID(), 5);
  EXPECT_EQ(added[0].ID(), 12);
}

TEST(BoneyardTest, StreamsHaveNoMemoryButIsOpenReplays) {
  Boneyard boneyard;
  // Both calls come before the subscriptions: the 14 is lost to a late subscriber, while the open
  // flag is handed over at once.
  boneyard.Restock(14);
  boneyard.SetIsOpen(true);
  std::vector<int> restocks;
  std::vector<bool> open;
  int clears = 0;
  auto a = boneyard.RestockStream().Subscribe([&](int n) { restocks.push_back(n); });
  auto b = boneyard.IsOpenReactive().Value().Subscribe([&](bool v) { open.push_back(v); });
  auto c = boneyard.ClearStream().Subscribe([&](const engine::Unit&) { ++clears; });
  EXPECT_TRUE(restocks.empty());
  EXPECT_EQ(open, std::vector<bool>{true});
  // A restock of nothing is still announced.
  boneyard.Restock(0);
  boneyard.Clear();
  boneyard.SetIsOpen(false);
  EXPECT_EQ(restocks, std::vector<int>{0});
  EXPECT_EQ(clears, 1);
  EXPECT_EQ(open, (std::vector<bool>{true, false}));
  // No slot was clicked, so the cached index is still 0, which alone does not tell "no click" from
  // a click on slot 0.
  EXPECT_EQ(boneyard.ClickedIndexCache(), 0);
}

}  // namespace
}  // namespace game
