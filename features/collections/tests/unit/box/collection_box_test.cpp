// The collection box: the earlier seasons' downloads cleared from the box's address, the box
// applied from each collection data reply (a nil box only ends the season), its completion and
// time as the screen writes them, and the rules popup and pointer hint of the first visits.

#include <gtest/gtest.h>

#include "box_fixture.h"
#include "collections/box/collections_box.h"
#include "collections/box/season_cache.h"
#include "core/localization/localization_manager.h"
#include "core/storage/persistent_storage_keys.h"
#include "core/utils/timer_text.h"

namespace collections {
namespace {

using testing::BoxFixture;
using testing::BoxRecordSpec;
using testing::CollectionsReply;
using testing::Table;

// The season is the number that ends the address after "_s", and the list counts from 1 up to the
// one before it, keeping the prefix. An empty list means that nothing came earlier, as for s1 and
// s0; no list at all means that the address has no readable season.
TEST(PassedSeasonAddresses, ClearsTheSeasonsBeforeTheCurrentOne) {
  using Addresses = std::vector<std::string>;
  EXPECT_EQ(PassedSeasonAddresses("Boxes/box_s1"), Addresses{});
  EXPECT_EQ(PassedSeasonAddresses("P/box_s4"), (Addresses{"P/box_s1", "P/box_s2", "P/box_s3"}));
  EXPECT_EQ(PassedSeasonAddresses("box_s0"), Addresses{});
  EXPECT_EQ(PassedSeasonAddresses("Boxes/box4"), std::nullopt);
  EXPECT_EQ(PassedSeasonAddresses("Boxes/box_s"), std::nullopt);
  EXPECT_EQ(PassedSeasonAddresses("Boxes/box_s4a"), std::nullopt);
  // Twenty nines do not fit in 64 bits, so the number counts as unreadable and is not cut down to
  // some other season.
  EXPECT_EQ(PassedSeasonAddresses("Boxes/box_s99999999999999999999"), std::nullopt);
  // A huge season clears only the last few before it.
  const auto huge = PassedSeasonAddresses("b/box_s2000000000");
  ASSERT_TRUE(huge);
  // Without the limit this address would ask for almost two billion strings. The list keeps its
  // far end, so it closes with the season just before the current one.
  ASSERT_EQ(huge->size(), static_cast<std::size_t>(kMaxClearedSeasons));
  EXPECT_EQ(huge->back(), "b/box_s1999999999");
}

TEST(CompletionText, IsThePercentageInTheLanguagesGeneralForm) {
  EXPECT_EQ(CompletionText(0.5f), "50%");
  EXPECT_EQ(CompletionText(1.0f), "100%");
  EXPECT_EQ(CompletionText(0.0f), "0%");
  EXPECT_EQ(CompletionText(0.125f), "12.5%");
  core::LocalizationManager::SetLanguage(core::LocalizationManager::kRussian);
  EXPECT_EQ(CompletionText(0.125f), "12,5%");
  // The language is shared by the whole process, so it is set back for the tests that run after
  // this one.
  core::LocalizationManager::SetLanguage(core::LocalizationManager::kEnglish);
}

TEST(CollectionBox, EachShowingAsksForTheDataAndTheReplyFillsTheBox) {
  BoxFixture f;
  f.OpenBox();
  EXPECT_EQ(f.Sent(), std::vector<std::uint8_t>{49});
  f.Deliver(49, CollectionsReply(Table(BoxRecordSpec{}.ToTable())));

  EXPECT_EQ(f.box_view->address, "Boxes/box_s4");
  EXPECT_FLOAT_EQ(f.box_view->fraction, 0.5f);
  EXPECT_EQ(f.box_view->progress_text, "50%");
  ASSERT_EQ(f.box_view->rewards.size(), 2u);
  // Type 0 counts as a currency and type 12 does not; the amount of 500 is written with an "x"
  // before it.
  EXPECT_TRUE(f.box_view->rewards[0].currency);
  EXPECT_EQ(f.box_view->rewards[0].amount, "x500");
  EXPECT_FALSE(f.box_view->rewards[1].currency);
  EXPECT_EQ(f.box_view->enabled, true);
  EXPECT_EQ(f.box_view->timer, core::utils::TimerTextFormatter(std::chrono::seconds(3600)));
  // The address ends in season 4, so the three before it are handed to the asset system to be
  // forgotten.
  EXPECT_EQ(f.assets->forgotten,
            (std::vector<std::string>{"Boxes/box_s1", "Boxes/box_s2", "Boxes/box_s3"}));

  // The countdown runs on its own; at zero the box turns into the placeholder.
  f.Deliver(49, CollectionsReply(Table(BoxRecordSpec{"Boxes/box_s4", 1.0, 2}.ToTable())));
  EXPECT_EQ(f.box_view->progress_text, "100%");
  // Passes the two seconds of the last reply by half a second, with no further reply to switch the
  // box off.
  f.clock.Advance(engine::Seconds(2.5));
  EXPECT_EQ(f.box_view->enabled, false);

  // A second showing asks again.
  f.Scenes().MakeTransition(core::SceneNames::CollectionBoxContent,
                            core::SceneNames::CollectionBox);
  f.Frames(10);
  // The scene to show comes first and the one to leave second, so this goes back to the box.
  f.Scenes().MakeTransition(core::SceneNames::CollectionBox,
                            core::SceneNames::CollectionBoxContent);
  f.Frames(10);
  // The list covers the whole test: one request for each showing of the box, and none for the
  // visit to the bone sets between them.
  EXPECT_EQ(f.Sent(), (std::vector<std::uint8_t>{49, 49}));
}

// Nil under key 0 leaves the address, progress and rewards as they were, but disables the box and
// sets its time to zero.
TEST(CollectionBox, ANilBoxKeepsTheBoxButEndsTheSeason) {
  BoxFixture f;
  f.OpenBox();
  f.Deliver(49, CollectionsReply(Table(BoxRecordSpec{}.ToTable())));
  // The first reply has put three addresses here; they are cleared so that the check below sees
  // just what the nil box causes.
  f.assets->forgotten.clear();
  f.Deliver(49, CollectionsReply(ostrin::Value::Null()));
  EXPECT_EQ(f.box_view->address, "Boxes/box_s4");
  EXPECT_FLOAT_EQ(f.box_view->fraction, 0.5f);
  EXPECT_EQ(f.box_view->rewards.size(), 2u);
  EXPECT_EQ(f.box_view->enabled, false);
  EXPECT_EQ(f.box_view->timer, core::utils::TimerTextFormatter(std::chrono::seconds(0)));
  EXPECT_TRUE(f.assets->forgotten.empty());
  // A reply without key 0 changes nothing.
  f.Deliver(49, CollectionsReply(std::nullopt));
  EXPECT_EQ(f.box_view->address, "Boxes/box_s4");
}

// The fields are applied one after another, so a box without its time still shows its address,
// completion and rewards.
TEST(CollectionBox, AFaultyBoxKeepsTheFieldsBeforeTheFault) {
  BoxFixture f;
  f.OpenBox();
  auto box = BoxRecordSpec{"Boxes/box_s2", 0.25, 100}.ToTable();
  // Key 3 holds the seconds, the last of the four fields, so the other three come before the
  // fault.
  box.Remove(ostrin::Value::Byte(3));
  f.Deliver(49, CollectionsReply(Table(std::move(box))));
  EXPECT_EQ(f.box_view->address, "Boxes/box_s2");
  EXPECT_EQ(f.box_view->progress_text, "25%");
  EXPECT_EQ(f.box_view->rewards.size(), 2u);
  // Holds both for a box that was disabled and for one that was never told either way.
  EXPECT_NE(f.box_view->enabled, true);
}

// The rules popup is remembered through a stored preference, while the hint ends with the first
// tap on the box.
TEST(CollectionBox, TheRulesShowOnceAndTheHintUntilTheBoxIsTapped) {
  BoxFixture f;
  f.OpenBox();
  EXPECT_TRUE(f.Active(core::SceneNames::Popup_Rules));
  EXPECT_EQ(f.rules->Type(), game::RulesType::Collection);
  EXPECT_EQ(f.hints, std::vector<std::string>{"Box Helper Point"});
  EXPECT_EQ(f.preferences->GetInt(core::PersistentStorageKeys::CollectionBox_DidShowInfo), 1);

  // The popup closed; the box tapped: the bone sets show and the hint is done for good.
  f.Scenes().Unload(core::SceneNames::Popup_Rules);
  f.Frames(10);
  // The tap goes through the delegate that was registered with the view, as a real button press
  // would.
  f.box_view->delegate->OnBoxPressed();
  f.Frames(10);
  EXPECT_TRUE(f.Active(core::SceneNames::CollectionBoxContent));
  EXPECT_FALSE(f.Active(core::SceneNames::CollectionBox));

  f.Scenes().MakeTransition(core::SceneNames::CollectionBox,
                            core::SceneNames::CollectionBoxContent);
  f.Frames(10);
  EXPECT_TRUE(f.Active(core::SceneNames::CollectionBox));
  EXPECT_FALSE(f.Active(core::SceneNames::Popup_Rules));
  // Still the one hint from the first visit: coming back after the tap has fired no second signal.
  EXPECT_EQ(f.hints.size(), 1u);
}

TEST(CollectionBox, TheInfoButtonOpensTheCollectionRules) {
  BoxFixture f;
  // Marks the rules as seen already, so the popup found later can come from the info button alone
  // and not from a first visit.
  f.preferences->SetInt(core::PersistentStorageKeys::CollectionBox_DidShowInfo, 1);
  f.OpenBox();
  EXPECT_FALSE(f.Active(core::SceneNames::Popup_Rules));
  f.box_view->delegate->OnInfoPressed();
  f.Frames(10);
  EXPECT_TRUE(f.Active(core::SceneNames::Popup_Rules));
  EXPECT_EQ(f.rules->Type(), game::RulesType::Collection);
}

}  // namespace
}  // namespace collections
