// The collection screen's presenter over a recording view, and the screen's pure view rules:
// the rows of cards, the scroll memory, the tabs' gate and the emoji slots' close-up.

#include "collections/collection/collection_presenter.h"

#include <gtest/gtest.h>

#include "collection_fixture.h"
#include "collections/views/collection/collection_layout.h"

namespace collections {
namespace {

using core::RewardType;
using testing::CollectionFixture;
using views::CollectionCategory;

// Tabs and viewports are kept as a history of calls, while cards and slots mirror what would be on
// screen at the moment.
class RecordingView final : public views::ICollectionView {
 public:
  void SetDelegate(views::ICollectionViewDelegate* d) override { delegate = d; }
  void SetTexts(const views::CollectionTexts&) override {}
  void SetActiveTab(CollectionCategory category) override { tabs.push_back(category); }
  void SetViewportForCategory(CollectionCategory category) override {
    viewports.push_back(category);
  }
  void AddCard(const views::CollectionCardViewData& card) override { cards.push_back(card); }
  // An id that has no card is ignored, so an update sent before AddCard would not show up in
  // `cards`.
  void UpdateCard(const views::CollectionCardViewData& card) override {
    for (auto& shown : cards) {
      if (shown.id == card.id) shown = card;
    }
  }
  void ResetCards() override { cards.clear(); }
  void SetCollectionUpdated(bool value) override { updated = value; }
  // Slots are kept in the order of the calls; the place within the panel is not recorded.
  void AddEmoji(const views::EmojiSlotViewData& emoji) override { slots.push_back(emoji.id); }
  void RemoveEmoji(int id) override { std::erase(slots, id); }
  void ResetEmojis() override { slots.clear(); }

  // The pointer leads into `cards`, so use it before the next add or reset. It is null when the id
  // has no card.
  const views::CollectionCardViewData* Card(int id) const {
    for (const auto& card : cards) {
      if (card.id == id) return &card;
    }
    return nullptr;
  }

  views::ICollectionViewDelegate* delegate = nullptr;
  std::vector<CollectionCategory> tabs;
  std::vector<CollectionCategory> viewports;
  std::vector<views::CollectionCardViewData> cards;
  std::vector<int> slots;
  bool updated = false;
};

struct PresenterTest : ::testing::Test {
  // Three tiles, two avatar frames and one emoji; the frames cover an item without a rarity and
  // one that is owned but not in use.
  PresenterTest()
      : f({{1, 12, 0, 0, 0},
           {2, 12, 1, 0, 10},
           {3, 12, 2, 2, 0},
           {4, 14, -1, 1, 3, ""},
           {5, 14, 0, 0, 0},
           {101, 15, 0, 0, 0, "laugh"}},
          [this](engine::Container& c) {
            // The view is a member of the test, so the container gets a pointer that does not own
            // it.
            c.Bind<views::ICollectionView>().FromInstance(
                engine::NonOwning<views::ICollectionView>(view));
            c.BindInterfacesAndSelfTo<CollectionPresenter>().AsSingle();
          }) {}
  // Declared before `f`, so it is built first and destroyed last; the presenter can still reach it
  // while the fixture shuts down.
  RecordingView view;
  CollectionFixture f;
};

TEST_F(PresenterTest, CardsShowTheirStateProgressRarityAndNewMark) {
  f.Show();
  EXPECT_FALSE(view.updated);
  // Until the info reply arrives no tab is active, and the view is told so with None.
  EXPECT_EQ(view.tabs.back(), CollectionCategory::None);
  f.DeliverInfo({{1, 0, true}, {2, 4, false, true}});
  EXPECT_TRUE(view.updated);
  EXPECT_EQ(view.tabs.back(), CollectionCategory::Tiles);
  // Item 3 has no info entry but still gets a card: the catalogue decides which cards exist, and
  // info only fills them in.
  ASSERT_EQ(view.cards.size(), 3u);
  EXPECT_EQ(view.Card(1)->caption, "Selected");
  EXPECT_FALSE(view.Card(1)->progress_shown);
  EXPECT_EQ(view.Card(1)->rarity_text, "Common");
  EXPECT_EQ(view.Card(2)->caption, "Collecting");
  EXPECT_TRUE(view.Card(2)->progress_shown);
  EXPECT_EQ(view.Card(2)->progress_text, "4/10");
  EXPECT_TRUE(view.Card(2)->is_new);
  // Unlock type 2 is locked even though its required progress is 0.
  EXPECT_EQ(view.Card(3)->caption, "Locked");
  EXPECT_EQ(view.Card(3)->unlock_text, "Yours from the start");

  // Calls the delegate as a tab click would; the cards are replaced before the call returns, so no
  // frame is needed.
  view.delegate->OnCategoryClicked(CollectionCategory::AvatarFrame);
  EXPECT_EQ(view.viewports.back(), CollectionCategory::AvatarFrame);
  ASSERT_EQ(view.cards.size(), 2u);
  EXPECT_EQ(view.Card(4)->preview, "frame/empty");
  EXPECT_EQ(view.Card(4)->rarity_text, "");
  // No info came for item 4, so it stands at 0 of 3 adverts.
  EXPECT_EQ(view.Card(4)->caption, "Watch a video");
  EXPECT_EQ(view.Card(5)->caption, "Select");

  view.delegate->OnCardClicked(5);  // put in use: the card follows
  f.Frames(1);
  EXPECT_EQ(view.Card(5)->caption, "Selected");
}

TEST_F(PresenterTest, EmojiSlotsFollowTheChosenEmojisAndAnEmptySlotTapDoesNothing) {
  // The chat model belongs to the project and not to the scene, so it can be filled before the
  // first visit.
  f.DeliverChat({{"laugh", 101}});
  f.Visit({{101, 0, true}});
  EXPECT_EQ(view.slots, (std::vector<int>{101}));
  view.delegate->OnCategoryClicked(CollectionCategory::Emoji);
  // Forgets the requests made while the visit loaded, so that what follows counts only those of
  // the two taps.
  f.messaging->sent.clear();
  view.delegate->OnEmojiSlotClicked(-1);
  f.Frames(1);
  EXPECT_TRUE(f.Sent().empty());
  view.delegate->OnEmojiSlotClicked(101);
  f.Frames(1);
  EXPECT_TRUE(view.slots.empty());
  // Taking an emoji out also sends operation 50 with its id.
  EXPECT_EQ(f.EnabledIds(), (std::vector<int>{101}));
  f.Hide();
  EXPECT_TRUE(view.cards.empty());
}

// Cards stand 340 apart and a row starts at -170 times (cards - 1): two cards begin at -170, three
// at -340. Seven cards make rows of 3, 3 and 1, and no cards make no row.
TEST(CollectionLayout, RowsHoldThreeCardsCentredOnZero) {
  EXPECT_EQ(views::RowSizes(7), (std::vector<int>{3, 3, 1}));
  EXPECT_EQ(views::RowSizes(0), (std::vector<int>{}));
  EXPECT_EQ(views::RowCardPositions(3), (std::vector<double>{-340, 0, 340}));
  EXPECT_EQ(views::RowCardPositions(1), (std::vector<double>{0}));
  EXPECT_EQ(views::RowCardPositions(2), (std::vector<double>{-170, 170}));
}

// CacheAndReset stores the position under the category now shown and returns the start position;
// SetCachedPosition then makes another category the current one and returns its stored position,
// or the start if it has none. The two are called in that order on each switch.
TEST(CollectionLayout, EachCategoryComesBackWhereItWasLeftWithinOneVisit) {
  views::ScrollPositionCache cache;
  const views::ScrollPoint start = views::ScrollPositionCache::kInitialPosition;
  const views::ScrollPoint scrolled{-540, 900};
  cache.ClearCache();  // a visit begins
  // No category is current after ClearCache, so {0, 0} is stored nowhere.
  EXPECT_EQ(cache.CacheAndReset({0, 0}), start);
  EXPECT_EQ(cache.SetCachedPosition(CollectionCategory::Tiles), start);
  cache.CacheAndReset(scrolled);  // to the emoji tab
  EXPECT_EQ(cache.SetCachedPosition(CollectionCategory::Emoji), start);
  // This is stored for Emoji and leaves the position of Tiles untouched.
  cache.CacheAndReset({-540, 10});  // back to the bone skins
  EXPECT_EQ(cache.SetCachedPosition(CollectionCategory::Tiles), scrolled);
  cache.ClearCache();  // the next visit
  // Clearing also forgot the current category, so this position is not kept and Tiles opens at the
  // start.
  cache.CacheAndReset(scrolled);
  EXPECT_EQ(cache.SetCachedPosition(CollectionCategory::Tiles), start);
}

// The gate turns a tab's index into its category: 3 is Emoji, and 4 is past the last tab. While
// None is set every click is dropped, which keeps the tabs quiet during loading.
TEST(CollectionLayout, TabsTakeClicksOnlyOnceACategoryIsSet) {
  views::TabsGate gate;
  EXPECT_EQ(gate.Click(0), std::nullopt);
  gate.SetActiveTab(CollectionCategory::Tiles);
  EXPECT_EQ(gate.Click(3), CollectionCategory::Emoji);
  EXPECT_EQ(gate.Click(4), std::nullopt);
  gate.SetActiveTab(CollectionCategory::None);
  EXPECT_EQ(gate.Click(1), std::nullopt);
}

TEST(CollectionLayout, RemovedEmojisCloseUpAndAFullPanelTakesNoMore) {
  constexpr int e = views::kEmptySlot;
  std::vector<int> slots = {1, 2, 3, 4, 5, e, e, e};
  // Returns the index the emoji had, here 2, and moves the later ones one place forward; -1 means
  // the id was not in the panel.
  EXPECT_EQ(views::RemoveFromSlots(slots, 3), 2);
  EXPECT_EQ(slots, (std::vector<int>{1, 2, 4, 5, e, e, e, e}));
  // Four slots to a row: index 3 ends the first row and index 4 begins the second.
  EXPECT_EQ(views::SlotPlaceOf(3), (views::SlotPlace{0, 3}));
  EXPECT_EQ(views::SlotPlaceOf(4), (views::SlotPlace{1, 0}));
  EXPECT_EQ(views::RemoveFromSlots(slots, 9), -1);

  std::vector<int> full = {1, 2, 3, 4, 5, 6, 7, 8};
  // All eight slots are taken, so -1 comes back and the list is unchanged.
  EXPECT_EQ(views::AddToSlots(full, 9), -1);
  EXPECT_EQ(full, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  std::vector<int> gaps = {e, 2, e, 4};
  // Closes the gaps from the given index on and keeps the order of the ids that remain.
  views::ReorderFrom(gaps, 0);
  EXPECT_EQ(gaps, (std::vector<int>{2, 4, e, e}));
}

}  // namespace
}  // namespace collections
