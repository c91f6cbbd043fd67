// The free rewards and the daily bonus through the whole client against the stand-in: a guest
// opens the popup from the lobby, watches the stand-in's advert for the ready rung and gets
// the rung's coins (the popup then counts down to the next rung), collects the daily bonus
// (its row then counts down), and closes the popup back to the lobby.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "client_road.h"
#include "core/models/player_global_data.h"
#include "core/settings/client_info.h"
#include "platform_stand_ins/desktop_adverts.h"
#include "rewards/ui/free_rewards_popup_widget.h"

namespace app {
namespace {

class FreeRewardsRoad : public testing::ClientRoad {
 protected:
  void SetUp() override {
    StartServers(QuickBots());
    if (HasFatalFailure()) return;
    adverts_->consent = "allow";
    StartClient();
  }
  rewards::ui::FreeRewardsPopupWidget* Popup() {
    return Find<rewards::ui::FreeRewardsPopupWidget>();
  }
  int ServerCoins(const std::string& uid) { return servers_.Lobby()->Player(uid)->coins; }
};

TEST_F(FreeRewardsRoad, TheAdvertPaysTheReadyRungAndTheDailyBonusIsCollected) {
  SignInAsGuest();
  if (HasFatalFailure()) return;
  auto& player = *Project().Resolve<core::IPlayerGlobalData>();
  ASSERT_TRUE(PumpUntil([&] { return player.CoinsBalance() > 0; })) << "no balance";
  const std::string uid = Project().Resolve<core::IClientInfo>()->GetUserId();
  ASSERT_NE(servers_.Lobby()->Player(uid), std::nullopt);

  ASSERT_TRUE(Press("FreeRewardsButton"));
  ASSERT_TRUE(PumpUntil([&] { return Active("FreeRewards_Popup") && Popup() != nullptr; }))
      << "no popup; shown: " << ActiveScenes();
  // The stand-in's ladder: the first rung (100 coins) ready, the VIP one locked.
  ASSERT_TRUE(PumpUntil([&] { return Popup()->RungCount() == 4; }));
  EXPECT_TRUE(Popup()->Rung(0).Look().button_ready);
  EXPECT_TRUE(Popup()->Rung(3).Look().vip);
  EXPECT_TRUE(Popup()->CallToActionShown());
  Shoot("road_free_rewards_ready");

  const int before = ServerCoins(uid);
  ASSERT_TRUE(Press(QString(rewards::ui::kCollectRungName) + "0"));
  ASSERT_TRUE(PumpUntil([&] { return Find<stand_ins::AdvertScreen>() != nullptr; }))
      << "no advert on screen";
  ASSERT_TRUE(Press("advert_earn_reward"));
  ASSERT_TRUE(Press("advert_close"));
  // The stand-in credits the rung and moves the ladder on; the popup counts down.
  ASSERT_TRUE(PumpUntil([&] { return servers_.Lobby()->Player(uid)->free_level == 1; }))
      << "the rung was not credited";
  EXPECT_EQ(ServerCoins(uid), before + 100);
  ASSERT_TRUE(PumpUntil([&] {
    return player.CoinsBalance() == before + 100 && Popup() != nullptr && Popup()->TimerShown();
  })) << player.CoinsBalance();
  EXPECT_FALSE(Popup()->Rung(1).Look().button_ready);
  EXPECT_FALSE(Popup()->TimerText().isEmpty());
  Advance(1.0);
  Shoot("road_free_rewards_counting");

  // The daily bonus: credited once, then its row counts down.
  const int with_rung = ServerCoins(uid);
  ASSERT_TRUE(Popup()->Row(0).CollectShown());
  ASSERT_TRUE(Press(QString(rewards::ui::kCollectBonusName) + "0"));
  ASSERT_TRUE(PumpUntil([&] { return Popup()->Row(0).TimerShown(); }))
      << "the bonus row does not count down";
  EXPECT_GT(ServerCoins(uid), with_rung);
  ASSERT_TRUE(PumpUntil([&] { return player.CoinsBalance() == ServerCoins(uid); }));
  Shoot("road_free_rewards_bonus");

  ASSERT_TRUE(Press(rewards::ui::kCloseFreeRewardsName));
  EXPECT_TRUE(PumpUntil([&] { return Active("Lobby_Main") && !Active("FreeRewards_Popup"); }))
      << ActiveScenes();
}

}  // namespace
}  // namespace app
