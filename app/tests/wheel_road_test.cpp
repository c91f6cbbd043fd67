// The wheel of fortune through the whole client against the stand-in: a guest's lobby shows the
// free spin, the popup spins to the sector the stand-in chose, collecting shows the rewards
// popup and the stand-in's new balance, and the button then offers the paid spin. A watched
// advert turns the wheel again to the stand-in's advert sector.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "client_road.h"
#include "core/models/player_global_data.h"
#include "kit/rewards_popup/rewards_popup.h"
#include "platform_stand_ins/desktop_adverts.h"
#include "rewards/ui/wheel/roulette_widget.h"
#include "rewards/wheel/roulette_data.h"
#include "rewards/wheel/roulette_models.h"
#include "rewards/wheel/roulette_popup.h"

namespace app {
namespace {

class WheelRoad : public testing::ClientRoad {
 protected:
  void SetUp() override {
    StartServers(QuickBots());
    if (HasFatalFailure()) return;
    StartClient();
  }
  // The spin with its flashes lasts over ten seconds of game time: bounded in game time, so a
  // slow machine (a sanitizer build) waits as many frames as a fast one.
  bool SpinEnds() {
    return PumpForGameTime([&] { return Button(rewards::ui::kCollectButtonName) != nullptr; }, 60);
  }
  QString WheelCaption() {
    QAbstractButton* button = Button("WheelButton");
    return button != nullptr ? button->text() : QString();
  }
};

TEST_F(WheelRoad, AFreeSpinLandsOnTheStandInsSectorAndItsCoinsReachTheBalance) {
  SignInAsGuest();
  if (HasFatalFailure()) return;
  auto& player = *Project().Resolve<core::IPlayerGlobalData>();
  ASSERT_TRUE(PumpUntil([&] { return player.CoinsBalance() > 0; })) << "no balance";
  ASSERT_TRUE(PumpUntil([&] { return WheelCaption() == "Free spin!"; }))
      << "no free spin on the wheel button: '" << WheelCaption().toStdString() << "'";
  Advance(1.0);
  Shoot("wheel_road_lobby_free_spin");
  const int coins_before = player.CoinsBalance();

  ASSERT_TRUE(Press("WheelButton"));
  ASSERT_TRUE(PumpUntil([&] {
    return Active(rewards::wheel::kRoulettePopupScene) &&
           Button(rewards::ui::kSpinButtonName) != nullptr &&
           Button(rewards::ui::kSpinButtonName)->isEnabled();
  })) << "no wheel popup; shown: "
      << ActiveScenes();
  Advance(0.5);
  Shoot("wheel_road_popup");
  ASSERT_TRUE(Press(rewards::ui::kSpinButtonName));
  ASSERT_TRUE(SpinEnds()) << "the spin did not end in the result";
  auto* wheel = Find<rewards::ui::RouletteWidget>();
  ASSERT_NE(wheel, nullptr);
  const int sector = Project().Resolve<rewards::wheel::RouletteModel>()->free_spin_index;
  EXPECT_DOUBLE_EQ(wheel->SpinnerAngle(), 1800 + 45 * sector);
  Shoot("wheel_road_result");

  // The sector's coins, as the configuration the stand-in sent holds them.
  int won = 0;
  const auto& data = *Project().Resolve<rewards::wheel::RouletteData>();
  ASSERT_LT(sector, static_cast<int>(data.rewards.size()));
  for (const auto& reward : data.rewards[static_cast<std::size_t>(sector)]) {
    if (static_cast<int>(reward.RewardType()) == 0) won += reward.Value();
  }
  ASSERT_TRUE(Press(rewards::ui::kCollectButtonName));
  ASSERT_TRUE(PumpUntil([&] { return Active(core::rewards_popup::kRewardsPopupScene); }))
      << "no rewards popup; shown: " << ActiveScenes();
  Advance(1.0);
  Shoot("wheel_road_rewards");
  ASSERT_TRUE(Press("RewardsCloseButton"));
  ASSERT_TRUE(PumpUntil([&] { return player.CoinsBalance() == coins_before + won; }))
      << "balance " << player.CoinsBalance() << ", expected " << coins_before + won;
  ASSERT_TRUE(PumpUntil([&] {
    return !Active(core::rewards_popup::kRewardsPopupScene) &&
           Button(rewards::ui::kCloseWheelButtonName) != nullptr;
  }));
  ASSERT_TRUE(Press(rewards::ui::kCloseWheelButtonName));
  ASSERT_TRUE(PumpUntil([&] { return !Active(rewards::wheel::kRoulettePopupScene); }));
  // The free spin is used: while it cools down the stand-in offers the paid spin.
  ASSERT_TRUE(PumpUntil([&] { return WheelCaption() == "Spin available"; }))
      << "no paid offer: '" << WheelCaption().toStdString() << "'";
  Advance(1.0);
  Shoot("wheel_road_lobby_offer");
}

// The paid spin, bought through the store's flow in the sandbox: the store is asked for the
// wheel's product, the player closes the congratulations, the web service grants the
// receipt and the wheel turns its bought spin.
class WheelPaidSpinRoad : public WheelRoad {
 protected:
  void SetUp() override {
    StartServers(QuickBots());
    if (HasFatalFailure()) return;
    sandbox_confirm_ = [this](const std::string& id, const std::string&,
                              std::function<void(stand_ins::SandboxChoice)> done) {
      asked_.push_back(id);
      done(stand_ins::SandboxChoice::Buy);
    };
    StartClient();
  }
  std::vector<std::string> asked_;
};

TEST_F(WheelPaidSpinRoad, TheBoughtSpinIsPaidInTheSandboxAndTheWheelTurnsIt) {
  SignInAsGuest();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(PumpUntil([&] { return WheelCaption() == "Free spin!"; }));
  // The free spin first, so that the wheel offers the paid one.
  ASSERT_TRUE(Press("WheelButton"));
  ASSERT_TRUE(PumpUntil([&] { return Button(rewards::ui::kSpinButtonName) != nullptr; }))
      << "no wheel popup";
  ASSERT_TRUE(Press(rewards::ui::kSpinButtonName));
  ASSERT_TRUE(SpinEnds()) << "the free spin did not end in the result";
  ASSERT_TRUE(Press(rewards::ui::kCollectButtonName));
  ASSERT_TRUE(PumpUntil([&] { return Active(core::rewards_popup::kRewardsPopupScene); }));
  Advance(1.0);
  ASSERT_TRUE(Press("RewardsCloseButton"));
  ASSERT_TRUE(PumpUntil([&] {
    return !Active(core::rewards_popup::kRewardsPopupScene) &&
           Button(rewards::ui::kCloseWheelButtonName) != nullptr;
  }));
  ASSERT_TRUE(Press(rewards::ui::kCloseWheelButtonName));
  ASSERT_TRUE(PumpUntil([&] { return !Active(rewards::wheel::kRoulettePopupScene); }));
  ASSERT_TRUE(PumpUntil([&] { return WheelCaption() == "Spin available"; }));

  ASSERT_TRUE(Press("WheelButton"));
  ASSERT_TRUE(PumpUntil([&] {
    return Active(rewards::wheel::kRoulettePopupScene) &&
           Button(rewards::ui::kSpinButtonName) != nullptr;
  })) << "no wheel popup; shown: "
      << ActiveScenes();
  ASSERT_TRUE(Press(rewards::ui::kSpinButtonName));
  ASSERT_TRUE(PumpUntil([&] { return !asked_.empty(); })) << "the store was not asked";
  EXPECT_EQ(asked_, std::vector<std::string>{"wheel_spin"});
  // The purchase flow's congratulations, read and closed by the player; then the bought spin
  // turns. (A press in the very frame the message appears could come before the flow listens.)
  ASSERT_TRUE(PumpUntil([&] { return Button("SystemMessageWhiteButton") != nullptr; }));
  Advance(0.5);
  ASSERT_TRUE(Press("SystemMessageWhiteButton"));
  // The receipt reached the web service, which granted the wheel's product, and the wheel
  // turns its bought spin.
  ASSERT_TRUE(PumpUntil([&] {
    for (const auto& grant : servers_.Web().Grants()) {
      if (grant.kind == "receipt" && grant.item == "wheel_spin") return true;
    }
    return false;
  })) << "no receipt of the wheel's product granted";
  ASSERT_TRUE(PumpUntil([&] {
    return Project().Resolve<rewards::wheel::RouletteModel>()->spin_for_pay;
  })) << "the bought spin did not start";
  Advance(2.0);
  Shoot("wheel_road_bought_spin");
}

// The second spin for an advert: after the free spin the stand-in offers the respin; the
// desktop network's advert is watched to its reward, the web service grants "_respin" and the
// wheel turns again, to the advert sector the stand-in named, with no further respin offered;
// collecting credits that sector and the free spin cools down.
class WheelRespinRoad : public WheelRoad {
 protected:
  void SetUp() override {
    StartServers(QuickBots());
    if (HasFatalFailure()) return;
    adverts_->consent = "allow";
    StartClient();
  }
};

TEST_F(WheelRespinRoad, AWatchedAdvertTurnsTheWheelToTheAdvertSector) {
  SignInAsGuest();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(PumpUntil([&] { return WheelCaption() == "Free spin!"; }));
  ASSERT_TRUE(Press("WheelButton"));
  ASSERT_TRUE(PumpUntil([&] { return Button(rewards::ui::kSpinButtonName) != nullptr; }))
      << "no wheel popup";
  ASSERT_TRUE(Press(rewards::ui::kSpinButtonName));
  ASSERT_TRUE(SpinEnds()) << "the free spin did not end in the result";
  auto& model = *Project().Resolve<rewards::wheel::RouletteModel>();
  const int free_sector = model.free_spin_index;
  const int ad_sector = model.ad_spin_index;
  auto* wheel = Find<rewards::ui::RouletteWidget>();
  ASSERT_NE(wheel, nullptr);
  EXPECT_DOUBLE_EQ(wheel->SpinnerAngle(), 1800 + 45 * free_sector);

  ASSERT_TRUE(Press(rewards::ui::kRespinButtonName)) << "no respin offered";
  ASSERT_TRUE(PumpUntil([&] { return Find<stand_ins::AdvertScreen>() != nullptr; }))
      << "no advert on screen";
  ASSERT_TRUE(Press("advert_earn_reward"));
  ASSERT_TRUE(PumpUntil([&] {
    for (const auto& grant : servers_.Web().Grants()) {
      if (grant.item == "_respin") return true;
    }
    return false;
  })) << "no respin reward call";
  ASSERT_TRUE(Press("advert_close"));
  ASSERT_TRUE(PumpUntil([&] { return Find<stand_ins::AdvertScreen>() == nullptr; }));
  // The advert ended with its reward: the wheel turns again and lands on the advert sector.
  ASSERT_TRUE(PumpUntil([&] { return model.IsSpinning().Get(); }))
      << "the wheel did not turn again";
  ASSERT_TRUE(SpinEnds()) << "the respin did not end in the result";
  EXPECT_EQ(model.WinSectorReactive().Get().index, ad_sector);
  EXPECT_DOUBLE_EQ(wheel->SpinnerAngle(), 1800 + 45 * ad_sector);
  EXPECT_FALSE(model.spin_for_pay);
  Advance(0.5);  // a loop turn's spin information: no second respin is offered
  EXPECT_EQ(Button(rewards::ui::kRespinButtonName), nullptr);
  Shoot("wheel_road_respin_result");

  // Collecting credits the advert sector's coins, as the stand-in's balance says.
  int won = 0;
  const auto& data = *Project().Resolve<rewards::wheel::RouletteData>();
  ASSERT_LT(ad_sector, static_cast<int>(data.rewards.size()));
  for (const auto& reward : data.rewards[static_cast<std::size_t>(ad_sector)]) {
    if (static_cast<int>(reward.RewardType()) == 0) won += reward.Value();
  }
  auto& player = *Project().Resolve<core::IPlayerGlobalData>();
  const int coins_before = player.CoinsBalance();
  ASSERT_TRUE(Press(rewards::ui::kCollectButtonName));
  ASSERT_TRUE(PumpUntil([&] { return Active(core::rewards_popup::kRewardsPopupScene); }))
      << "no rewards popup; shown: " << ActiveScenes();
  Advance(1.0);
  ASSERT_TRUE(Press("RewardsCloseButton"));
  ASSERT_TRUE(PumpUntil([&] { return player.CoinsBalance() == coins_before + won; }))
      << "balance " << player.CoinsBalance() << ", expected " << coins_before + won;
  // The respin took the free spin's place: the wheel cools down.
  ASSERT_TRUE(PumpUntil([&] { return Button(rewards::ui::kCloseWheelButtonName) != nullptr; }));
  ASSERT_TRUE(Press(rewards::ui::kCloseWheelButtonName));
  ASSERT_TRUE(PumpUntil([&] { return WheelCaption() == "Spin available"; }))
      << "'" << WheelCaption().toStdString() << "'";
}

}  // namespace
}  // namespace app
