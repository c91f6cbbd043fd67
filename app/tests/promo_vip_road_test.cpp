// The VIP popup through the whole client against the stand-in: the shop's VIP ribbon opens it
// with the stand-in shop's week, month and year offers (the week selected); the month is picked
// and bought with Continue in the sandbox store; the stand-in's grant turns the popup to its VIP
// state and the lobby's VIP button counts the time the stand-in pushed; the policy links open
// the stand-in's pages.

#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "client_road.h"
#include "core/models/player_global_data.h"
#include "kit/ui/widgets/text_label.h"
#include "store/ui/promo_vip_widget.h"
#include "store/ui/shop_widget.h"
#include "store/ui/vip_offer_tile.h"

namespace app {
namespace {

using store::views::VipDurationType;

class PromoVipRoad : public testing::ClientRoad {
 protected:
  void SetUp() override {
    StartServers(QuickBots());
    if (HasFatalFailure()) return;
    // The sandbox store's confirm dialog, answered by the test as a player would.
    sandbox_confirm_ = [this](const std::string& id, const std::string&,
                              std::function<void(stand_ins::SandboxChoice)> done) {
      asked_.push_back(id);
      waiting_ = std::move(done);
    };
    StartClient();
  }
  void Answer(stand_ins::SandboxChoice choice) {
    ASSERT_TRUE(waiting_);
    auto done = std::exchange(waiting_, {});
    done(choice);
  }

  std::vector<std::string> asked_;
  std::function<void(stand_ins::SandboxChoice)> waiting_;
};

TEST_F(PromoVipRoad, TheMonthBoughtTurnsThePopupVipAndTheLinksOpenTheStandInsPages) {
  SignInAsGuest();
  if (HasFatalFailure()) return;
  auto& player = *Project().Resolve<core::IPlayerGlobalData>();
  ASSERT_TRUE(PumpUntil([&] { return player.CoinsBalance() > 0; })) << "no balance";
  EXPECT_EQ(player.VipTimer(), 0);

  // The shop's VIP ribbon opens the popup.
  ASSERT_TRUE(Press("NavShop"));
  store::ui::ShopWidget* shop = nullptr;
  ASSERT_TRUE(PumpUntil([&] {
    shop = Find<store::ui::ShopWidget>();
    return Active("Shop") && shop != nullptr && shop->Ribbon()->isVisible();
  })) << "no shop; shown: "
      << ActiveScenes();
  Advance(1.0);
  QTest::mouseClick(shop->Ribbon(), Qt::LeftButton);
  store::ui::PromoVipWidget* popup = nullptr;
  ASSERT_TRUE(PumpUntil([&] {
    popup = Find<store::ui::PromoVipWidget>();
    return Active("PromoVip") && popup != nullptr && popup->Tile(VipDurationType::Year).isVisible();
  })) << "no VIP popup with its offers; shown: "
      << ActiveScenes();
  EXPECT_TRUE(popup->Tile(VipDurationType::Week).IsSelected());
  EXPECT_NE(popup->Tile(VipDurationType::Month).Texts().middle.find("$7.99"), std::string::npos);
  Advance(1.2);
  Shoot("promo_vip_road_offers");

  QTest::mouseClick(&popup->Tile(VipDurationType::Month), Qt::LeftButton);
  ASSERT_TRUE(PumpUntil([&] { return popup->Tile(VipDurationType::Month).IsSelected(); }));
  EXPECT_FALSE(popup->Tile(VipDurationType::Week).IsSelected());

  // Continue buys the month in the sandbox store; the stand-in grants the receipt and pushes
  // the VIP time.
  ASSERT_TRUE(Press(store::ui::kVipPurchaseName));
  ASSERT_TRUE(PumpUntil([&] { return !asked_.empty(); })) << "the sandbox was not asked";
  EXPECT_EQ(asked_, std::vector<std::string>{"vip_month"});
  EXPECT_FALSE(popup->VipActive());
  Answer(stand_ins::SandboxChoice::Buy);
  ASSERT_TRUE(PumpUntil([&] { return popup->VipActive(); })) << "the popup did not turn VIP";
  EXPECT_GT(player.VipTimer(), 29 * 24 * 3600);
  EXPECT_FALSE(popup->Tile(VipDurationType::Month).isVisible());
  Advance(1.0);
  Shoot("promo_vip_road_vip");

  ASSERT_TRUE(Press(store::ui::kVipPolicyName));
  ASSERT_TRUE(PumpUntil([&] { return !opened_urls_.empty(); }));
  EXPECT_EQ(opened_urls_.back(), servers_.Web().BaseUrl() + "/tessoria/policy.html");
  ASSERT_TRUE(Press(store::ui::kVipTermsName));
  ASSERT_TRUE(PumpUntil([&] { return opened_urls_.size() == 2; }));
  EXPECT_EQ(opened_urls_.back(), servers_.Web().BaseUrl() + "/tessoria/tos.html");

  // A VIP's purchase button closes the popup back to the shop; the lobby's VIP button counts
  // the month down.
  ASSERT_TRUE(Press(store::ui::kVipPurchaseName));
  ASSERT_TRUE(PumpUntil([&] { return !Active("PromoVip") && Active("Shop"); }))
      << "shown: " << ActiveScenes();
  EXPECT_EQ(asked_.size(), 1u) << "a VIP's Continue bought again";
  ASSERT_TRUE(Press("NavHome"));
  ASSERT_TRUE(PumpUntil([&] { return !Active("Shop") && Active("Lobby_Main"); }))
      << "shown: " << ActiveScenes();
  const auto vip_countdown = [&] {
    for (QWidget* widget : runtime_->Window().findChildren<QWidget*>()) {
      auto* label = dynamic_cast<kit::ui::TextLabel*>(widget);
      if (label != nullptr && label->isVisible() && label->Text().startsWith("29d")) return true;
    }
    return false;
  };
  ASSERT_TRUE(PumpUntil(vip_countdown)) << "the lobby shows no month of VIP";
  Advance(1.0);
  Shoot("promo_vip_road_lobby");
}

}  // namespace
}  // namespace app
