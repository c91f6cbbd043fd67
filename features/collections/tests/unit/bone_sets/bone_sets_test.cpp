// The bone sets: readiness, the reading of the sets from the collection data, the bone id
// table, the grid's rows, the optimistic claim and its revert, the strip's resting index, the
// grid's looks while the set's style loads, the claim bar's pile fallback and the back key.

#include <gtest/gtest.h>

#include "../box/box_fixture.h"
#include "collections/bone_sets/bone_pips.h"
#include "collections/bone_sets/bone_set_collection.h"
#include "collections/bone_sets/bone_set_signals.h"
#include "core/signals/app_signals.h"

namespace collections {
namespace {

using testing::BoxFixture;
using testing::CollectionsReply;
using testing::SetSpec;
using views::BoneTileLook;

TEST(BoneSet, IsReadyOnlyWhenCompleteAndNotClaimed) {
  struct Case {
    int collected;
    bool claimed;
    bool ready;
  };
  // With six bones, a full unclaimed set is ready. One bone short, or a claim already made, is
  // enough to rule it out.
  for (const Case c : {Case{6, false, true}, Case{5, false, false}, Case{6, true, false}}) {
    BoneSet set;
    set.bones.resize(6);
    set.completion_progress = c.collected;
    set.is_claimed = c.claimed;
    EXPECT_EQ(set.IsReadyForClaiming(), c.ready) << c.collected << " " << c.claimed;
  }
}

// Ids count the pairs with the lower number first, so the groups starting with 0, 1, 2 and so on
// hold 7, 6, 5, 4, 3, 2 and 1 pairs, 28 in total. Id 12 is 7 + 5, the last pair of group 1, and 13
// opens group 2. Ids on either side of 0 to 27 have no pair.
TEST(BonePips, NamesThePairsOfTheDoubleSixSetInOrder) {
  using Pair = std::pair<int, int>;
  EXPECT_EQ(BonePips(0), (Pair{0, 0}));
  EXPECT_EQ(BonePips(6), (Pair{0, 6}));
  EXPECT_EQ(BonePips(7), (Pair{1, 1}));
  EXPECT_EQ(BonePips(12), (Pair{1, 6}));
  EXPECT_EQ(BonePips(13), (Pair{2, 2}));
  EXPECT_EQ(BonePips(25), (Pair{5, 5}));
  EXPECT_EQ(BonePips(27), (Pair{6, 6}));
  EXPECT_EQ(BonePips(28), std::nullopt);
  EXPECT_EQ(BonePips(-1), std::nullopt);
}

// A row holds five tiles and a started row counts in full: 28 tiles fill five rows and leave three
// for a sixth. An empty grid still has one row.
TEST(GridRows, OneRowPerStartedFive) {
  EXPECT_EQ(GridRows(5), 1);
  EXPECT_EQ(GridRows(6), 2);
  EXPECT_EQ(GridRows(0), 1);
  EXPECT_EQ(GridRows(28), 6);
}

// Brings up the box and its content scene on a fake clock and fake assets, so tests decide when
// time passes and when a load succeeds or fails.
struct BoneSetsTest : ::testing::Test {
  // The box shown with these sets, then the bone sets, the strip resting on the first set.
  void Open(std::vector<SetSpec> sets) {
    // Has to be set before the box opens, so that the run starts with the info marked as already
    // shown.
    f.preferences->SetInt("CollectionBox_DidShowInfo", 1);
    f.OpenBox();
    f.Deliver(
        49, CollectionsReply(testing::Table(testing::BoxRecordSpec{}.ToTable()), std::move(sets)));
    f.box_view->delegate->OnBoxPressed();
    f.Frames(10);
    // A failed ASSERT leaves Open but not the test that called it. The macro also requires this
    // helper to return void.
    ASSERT_TRUE(f.Active(core::SceneNames::CollectionBoxContent));
    f.sets_view->delegate->OnStripIndexChanged(0);
    // Drops the messages sent while opening, so that a test sees just the ones it caused.
    f.messaging->sent.clear();
  }
  std::shared_ptr<IBoneSetCollection> Model() { return f.InMain<IBoneSetCollection>(); }
  // Delivers the answer to a claim under code 54, with the verdict under key 0 and the set's id
  // under key 1. The id decides which set a refusal reverts.
  void ClaimReply(bool accepted, int id) {
    testing::OstrinHashtable reply;
    testing::Put(reply, 0, ostrin::Value::Bool(accepted));
    testing::Put(reply, 1, ostrin::Value::Int(id));
    f.Deliver(54, std::move(reply));
  }
  BoxFixture f;
};

TEST_F(BoneSetsTest, TheSetsAreReadFromTheCachedDataOnEachShowing) {
  // The numbers are the set's id, its size and how many bones are collected, which is why its
  // counter reads 3/6 below. Dropping field 4 leaves the set readable but without rewards.
  SetSpec no_rewards{2, 6, 3};
  no_rewards.drop = 4;
  Open({SetSpec{1, 6, 6}, no_rewards, SetSpec{3, 5, 5, true}});
  auto& sets = Model()->BoneSets();
  ASSERT_EQ(sets.Count(), 3u);
  EXPECT_EQ(sets[0]->bones.size(), 6u);
  EXPECT_EQ(sets[0]->bones[1], (BoneInSet{1, 1, true, 8}));
  EXPECT_EQ(sets[0]->rewards.size(), 1u);
  EXPECT_TRUE(sets[1]->rewards.empty());
  EXPECT_TRUE(sets[2]->is_claimed);
  EXPECT_EQ(sets[2]->pile_sprite_asset_address, "Piles/pile_3");
  ASSERT_EQ(f.sets_view->sets.size(), 3u);
  EXPECT_EQ(f.sets_view->sets[1].counter, "3/6");
  EXPECT_TRUE(f.sets_view->sets[1].incomplete);
  EXPECT_FALSE(f.sets_view->sets[0].incomplete);
  EXPECT_TRUE(f.sets_view->sets[2].claimed);
  EXPECT_EQ(f.sets_view->scrolled_to.back(), 0);
  // The first set selected: its rewards and six tiles in two rows.
  EXPECT_EQ(f.sets_view->rewards.size(), 1u);
  EXPECT_EQ(f.sets_view->bones.size(), 6u);
  // Six tiles at five to a row need a second row.
  EXPECT_EQ(f.sets_view->rows, 2);
  EXPECT_EQ(f.sets_view->bones[0].upper, 1);
  EXPECT_EQ(f.sets_view->bones[0].lower, 1);
}

// Without field 6 the second set can't be read. Reading stops there, so the valid third set is
// lost as well and one set remains.
TEST_F(BoneSetsTest, AFaultySetKeepsTheSetsBeforeIt) {
  SetSpec faulty{2};
  faulty.drop = 6;
  Open({SetSpec{1}, faulty, SetSpec{3}});
  EXPECT_EQ(Model()->BoneSets().Count(), 1u);
}

TEST_F(BoneSetsTest, AClaimShowsAtOnceAndARefusalRevertsIt) {
  Open({SetSpec{7, 6, 6}, SetSpec{8, 6, 5}});
  f.assets->Succeed("pile");  // the pile's picture, after the grid's style
  ASSERT_TRUE(f.sets_view->bar_shown);
  EXPECT_EQ(f.sets_view->pile, "Piles/pile_7");

  f.sets_view->delegate->OnClaimPressed();
  // One press sends a single message with the set's id under key 0. The model, the strip and the
  // bar change right away, before a reply is delivered.
  EXPECT_EQ(f.Sent(), std::vector<std::uint8_t>{54});
  EXPECT_EQ(f.messaging->sent.back().content.Get(ostrin::Value::Byte(0)).AsInt(), 7);
  EXPECT_TRUE(Model()->BoneSets()[0]->is_claimed);
  EXPECT_TRUE(f.sets_view->sets[0].claimed);
  EXPECT_FALSE(f.sets_view->bar_shown);

  ClaimReply(false, 99);  // no such set
  EXPECT_TRUE(Model()->BoneSets()[0]->is_claimed);
  // A refusal naming the claimed set takes the claim back in the model and the strip, and the bar
  // returns so that the player can try again.
  ClaimReply(false, 7);
  EXPECT_FALSE(Model()->BoneSets()[0]->is_claimed);
  EXPECT_FALSE(f.sets_view->sets[0].claimed);
  EXPECT_TRUE(f.sets_view->bar_shown);

  f.sets_view->delegate->OnClaimPressed();
  // Acceptance confirms what is already shown, so the set stays claimed and the bar stays hidden.
  ClaimReply(true, 7);
  EXPECT_TRUE(Model()->BoneSets()[0]->is_claimed);
  EXPECT_FALSE(f.sets_view->bar_shown);
  // Claimed now: another press sends nothing.
  f.messaging->sent.clear();
  f.sets_view->delegate->OnClaimPressed();
  EXPECT_TRUE(f.Sent().empty());
}

TEST_F(BoneSetsTest, AnIncompleteSetOffersNoClaim) {
  Open({SetSpec{1, 6, 5}});
  // Two seconds is longer than the one-second wait for a pile picture, so a bar that was merely
  // held back by its picture would be visible by now.
  f.clock.Advance(engine::Seconds(2));
  EXPECT_FALSE(f.sets_view->bar_shown);
  f.sets_view->delegate->OnClaimPressed();
  EXPECT_TRUE(f.Sent().empty());
}

// Each index change restarts the 400 ms wait. Index 1 rests for 200 ms and index 2 for 300 ms, so
// neither is selected. Index 3 is still pending after 350 ms and is selected by 450 ms.
TEST_F(BoneSetsTest, TheStripSelectsOnlyWhereItRestsFor400Ms) {
  Open({SetSpec{1}, SetSpec{2}, SetSpec{3}, SetSpec{4}});
  EXPECT_EQ(Model()->SelectedSetIndex(), 0);  // the first index at once
  f.sets_view->delegate->OnStripIndexChanged(1);
  f.clock.Advance(engine::Seconds(0.2));
  f.sets_view->delegate->OnStripIndexChanged(2);
  f.clock.Advance(engine::Seconds(0.3));
  EXPECT_EQ(Model()->SelectedSetIndex(), 0);
  f.sets_view->delegate->OnStripIndexChanged(3);
  f.clock.Advance(engine::Seconds(0.35));
  EXPECT_EQ(Model()->SelectedSetIndex(), 0);
  f.clock.Advance(engine::Seconds(0.1));
  EXPECT_EQ(Model()->SelectedSetIndex(), 3);
}

TEST_F(BoneSetsTest, CollectedBonesSpinUntilTheStyleLoadsAndStayLockedWithoutIt) {
  // Two of six bones are collected, so tile 0 stands for a collected bone and tile 5 for one that
  // is not. The second set has another style address, which makes selecting it start a new load.
  Open({SetSpec{1, 6, 2, false, "Tiles/marble"}, SetSpec{2, 6, 2, false, "Tiles/missing"}});
  ASSERT_EQ(f.sets_view->bones.size(), 6u);
  EXPECT_EQ(f.sets_view->bones[0].look, BoneTileLook::Loading);
  // A bone not yet collected is locked from the start and does not wait for the style.
  EXPECT_EQ(f.sets_view->bones[5].look, BoneTileLook::Locked);
  EXPECT_TRUE(f.sets_view->grid_shown);
  f.assets->Succeed("skin");
  EXPECT_EQ(f.sets_view->bones[0].look, BoneTileLook::Skin);
  EXPECT_EQ(f.sets_view->bones[0].skin, "Tiles/marble");

  f.sets_view->delegate->OnStripIndexChanged(1);
  // Half a second is past the 400 ms rest, so the second set is selected and its style load is
  // under way.
  f.clock.Advance(engine::Seconds(0.5));
  EXPECT_EQ(f.sets_view->bones[0].look, BoneTileLook::Loading);
  // A failed style load must end the loading look; a collected bone then falls back to the same
  // look as a missing one.
  f.assets->Fail();
  EXPECT_EQ(f.sets_view->bones[0].look, BoneTileLook::Locked);
}

TEST_F(BoneSetsTest, APilePictureThatDoesNotLoadGivesWayToTheFallbackAfterASecond) {
  Open({SetSpec{1, 6, 6}});
  // The set is complete, yet the bar is held back while its pile picture is still loading.
  EXPECT_FALSE(f.sets_view->bar_shown);
  f.clock.Advance(engine::Seconds(0.9));
  EXPECT_FALSE(f.sets_view->bar_shown);
  // Brings the total to 1.1 s, just past the one-second limit, whereas the check at 0.9 s was just
  // short of it.
  f.clock.Advance(engine::Seconds(0.2));
  EXPECT_TRUE(f.sets_view->bar_shown);
  EXPECT_EQ(f.sets_view->pile, "");
}

TEST_F(BoneSetsTest, TheBackKeyReturnsToTheBoxAndTheBackButtonToTheCollection) {
  Open({SetSpec{1}});
  f.bus->Fire(core::HardwareBackPressSignal::Instance());
  // Scene changes take several frames, so the active scenes are checked after the transition has
  // had time to finish.
  f.Frames(10);
  EXPECT_TRUE(f.Active(core::SceneNames::CollectionBox));
  EXPECT_FALSE(f.Active(core::SceneNames::CollectionBoxContent));

  // Enters the content scene again from the box, so the back button is tried from the same place
  // as the back key. The key goes up one level, while the button skips the box.
  f.box_view->delegate->OnBoxPressed();
  f.Frames(10);
  f.sets_view->delegate->OnBackPressed();
  f.Frames(10);
  EXPECT_TRUE(f.Active(core::SceneNames::Collection));
  EXPECT_FALSE(f.Active(core::SceneNames::CollectionBoxContent));
}

}  // namespace
}  // namespace collections
