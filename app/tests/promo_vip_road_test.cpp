// The VIP popup through the whole client against the stand-in: the lobby's VIP button opens it
// with the stand-in shop's week, month and year offers (the week selected); the month is picked;
// a VIP receipt for it, as the desktop sandbox store sends it, turns the popup to its VIP state
// and the lobby's VIP button counts the time the stand-in pushed; the policy link opens the
// stand-in's page.

#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "client_road.h"
#include "core/models/player_global_data.h"
#include "engine/frame_loop.h"
#include "engine/http_client.h"
#include "kit/ui/widgets/text_label.h"
#include "stand_in/web_service.h"
#include "store/ui/promo_vip_widget.h"
#include "store/ui/vip_offer_tile.h"

namespace app {
namespace {

using store::views::VipDurationType;

class PromoVipRoad : public testing::ClientRoad {
 protected:
  void SetUp() override {
    StartServers(QuickBots());
    if (HasFatalFailure()) return;
    StartClient();
  }
  // A sandbox-signed receipt for the product, posted as the desktop store posts it; the status.
  int SendReceipt(const std::string& uid, const std::string& product) {
    const std::string transaction = "road-1", token = "token-road-1";
    const nlohmann::json receipt{
        {"orderId", transaction},
        {"productId", product},
        {"purchaseToken", token},
        {"signature", stand_in::SandboxReceiptSignature(transaction, product, token)}};
    engine::FrameLoop loop;
    engine::VirtualClock clock(loop);
    engine::HttpClient http(loop);
    std::optional<int> status;
    http.Send(engine::HttpRequest::Post(servers_.Web().BaseUrl() + stand_in::kStoreReceiptPath,
                                        nlohmann::json{{"uid", uid},
                                                       {"game", "tessoria"},
                                                       {"transactionId", transaction},
                                                       {"store", "gp"},
                                                       {"receipt", receipt.dump()}}
                                            .dump()),
              [&](engine::HttpResponse response) { status = response.status; });
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!status && std::chrono::steady_clock::now() < limit) {
      http.WaitForActivity(std::chrono::milliseconds(10));
      clock.Frame();
      Frame();
    }
    return status.value_or(0);
  }
};

TEST_F(PromoVipRoad, TheMonthBoughtTurnsThePopupVipAndTheLinksOpenTheStandInsPages) {
  ASSERT_TRUE(PumpUntil([&] { return Active("Login"); })) << "no login";
  ASSERT_TRUE(Press(accounts::ui::kGuestButtonName));
  ASSERT_TRUE(PumpUntil([&] { return Active("Lobby_Main"); })) << "no lobby";
  auto& player = *Project().Resolve<core::IPlayerGlobalData>();
  ASSERT_TRUE(PumpUntil([&] { return player.CoinsBalance() > 0; })) << "no balance";
  EXPECT_EQ(player.VipTimer(), 0);

  ASSERT_TRUE(Press("VipButton"));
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

  // The store's receipt for the month, granted by the stand-in, which pushes the VIP time.
  const auto players = servers_.Lobby()->Players();
  ASSERT_EQ(players.size(), 1u);
  ASSERT_EQ(SendReceipt(players[0].first, "vip_month"), 200);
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

  // A VIP's purchase button closes the popup; the lobby's VIP button counts the month down.
  ASSERT_TRUE(Press(store::ui::kVipPurchaseName));
  ASSERT_TRUE(PumpUntil([&] { return !Active("PromoVip") && Active("Lobby_Main"); }))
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
