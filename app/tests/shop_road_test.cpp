// The shop through the whole client against the stand-in: a coin pack bought in the sandbox
// store spins its card, lets coins fly and the top bar then shows the balance the server
// pushed; a receipt the web service could not take before the client was killed is delivered
// at the next start and credited once; a cancelled purchase leaves the balance; on the relay
// route a pack paid on the stand-in's confirmation page reaches the balance.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client_road.h"
#include "core/models/player_global_data.h"
#include "engine/frame_loop.h"
#include "engine/http_client.h"
#include "store/receipts/store_receipts.h"
#include "store/ui/shop_widget.h"

namespace app {
namespace {

using store::views::ShopCategory;

class ShopRoad : public testing::ClientRoad {
 protected:
  void SetUp() override {
    StartServers(QuickBots());
    if (HasFatalFailure()) return;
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
  void ToTheShop() {
    if (PumpUntil([&] { return Active("Login") || Active("Lobby_Main"); }) && Active("Login")) {
      ASSERT_TRUE(Press(accounts::ui::kGuestButtonName));
    }
    ASSERT_TRUE(PumpUntil([&] { return Active("Lobby_Main"); })) << "no lobby";
    ASSERT_TRUE(PumpUntil([&] { return Player().CoinsBalance() > 0; })) << "no balance";
    ASSERT_TRUE(Press("NavShop"));
    WaitForTheShop();
  }
  void WaitForTheShop() {
    ASSERT_TRUE(PumpUntil([&] {
      auto* shop = Find<store::ui::ShopWidget>();
      return Active("Shop") && shop != nullptr && shop->Card(ShopCategory::Coins, 0) != nullptr &&
             shop->Card(ShopCategory::Coins, 0)->Button()->isEnabled();
    })) << "no shop; shown: "
        << ActiveScenes();
    Advance(1.0);
  }
  QAbstractButton* FirstCoinsButton() {
    auto* shop = Find<store::ui::ShopWidget>();
    auto* card = shop ? shop->Card(ShopCategory::Coins, 0) : nullptr;
    return card ? static_cast<QAbstractButton*>(card->Button()) : nullptr;
  }
  core::IPlayerGlobalData& Player() { return *Project().Resolve<core::IPlayerGlobalData>(); }

  std::vector<std::string> asked_;
  std::function<void(stand_ins::SandboxChoice)> waiting_;
};

TEST_F(ShopRoad, ACoinPackBoughtInTheSandboxShowsTheServersNewBalance) {
  ToTheShop();
  Shoot("shop_road_shop");
  const int before = Player().CoinsBalance();
  QTest::mouseClick(FirstCoinsButton(), Qt::LeftButton);
  ASSERT_TRUE(PumpUntil([&] { return !asked_.empty(); })) << "the sandbox was not asked";
  EXPECT_EQ(asked_, std::vector<std::string>{"coins_small"});
  // While the store asks, the card's button spins and takes no press.
  EXPECT_FALSE(FirstCoinsButton()->isEnabled());
  Shoot("shop_road_purchase_in_flight");
  Answer(stand_ins::SandboxChoice::Buy);
  ASSERT_TRUE(PumpUntil([&] { return Player().CoinsBalance() == before + 5000; }))
      << "balance " << Player().CoinsBalance() << ", expected " << before + 5000;
  ASSERT_TRUE(PumpUntil([&] { return FirstCoinsButton()->isEnabled(); }));
  ASSERT_TRUE(
      PumpUntil([&] { return Project().Resolve<store::StoreReceiptsData>()->Count() == 0; }));
  Advance(1.0);
  Shoot("shop_road_bought");
  // A cancelled purchase shows the warning and leaves the balance.
  QTest::mouseClick(FirstCoinsButton(), Qt::LeftButton);
  ASSERT_TRUE(PumpUntil([&] { return waiting_ != nullptr; }));
  Answer(stand_ins::SandboxChoice::Cancel);
  Advance(2.0);
  EXPECT_EQ(Player().CoinsBalance(), before + 5000);
}

TEST_F(ShopRoad, AReceiptLeftByAKilledClientIsCreditedOnceAtTheNextStart) {
  ToTheShop();
  const int before = Player().CoinsBalance();
  servers_.Web().SetStoreUnavailable(true);
  QTest::mouseClick(FirstCoinsButton(), Qt::LeftButton);
  ASSERT_TRUE(PumpUntil([&] { return waiting_ != nullptr; }));
  Answer(stand_ins::SandboxChoice::Buy);
  ASSERT_EQ(Project().Resolve<store::StoreReceiptsData>()->Count(), 1u);
  Advance(6.0);  // posted and refused for now, again and again
  EXPECT_EQ(Player().CoinsBalance(), before);
  // The client goes away with the receipt queued; the service comes back.
  ostrin::OstrinNetwork::Client().Disconnect();
  runtime_.reset();
  servers_.Web().SetStoreUnavailable(false);
  StartClient();
  ToTheShop();
  ASSERT_TRUE(PumpUntil([&] { return Player().CoinsBalance() == before + 5000; }))
      << "balance " << Player().CoinsBalance() << ", expected " << before + 5000;
  ASSERT_TRUE(
      PumpUntil([&] { return Project().Resolve<store::StoreReceiptsData>()->Count() == 0; }));
  Advance(6.0);
  EXPECT_EQ(Player().CoinsBalance(), before + 5000);
}

// The relay route (player-info key 19, set by the stand-in's "alternative_payments"): the
// client creates the payment and opens the stand-in's confirmation page; the player pays there
// and the client, polling the relay, sees it paid and the stand-in's credit reaches the top bar.
class ShopRelayRoad : public ShopRoad {
 protected:
  void SetUp() override {
    std::ofstream(std::filesystem::path(stand_in_folder_.Path()) / "player.json")
        << R"({"alternative_payments": true})";
    ShopRoad::SetUp();
  }
  // The player's press of a link on the confirmation page: the answer's status.
  int Visit(const std::string& url) {
    engine::FrameLoop loop;
    engine::VirtualClock clock(loop);
    engine::HttpClient http(loop);
    std::optional<int> status;
    http.Send(engine::HttpRequest::Get(url),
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

TEST_F(ShopRelayRoad, ACoinPackPaidOnTheConfirmationPageShowsTheServersNewBalance) {
  SignInAsGuest();
  if (HasFatalFailure()) return;
  // The lobby announces that purchases are back (the relay route is on); its button leads to
  // the shop.
  ASSERT_TRUE(PumpUntil([&] { return Button("SystemMessageGreenButton") != nullptr; }));
  Advance(0.5);  // read
  ASSERT_TRUE(Press("SystemMessageGreenButton"));
  WaitForTheShop();
  if (HasFatalFailure()) return;
  const int before = Player().CoinsBalance();
  QTest::mouseClick(FirstCoinsButton(), Qt::LeftButton);
  const std::string confirm = servers_.Web().BaseUrl() + "/yookassa/confirm/";
  ASSERT_TRUE(PumpUntil([&] {
    return !opened_urls_.empty() && opened_urls_.back().rfind(confirm, 0) == 0;
  })) << "no confirmation page opened";
  EXPECT_TRUE(asked_.empty()) << "the sandbox store was asked on the relay route";
  EXPECT_FALSE(FirstCoinsButton()->isEnabled());
  // The page's answer sends the browser back to the game's own address, which a plain HTTP
  // client cannot follow; the payment is settled either way.
  Visit(opened_urls_.back() + "/pay");
  ASSERT_TRUE(PumpUntil([&] { return Player().CoinsBalance() == before + 5000; }))
      << "balance " << Player().CoinsBalance() << ", expected " << before + 5000;
  ASSERT_TRUE(PumpUntil([&] { return FirstCoinsButton()->isEnabled(); }));
  Advance(6.0);
  EXPECT_EQ(Player().CoinsBalance(), before + 5000);
}

}  // namespace
}  // namespace app
