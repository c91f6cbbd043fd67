// Taps on collection items and the set-up and end of each visit, over the scene's real
// bindings, a recording server and a virtual clock.

#include <gtest/gtest.h>

#include "collection_fixture.h"

namespace collections {
namespace {

using core::RewardType;
using S = CollectionState;
using testing::CollectionFixture;
using testing::InfoSpec;
using testing::ItemSpec;

// Eight unlocked emojis chosen in the chat, a ninth unlocked one, and one of each other
// category in use with an unlocked alternative.
std::vector<ItemSpec> Catalogue() {
  // The second number goes with the category the cases below tap: 12 for tiles, 13 for
  // backgrounds, 14 for frames and 15 for emojis. Items 7 and 8 differ from the others in their
  // last numbers and come out locked and collecting.
  std::vector<ItemSpec> items = {{1, 12, 0, 0, 0}, {2, 12, 1, 0, 0},     {3, 13, 0, 0, 0},
                                 {4, 13, 0, 0, 0}, {5, 14, 0, 0, 0, ""}, {6, 14, 0, 0, 0},
                                 {7, 12, 0, 2, 0}, {8, 12, 0, 0, 9}};
  // Nine emojis against a limit of eight, so 109 is the one that does not fit.
  for (int id = 101; id <= 109; ++id) items.push_back({id, 15, 0, 0, 0, "laugh"});
  return items;
}

// The server's view: the bone skin, the cloth, the frame and the eight emojis in use.
std::vector<InfoSpec> InUse() {
  // Each entry is an id, its progress and whether it is in use. Items 2 and 109 are not listed and
  // still count as unlocked.
  std::vector<InfoSpec> infos = {{1, 0, true}, {3, 0, true}, {5, 0, true}};
  for (int id = 101; id <= 108; ++id) infos.push_back({id, 0, true});
  return infos;
}

// The order of the pairs matters, since the emoji slots are filled in the order of the chat's
// list.
std::vector<std::pair<std::string, int>> EightChatEmojis() {
  std::vector<std::pair<std::string, int>> stickers;
  for (int id = 101; id <= 108; ++id) stickers.emplace_back("laugh", id);
  return stickers;
}

struct ActionsTest : ::testing::Test {
  ActionsTest() : f(Catalogue()) {
    // The chat comes before the visit because the visit fills its emoji slots from it.
    f.DeliverChat(EightChatEmojis());
    f.Visit(InUse());
    // Drops the requests of the set-up, so each test compares just those it causes itself.
    f.messaging->sent.clear();
  }
  CollectionFixture f;
};

// Each case gets a new fixture, because a tap changes states that the next case relies on.
TEST_F(ActionsTest, ATapActsByTheItemsStateAndCategory) {
  struct Case {
    const char* what;
    RewardType category;
    int tapped;
    std::vector<std::pair<int, S>> states;  // after the tap
    std::vector<int> enabled;               // ids sent with op 50
  } cases[] = {
      {"the bone skin in use stays", RewardType::Tiles, 1, {{1, S::Selected}}, {}},
      {"another bone skin replaces it",
       RewardType::Tiles,
       2,
       {{2, S::Selected}, {1, S::Unlocked}},
       {2}},
      {"the cloth in use stays", RewardType::Background, 3, {{3, S::Selected}}, {}},
      {"the frame in use goes out of use locally",
       RewardType::AvatarFrame,
       5,
       {{5, S::Unlocked}},
       {}},
      {"a locked item does nothing", RewardType::Tiles, 7, {{7, S::Locked}}, {}},
      {"a collecting item does nothing", RewardType::Tiles, 8, {{8, S::Collecting}}, {}},
      {"a ninth emoji does nothing", RewardType::Emoji, 109, {{109, S::Unlocked}}, {}},
      {"a chosen emoji leaves the chat", RewardType::Emoji, 103, {{103, S::Unlocked}}, {103}},
  };
  for (const auto& c : cases) {
    CollectionFixture fresh(Catalogue());
    fresh.DeliverChat(EightChatEmojis());
    fresh.Visit(InUse());
    fresh.Focus(c.category);
    // Cleared after the category is focused, so what remains to compare comes from the tap.
    fresh.messaging->sent.clear();
    fresh.Tap(c.tapped);
    for (const auto& [id, state] : c.states) {
      EXPECT_EQ(fresh.Item(id)->state.Get(), state) << c.what << ": item " << id;
    }
    // Replacing a bone skin sends the new id alone, and the old one is released locally. Taking an
    // emoji out of use sends its id with the same operation, while the frame changes state and
    // sends nothing.
    EXPECT_EQ(fresh.EnabledIds(), c.enabled) << c.what;
  }
}

TEST_F(ActionsTest, EmojisAreChosenUpToTheLimitAndTheirSlotsCloseUp) {
  f.Focus(RewardType::Emoji);
  ASSERT_EQ(f.EmojiIds().size(), 8u);
  f.Tap(109);
  EXPECT_EQ(f.EmojiIds().size(), 8u);
  // The full set refused 109, so the chosen emojis still match the chat and there is no change to
  // report.
  EXPECT_FALSE(f.model->UpdateEmojisSetup());
  EXPECT_TRUE(f.Sent().empty());

  f.Tap(103);
  f.Tap(109);
  // 103 has left, those after it have each moved up one place, and 109 has joined at the end.
  const std::vector<int> expected = {101, 102, 104, 105, 106, 107, 108, 109};
  EXPECT_EQ(f.EmojiIds(), expected);
  // Eight are chosen as before, but they are not the same eight, so this counts as a change.
  EXPECT_TRUE(f.model->UpdateEmojisSetup());
  EXPECT_EQ(f.Item(109)->state.Get(), S::Selected);
  EXPECT_FALSE(f.Item(109)->is_recent.Get());
}

// An advert watched to its end adds one step, and the item unlocks when the steps are full: 2 of 3
// becomes 3 of 3, while 0 of 3 becomes 1 of 3 and still waits. A skipped or failed advert adds
// nothing.
TEST_F(ActionsTest, AnAdvertStepsAForAdsItemTowardsUnlocking) {
  struct Case {
    core::AdStatus status;
    core::Progress before;
    core::Progress after;
    S state;
  } cases[] = {
      {core::AdStatus::Ended, {2, 3}, {3, 3}, S::Unlocked},
      {core::AdStatus::Ended, {0, 3}, {1, 3}, S::WatchAds},
      {core::AdStatus::Skipped, {2, 3}, {2, 3}, S::WatchAds},
      {core::AdStatus::Failed, {2, 3}, {2, 3}, S::WatchAds},
  };
  for (const auto& c : cases) {
    CollectionFixture fresh({{4, 14, 2, 1, 3, "Frames/gold"}});
    fresh.adverts->immediate = c.status;
    fresh.Visit({{4, c.before.current}});
    fresh.Focus(RewardType::AvatarFrame);
    ASSERT_EQ(fresh.Item(4)->state.Get(), S::WatchAds);
    fresh.messaging->sent.clear();
    fresh.Tap(4);
    // The placement's name carries the item's id.
    EXPECT_EQ(fresh.adverts->placements, (std::vector<std::string>{"_collection_item_4"}));
    EXPECT_EQ(fresh.Item(4)->progress.Get(), c.after);
    EXPECT_EQ(fresh.Item(4)->state.Get(), c.state);
    // The step is counted locally; the client sends no request for it.
    EXPECT_TRUE(fresh.Sent().empty());
  }
}

// A tap selects at once without waiting for the server, so the next info reply has to be able to
// take it back.
TEST_F(ActionsTest, ASelectionTheServerRefusedRevertsOnTheNextInfoReply) {
  f.Tap(2);
  ASSERT_EQ(f.Item(2)->state.Get(), S::Selected);
  f.Hide();
  auto infos = InUse();
  // The list still has item 1 in use and now says that 2 is not, which is how the refusal arrives.
  infos.push_back({2, 0, false});
  f.Visit(infos);
  EXPECT_EQ(f.Item(2)->state.Get(), S::Unlocked);
  EXPECT_EQ(f.Item(1)->state.Get(), S::Selected);
}

TEST_F(ActionsTest, TheVisitFillsTheEmojiSlotsFromTheChatSkippingUnknownIds) {
  f.Hide();
  // 777 is not in the catalogue. It is passed over without leaving a gap, and the others keep the
  // chat's order, 102 before 101.
  f.DeliverChat({{"laugh", 102}, {"wink", 777}, {"laugh", 101}});
  f.Show();
  EXPECT_EQ(f.EmojiIds(), (std::vector<int>{102, 101}));
}

TEST_F(ActionsTest, AnEmojiChangeAsksForTheChatSetupAtTheVisitsEnd) {
  f.Focus(RewardType::Emoji);
  f.Tap(103);
  f.Hide();
  // The tap sends 50 at once, while 58 waits for the end of the visit; the slots and the shown
  // items are emptied as well.
  EXPECT_EQ(f.Sent(), (std::vector<std::uint8_t>{50, 58}));
  EXPECT_TRUE(f.EmojiIds().empty());
  EXPECT_TRUE(f.ShownIds().empty());

  // Back before the reply: loading until it comes, asking once more after 4 s.
  f.messaging->sent.clear();
  f.Show();
  f.DeliverInfo({});
  // The info reply alone does not finish the loading, as the chat asked for on leaving has not
  // come yet.
  EXPECT_FALSE(f.model->CollectionUpdated().Get());
  EXPECT_EQ(f.Sent(), (std::vector<std::uint8_t>{66}));
  // 230 frames are about 3.83 s, just short of the wait; the 20 frames that follow take it past 4
  // s.
  f.Frames(60 * 4 - 10);
  EXPECT_EQ(f.Sent(), (std::vector<std::uint8_t>{66}));
  f.Frames(20);
  EXPECT_EQ(f.Sent(), (std::vector<std::uint8_t>{66, 58}));
  // Five more seconds without an answer bring no further request, so it is not repeated on a
  // timer.
  f.Frames(60 * 5);
  EXPECT_EQ(f.Sent(), (std::vector<std::uint8_t>{66, 58}));

  f.DeliverChat({{"laugh", 101}});
  f.Frames(2);
  EXPECT_TRUE(f.model->CollectionUpdated().Get());
  EXPECT_EQ(f.EmojiIds(), (std::vector<int>{101}));
}

TEST_F(ActionsTest, TheDelayedChatRequestCountsUnscaledTime) {
  f.Focus(RewardType::Emoji);
  f.Tap(103);
  f.Hide();
  f.messaging->sent.clear();
  // Scaled time now stands still, so a wait counted in it would never end.
  f.loop.SetTimeScale(0.0);
  f.Show();
  f.Frames(60 * 4 + 10);
  EXPECT_EQ(f.Sent(), (std::vector<std::uint8_t>{66, 58}));
}

// A visit that ends while loading must leave nothing running behind it, neither the wait for the
// chat nor the timed request.
TEST_F(ActionsTest, LeavingDuringTheWaitCancelsItAndTheDelayedRequest) {
  f.Focus(RewardType::Emoji);
  f.Tap(103);
  f.Hide();
  f.Show();
  f.Frames(60);
  f.Hide();
  // Cleared after the second Hide, so what is checked below could come from the abandoned wait
  // alone.
  f.messaging->sent.clear();
  // The late reply reaches a visit that is over, so it must not fill the slots.
  f.DeliverChat({{"laugh", 101}});
  // Runs past the 4 s at which the delayed request would have gone out.
  f.Frames(60 * 5);
  EXPECT_TRUE(f.Sent().empty());
  EXPECT_TRUE(f.EmojiIds().empty());
}

}  // namespace
}  // namespace collections
