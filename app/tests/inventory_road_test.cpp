// The inventory through the whole client against the stand-in: a guest opens the inventory
// from the lobby's bottom bar and sees every group; a chest's pop-over leads to its full info
// and back; a pack opens, deals its cards and, for the
// desktop network's advert, its extra card, whose pieces the stand-in credits; back in the
// inventory there is one pack fewer; using a bone skin puts it in use; a pack is bought for
// tickets.

#include <gtest/gtest.h>

#include <QTest>
#include <string>

#include "client_road.h"
#include "collections/api/inventory.h"
#include "collections/protocol/pack_opening/open_pack_reply.h"
#include "collections/ui/chest_info/chest_info_popup_widget.h"
#include "collections/ui/inventory_item_widget.h"
#include "collections/ui/inventory_widget.h"
#include "collections/ui/pack_opening/open_pack_widget.h"
#include "collections/ui/rewards_popover.h"
#include "core/commands/execution_guard.h"
#include "core/settings/client_info.h"
#include "kit/ui/cards/additional_card_widget.h"
#include "kit/ui/cards/unified_card_widget.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/request_button.h"
#include "kit/ui/widgets/text_label.h"
#include "platform_stand_ins/desktop_adverts.h"
#include "wire/messaging/response_cache.h"

namespace app {
namespace {

class InventoryRoad : public testing::ClientRoad {
 protected:
  void SetUp() override {
    StartServers(QuickBots());
    if (HasFatalFailure()) return;
    adverts_->consent = "allow";
    StartClient();
  }
  collections::ui::InventoryWidget* Screen() { return Find<collections::ui::InventoryWidget>(); }
  collections::ui::InventoryItemWidget* Item(int id) {
    auto* screen = Screen();
    return screen == nullptr ? nullptr : screen->Item(id);
  }
  // The item's counter as the screen shows it, empty while it is not listed.
  std::string Counter(int id) {
    auto* item = Item(id);
    return item == nullptr ? std::string() : item->Data().counter;
  }
  // Scrolls the item's card into the list's window and clicks the button `pick` gives of it.
  // Each reply rebuilds the cards, so the card is looked up again on every frame.
  template <class Pick>
  void Click(int id, Pick pick) {
    const auto ready = [&] {
      auto* item = Item(id);
      if (item == nullptr) return false;
      Screen()->SetScrollOffset(item->y() / kit::ui::UnitOf(Screen()));
      QAbstractButton* button = pick(item);
      return button->isVisible() && button->isEnabled();
    };
    ASSERT_TRUE(PumpUntil(ready)) << "item " << id << " offers no such button";
    QAbstractButton* button = pick(Item(id));
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  }
};

TEST_F(InventoryRoad, OpenAPackUseASkinAndBuyAPack) {
  SignInAsGuest();
  if (HasFatalFailure()) return;

  // The bottom bar's inventory button: the list of the stand-in's data.
  ASSERT_TRUE(Press("NavInventory"));
  ASSERT_TRUE(PumpUntil([&] { return Active("Inventory") && Counter(1) == "2"; }))
      << "no inventory; shown: " << ActiveScenes();
  for (int id : {2, 11, 12, 21, 22, 31, 41, 51}) EXPECT_NE(Item(id), nullptr) << id;
  Advance(1);
  Shoot("road_inventory");
  // The wooden chest's info button opens its pop-over with the settings' rewards.
  Click(11, [](auto* item) { return item->InfoButton(); });
  ASSERT_TRUE(PumpUntil([&] { return Screen()->IsShown(); })) << "no pop-over";
  Shoot("road_inventory_chest_popover");
  // Its details: the chest-info popup over the inventory, which has its context back after.
  ASSERT_TRUE(Press(collections::ui::kChestDetailsButtonName));
  ASSERT_TRUE(PumpUntil([&] { return Active("ChestInfo_Popup"); }))
      << "no chest info; shown: " << ActiveScenes();
  Advance(0.5);
  Shoot("road_chest_info_popup");
  ASSERT_TRUE(Press(collections::ui::kChestInfoBackName));
  ASSERT_TRUE(PumpUntil([&] { return !Active("ChestInfo_Popup") && Active("Inventory"); }));
  EXPECT_EQ(Project().Resolve<core::IContextManger>()->TopContext(),
            core::ExecutionContext::Inventory);

  // Open a pack: it falls in and waits for a tap, counting its five cards and the extra one.
  Click(1, [](auto* item) { return item->OpenButton(); });
  ASSERT_TRUE(PumpUntil([&] { return Active("Pack_Opening"); }))
      << "no pack opening; shown: " << ActiveScenes();
  collections::ui::OpenPackWidget* pack = nullptr;
  ASSERT_TRUE(PumpUntil([&] {
    pack = Find<collections::ui::OpenPackWidget>();
    return pack != nullptr && pack->Counter() == "6";
  })) << "the pack did not land";
  Shoot("road_pack_opening_closed");
  const auto tap = [&] {
    pack = Find<collections::ui::OpenPackWidget>();
    QTest::mouseClick(pack, Qt::LeftButton, {}, QPoint(pack->width() / 2, pack->height() / 8));
  };
  tap();
  ASSERT_TRUE(PumpUntil([&] { return pack->Counter() == "4"; })) << "no deal";
  Advance(0.8);
  Shoot("road_pack_opening_mid_deal");
  // The last card is the extra one, face down with its watch button; its advert reveals it.
  ASSERT_TRUE(PumpUntil([&] { return Button(collections::ui::kExtraCardWatchName) != nullptr; }))
      << "no extra card";
  const std::string uid = Project().Resolve<core::IClientInfo>()->GetUserId();
  auto answer =
      Project().Resolve<core::IResponseCache>()->GetEventResponse(core::ResponseKey::OpenPack());
  ASSERT_TRUE(answer);
  auto extra = collections::protocol::ReadExtraCard(answer->Value().get());
  ASSERT_TRUE(extra && extra->MainReward());
  const std::string extra_item = extra->MainReward()->Name();
  const int pieces = servers_.Inventory()->Pieces(uid, extra_item);
  ASSERT_TRUE(Press(collections::ui::kExtraCardWatchName));
  ASSERT_TRUE(PumpUntil([&] { return Find<stand_ins::AdvertScreen>() != nullptr; }))
      << "no advert on screen";
  ASSERT_TRUE(Press("advert_earn_reward"));
  ASSERT_TRUE(Press("advert_close"));
  ASSERT_TRUE(PumpUntil([&] { return Find<stand_ins::AdvertScreen>() == nullptr; }));
  ASSERT_TRUE(PumpUntil([&] {
    auto* card = Find<kit::ui::AdditionalCardWidget>();
    return card != nullptr && card->FaceWidget().isVisibleTo(card);
  })) << "the extra card stayed face down";
  EXPECT_TRUE(PumpUntil([&] {
    return servers_.Inventory()->Pieces(uid, extra_item) == pieces + extra->MainReward()->Value();
  })) << "the stand-in did not credit "
      << extra_item;
  Advance(1.0);
  Shoot("road_pack_opening_extra_card");
  // The last tap goes back.
  ASSERT_TRUE(PumpUntil([&] { return !pack->BottomText().isEmpty(); })) << "no end";
  tap();
  // The count drops at once; the list read again on the return then says the same.
  auto& inventory = *Project().Resolve<collections::Inventory>();
  ASSERT_TRUE(PumpUntil([&] {
    return Active("Inventory") && inventory.IsActualData() && Counter(1) == "1";
  })) << "no inventory with one pack; shown: "
      << ActiveScenes();

  // Use the marble bone skin: it is in use, the classic one offers use again.
  Click(22, [](auto* item) { return item->UseButton(); });
  ASSERT_TRUE(PumpUntil([&] { return Item(22) && Item(22)->InUseLabel()->isVisibleTo(Item(22)); }))
      << "in use " << (Item(22) ? Item(22)->Data().bar_in_use : false) << ", use "
      << (Item(22) ? Item(22)->Data().bar_use : false);
  EXPECT_TRUE(Item(21)->UseButton()->isVisibleTo(Item(21)));

  // Buy the golden pack for tickets when the guest has enough: the server's next list counts
  // it.
  auto& player = *Project().Resolve<core::IPlayerGlobalData>();
  if (player.TicketsBalance() >= 100) {
    Click(2, [](auto* item) { return item->PurchaseButton(); });
    ASSERT_TRUE(PumpUntil([&] { return Counter(2) == "1"; })) << "the pack was not bought";
    EXPECT_TRUE(Item(2)->OpenButton()->isVisibleTo(Item(2)));
  }
  Shoot("road_inventory_after");
}

}  // namespace
}  // namespace app
