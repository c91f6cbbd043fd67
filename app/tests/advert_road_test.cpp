// The adverts in the running client against the whole stand-in: with the player's consent the
// quick game's advert bet shows the desktop network's advert, whose reward the network reports
// to the stand-in, which then offers the game for the advert; declined, no advert loads and
// the card's advert leads to no advert.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "client_road.h"
#include "platform_stand_ins/desktop_adverts.h"

namespace app {
namespace {

class AdvertRoad : public testing::ClientRoad {
 protected:
  void StartWithConsent(const char* consent) {
    StartServers(QuickBots());
    if (HasFatalFailure()) return;
    adverts_->consent = consent;
    StartClient();
  }
  // From the login to the quick game's bets.
  void OpenQuickGame() {
    ASSERT_TRUE(PumpUntil([&] { return Active("Login"); })) << "no login";
    ASSERT_TRUE(Press(accounts::ui::kGuestButtonName));
    ASSERT_TRUE(PumpUntil([&] { return Active("Lobby_Main"); })) << "no lobby";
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

}  // namespace
}  // namespace app
