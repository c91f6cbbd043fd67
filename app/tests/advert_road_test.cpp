// The adverts in the running client against the whole stand-in: with the player's consent the
// quick game's advert bet shows the desktop network's advert, whose reward the network reports
// to the stand-in, which then offers the game for the advert; declined, no advert loads and
// the card's advert leads to no advert. A lost stake's cashback is claimed for an advert, and
// the balance the client shows is the one the stand-in granted.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "client_road.h"
#include "core/models/player_global_data.h"
#include "core/settings/client_info.h"
#include "kit/ui/widgets/game_button.h"
#include "platform_stand_ins/desktop_adverts.h"
#include "results/ui/cashback_widget.h"
#include "results/ui/game_over_widget.h"

namespace app {
namespace {

class AdvertRoad : public testing::ClientRoad {
 protected:
  void StartWithConsent(const char* consent,
                        stand_in::GameRoomOptions game = ClientRoad::QuickBots()) {
    StartServers(std::move(game));
    if (HasFatalFailure()) return;
    adverts_->consent = consent;
    StartClient();
  }
  // From the login to the quick game's bets.
  void OpenQuickGame() {
    SignInAsGuest();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Press("PlayButton"));
    ASSERT_TRUE(PumpUntil([&] { return Active("QuickGame"); })) << "no quick game";
  }
  bool Granted(const std::string& placement) {
    const auto grants = servers_.Web().Grants();
    return std::any_of(grants.begin(), grants.end(),
                       [&](const auto& grant) { return grant.item == placement; });
  }
};

TEST_F(AdvertRoad, TheAdvertBetShowsTheAdvertAndItsRewardOffersTheGame) {
  StartWithConsent("allow");
  if (HasFatalFailure()) return;
  OpenQuickGame();
  if (HasFatalFailure()) return;
  // The first tier is played for an advert.
  ASSERT_TRUE(Press("BetWatchAd0"));
  ASSERT_TRUE(PumpUntil([&] { return Find<stand_ins::AdvertScreen>() != nullptr; }))
      << "no advert on screen";
  Shoot("advert_road_countdown");
  ASSERT_TRUE(Press("advert_earn_reward"));
  ASSERT_TRUE(PumpUntil([&] { return Granted("_training"); })) << "no reward call";
  Shoot("advert_road_rewarded");
  ASSERT_TRUE(Press("advert_close"));
  ASSERT_TRUE(PumpUntil([&] { return Find<stand_ins::AdvertScreen>() == nullptr; }));

  // The stand-in now offers the game for the advert: the card plays.
  ASSERT_TRUE(Press("BetPlay0"));
  ASSERT_TRUE(PumpUntil([&] { return Active("Search Opponents"); })) << "no search";
}

TEST_F(AdvertRoad, DeclinedConsentLoadsNoAdvert) {
  StartWithConsent("decline");
  if (HasFatalFailure()) return;
  OpenQuickGame();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Press("BetWatchAd0"));
  // The press ends without an advert, and the card takes touches again.
  ASSERT_TRUE(PumpUntil([&] { return Button("BetWatchAd0") != nullptr; }));
  EXPECT_EQ(Find<stand_ins::AdvertScreen>(), nullptr);
  EXPECT_TRUE(servers_.Web().Grants().empty());
  EXPECT_EQ(Button("BetPlay0"), nullptr);
}

TEST_F(AdvertRoad, ALostStakeClaimsItsCashbackForAnAdvertAndTheBalanceIsTheServers) {
  // The person never moves: the stand-in plays every turn for them when its time runs out.
  stand_in::GameRoomOptions game = QuickBots();
  game.turn_time = std::chrono::milliseconds(150);
  StartWithConsent("allow", game);
  if (HasFatalFailure()) return;
  SitAtQuickGame({"draw", 2, "cashback"});
  if (HasFatalFailure()) return;
  ASSERT_TRUE(PumpUntil([&] { return Active("GameOver"); }, std::chrono::seconds(240)))
      << "no results; shown: " << ActiveScenes();
  ASSERT_TRUE(PumpUntil([&] {
    return Button(results::ui::kClaimButtonName) != nullptr ||
           Button(results::ui::kMoveToLobbyButtonName) != nullptr;
  }));
  if (Button(results::ui::kClaimButtonName) == nullptr) {
    GTEST_SKIP() << "the seeded game was not lost: no cashback to claim";
  }
  // The interstitial the leave chain showed on the way to the results comes off first.
  if (auto* interstitial = Find<stand_ins::AdvertScreen>()) {
    EXPECT_FALSE(interstitial->EarnButton()->isVisible());
    Shoot("advert_road_interstitial");
    ASSERT_TRUE(Press("advert_close"));
    ASSERT_TRUE(PumpUntil([&] { return Find<stand_ins::AdvertScreen>() == nullptr; }));
  }
  ASSERT_TRUE(Press(results::ui::kClaimButtonName));
  ASSERT_TRUE(PumpUntil([&] { return Find<stand_ins::AdvertScreen>() != nullptr; }));
  ASSERT_TRUE(Press("advert_earn_reward"));
  ASSERT_TRUE(Press("advert_close"));
  const std::string uid = Project().Resolve<core::IClientInfo>()->GetUserId();
  auto& player = *Project().Resolve<core::IPlayerGlobalData>();
  ASSERT_TRUE(PumpUntil([&] {
    const auto grants = servers_.Web().Grants();
    return !grants.empty() && grants.back().item.rfind("_cashback_", 0) == 0;
  })) << "no cashback reward call";
  ASSERT_TRUE(PumpUntil([&] {
    return !Active("Cashback Popup") && Button(results::ui::kMoveToLobbyButtonName) != nullptr;
  }));
  Advance(1.0);
  Shoot("advert_road_cashback_results");
  // At the table the client is off the master, so the fresh balance comes with the lobby.
  ASSERT_TRUE(Press(results::ui::kMoveToLobbyButtonName));
  EXPECT_TRUE(PumpUntil([&] {
    return Active("Lobby_Main") && player.CoinsBalance() == servers_.Lobby()->Player(uid)->coins;
  })) << player.CoinsBalance()
      << " shown, " << servers_.Lobby()->Player(uid)->coins << " on the server";
}

}  // namespace
}  // namespace app
