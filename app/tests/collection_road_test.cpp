// The collection screen through the whole client against the stand-in: a guest opens it from
// the lobby's bottom bar and switches tabs; another bone skin put in use becomes the table's
// skin; an emoji picked reaches the chat's sticker list once the screen is left; a cloth is
// unlocked by watching the stand-in's advert.

#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <string>

#include "client_road.h"
#include "collections/ui/collection_card_widget.h"
#include "collections/ui/collection_widget.h"
#include "collections/ui/emoji_slots_widget.h"
#include "core/models/player_global_data.h"
#include "kit/ui/widgets/tab_button.h"
#include "platform_stand_ins/desktop_adverts.h"
#include "table/api/chat.h"
#include "table/skins/skin_providers.h"

namespace app {
namespace {

using collections::views::CardState;
using collections::views::CollectionCategory;

class CollectionRoad : public testing::ClientRoad {
 protected:
  void SetUp() override {
    StartServers(QuickBots());
    if (HasFatalFailure()) return;
    adverts_->consent = "allow";
    StartClient();
  }
  collections::ui::CollectionWidget* Screen() { return Find<collections::ui::CollectionWidget>(); }
  collections::ui::CollectionCardWidget* Card(int id) {
    auto* screen = Screen();
    return screen == nullptr ? nullptr : screen->Card(id);
  }
  bool Shows(int id, CardState state) {
    auto* card = Card(id);
    return card != nullptr && card->isVisible() && card->Data().state == state &&
           !Screen()->IsLoadingShown();
  }
  // The screen shown with this card: a visit shows the category the previous one left.
  void OpenCollection(int card, CardState state) {
    ASSERT_TRUE(Press("NavCollection"));
    ASSERT_TRUE(PumpUntil([&] { return Active("Collection") && Shows(card, state); }))
        << "no collection; shown: " << ActiveScenes() << Describe(card);
  }
  void ShowTab(CollectionCategory category, int card, CardState state) {
    auto* tab = Screen()->Tab(category);
    ASSERT_TRUE(PumpUntil([&] { return tab->isEnabled(); }));
    QTest::mouseClick(tab, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([&] { return Shows(card, state); }))
        << "tab " << static_cast<int>(category) << " shows no card " << card;
  }
  std::string Describe(int id) {
    auto* screen = Screen();
    if (screen == nullptr) return ", no screen";
    auto* card = screen->Card(id);
    return std::string(", loading ") + (screen->IsLoadingShown() ? "shown" : "hidden") +
           (card == nullptr
                ? ", no card"
                : ", card state " + std::to_string(static_cast<int>(card->Data().state)) +
                      (card->isVisible() ? " visible" : " hidden"));
  }
  void Tap(int id) { QTest::mouseClick(Card(id), Qt::LeftButton); }
  bool Granted(const std::string& placement) {
    const auto grants = servers_.Web().Grants();
    return std::any_of(grants.begin(), grants.end(),
                       [&](const auto& grant) { return grant.item == placement; });
  }
};

TEST_F(CollectionRoad, SwitchTabsPutASkinInUsePickAnEmojiAndUnlockACloth) {
  SignInAsGuest();
  if (HasFatalFailure()) return;
  OpenCollection(101, CardState::Selected);
  if (HasFatalFailure()) return;
  Advance(1);
  Shoot("road_collection");

  // Another bone skin: in use here, and the table's skin once the server's look comes back.
  Tap(102);
  ASSERT_TRUE(PumpUntil([&] { return Shows(102, CardState::Selected); }));
  EXPECT_EQ(Card(101)->Data().state, CardState::Unlocked);
  auto bone_skin = Project().Resolve<table::BoneSkinProvider>();
  ASSERT_TRUE(PumpUntil([&] { return bone_skin->AssetName() == std::string("Tiles/marble"); }))
      << "the table's skin is " << bone_skin->AssetName().value_or("none");

  // A frame put in use: the profile's frame follows the server's look.
  ShowTab(CollectionCategory::AvatarFrame, 122, CardState::Unlocked);
  if (HasFatalFailure()) return;
  Tap(122);
  auto& player = *Project().Resolve<core::IPlayerGlobalData>();
  ASSERT_TRUE(PumpUntil([&] { return player.AvatarFrameName() == "frame_silver"; }))
      << "the profile's frame is '" << player.AvatarFrameName() << "'";

  // An emoji picked: the chat's stickers follow when the screen is left.
  ShowTab(CollectionCategory::Emoji, 503, CardState::Unlocked);
  if (HasFatalFailure()) return;
  Tap(503);
  ASSERT_TRUE(PumpUntil([&] { return Shows(503, CardState::Selected); }));
  ASSERT_TRUE(PumpUntil([&] { return Screen()->Slots()->SlotIds()[4] == 503; }));
  Advance(1);
  Shoot("road_collection_emoji");
  auto chat = Project().Resolve<game::IChatModel>();
  const auto listed = [&](int id) {
    const auto& emoji = chat->Emoji().Items();
    return std::any_of(emoji.begin(), emoji.end(), [&](const auto& e) { return e->id == id; });
  };
  EXPECT_FALSE(listed(503));
  ASSERT_TRUE(Press("NavHome"));
  ASSERT_TRUE(PumpUntil([&] { return Active("Lobby_Main") && listed(503); }))
      << "the chat's stickers never listed the emoji";

  // The blue cloth for an advert: one step of progress unlocks it, here and on the server.
  OpenCollection(503, CardState::Selected);
  if (HasFatalFailure()) return;
  ShowTab(CollectionCategory::Background, 112, CardState::WatchAds);
  if (HasFatalFailure()) return;
  Tap(112);
  ASSERT_TRUE(PumpUntil([&] { return Find<stand_ins::AdvertScreen>() != nullptr; }))
      << "no advert on screen";
  ASSERT_TRUE(Press("advert_earn_reward"));
  ASSERT_TRUE(PumpUntil([&] { return Granted("_collection_item_112"); })) << "no reward call";
  ASSERT_TRUE(Press("advert_close"));
  ASSERT_TRUE(PumpUntil([&] { return Shows(112, CardState::Unlocked); }));
  ASSERT_TRUE(Press("NavHome"));
  ASSERT_TRUE(PumpUntil([&] { return Active("Lobby_Main"); }));
  OpenCollection(112, CardState::Unlocked);
  if (HasFatalFailure()) return;
  Shoot("road_collection_cloths");
  // Put in use, it becomes the table's cloth.
  Tap(112);
  auto cloth = Project().Resolve<table::DeskSkinProvider>();
  ASSERT_TRUE(PumpUntil([&] { return cloth->AssetName() == std::string("Backgrounds/blue"); }))
      << "the table's cloth is " << cloth->AssetName().value_or("none");
}

}  // namespace
}  // namespace app
