// The VIP side of the stand-in: a granted VIP receipt adds its product's length to the player's
// VIP time and pushes the new player info at once (again and it adds on); a receipt for a
// product the shop does not sell as VIP grants no time; the policy and terms pages are served.

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/frame_loop.h"
#include "engine/http_client.h"
#include "raw_client.h"
#include "server_fixture.h"
#include "stand_in/stand_in_servers.h"
#include "stand_in/web_service.h"

namespace stand_in::testing {
namespace {

constexpr std::uint8_t kPlayerInfo = 130;
constexpr int kDay = 24 * 3600;

class VipGrants : public ::testing::Test {
 protected:
  VipGrants() {
    StandInServersOptions options;
    options.built_in_folder = STAND_IN_DATA_DIR;
    std::string error;
    EXPECT_TRUE(servers_.Start(options, &error)) << error;
  }

  static int VipSeconds(const std::optional<Value>& reply) {
    EXPECT_TRUE(reply) << "no player-info reply";
    if (!reply) return -1;
    return VipSecondsIn(ParamsOf(*reply));
  }
  static int VipSecondsIn(const Map& info) {
    for (const MapEntry& entry : info) {
      if (entry.key.AsInt() == 12) return static_cast<int>(entry.value.AsInt().value_or(-1));
    }
    return -1;
  }

  std::optional<engine::HttpResponse> Send(engine::HttpRequest request) {
    engine::FrameLoop loop;
    engine::VirtualClock clock(loop);
    engine::HttpClient http(loop);
    std::optional<engine::HttpResponse> result;
    http.Send(std::move(request), [&](engine::HttpResponse response) { result = response; });
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!result && std::chrono::steady_clock::now() < limit) {
      http.WaitForActivity(std::chrono::milliseconds(10));
      clock.Frame();
    }
    return result;
  }

  // A sandbox-signed receipt for the product, as the desktop store writes it.
  void Buy(const std::string& uid, const std::string& transaction, const std::string& product) {
    const std::string token = "token-" + transaction;
    const nlohmann::json receipt{
        {"orderId", transaction},
        {"productId", product},
        {"purchaseToken", token},
        {"signature", SandboxReceiptSignature(transaction, product, token)}};
    const auto reply = Send(engine::HttpRequest::Post(servers_.Web().BaseUrl() + kStoreReceiptPath,
                                                      nlohmann::json{{"uid", uid},
                                                                     {"game", "tessoria"},
                                                                     {"transactionId", transaction},
                                                                     {"store", "gp"},
                                                                     {"receipt", receipt.dump()}}
                                                          .dump()));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
  }

  StandInServers servers_;
};

TEST_F(VipGrants, AVipReceiptAddsItsLengthAndPushesItAtOnce) {
  RawClient master(servers_.Realtime().MasterPort());
  master.Request(op::kAuthenticate,
                 Map{{"game", "tessoria"}, {"uid", "dev:vip"}, {"version", "1.0"}});
  ASSERT_TRUE(master.NextOf(op::kAuthenticate));
  master.Request(op::kJoinLobby, ClientParams({{0, "tessoria"}}));
  EXPECT_EQ(VipSeconds(master.NextOf(kPlayerInfo)), 0);

  Buy("dev:vip", "t-1", "vip_month");
  const int month = VipSeconds(master.NextOf(kPlayerInfo));
  EXPECT_GT(month, 30 * kDay - 60);
  EXPECT_LE(month, 30 * kDay);
  Buy("dev:vip", "t-2", "vip_week");
  const int more = VipSeconds(master.NextOf(kPlayerInfo));
  EXPECT_GT(more, 37 * kDay - 60);
  EXPECT_LE(more, 37 * kDay);
  // A "vip" receipt for a product the shop does not sell as VIP: no time.
  Buy("dev:vip", "t-3", "vip_lifetime");
  EXPECT_LE(VipSecondsIn(*servers_.Lobby()->PlayerInfoOf("dev:vip")), more);
}

TEST_F(VipGrants, ThePolicyAndTermsPagesAreServed) {
  for (const char* path : {kPolicyPagePath, kTermsPagePath}) {
    const auto page = Send(engine::HttpRequest::Get(servers_.Web().BaseUrl() + path));
    ASSERT_TRUE(page) << path;
    EXPECT_EQ(page->status, 200) << path;
    EXPECT_NE(page->body.find("<h1>"), std::string::npos) << path;
  }
}

}  // namespace
}  // namespace stand_in::testing
