// The shell mini game through the whole client against the stand-in: a guest with the stars
// opens the collection, taps the gift bar, watches the boxes show their prizes and shuffle,
// picks one for the stand-in's advert, sees the winning shell's prize revealed and credited,
// and comes back to the collection with the stars spent.

#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <string>

#include "client_road.h"
#include "collections/ui/collection_widget.h"
#include "collections/ui/shell_game/gift_bar_widget.h"
#include "collections/ui/shell_game/mini_game_widget.h"
#include "core/models/player_global_data.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/request_button.h"
#include "platform_stand_ins/desktop_adverts.h"

namespace app {
namespace {

class ShellGameRoad : public testing::ClientRoad {
 protected:
  void SetUp() override {
    StartServers(QuickBots());
    if (HasFatalFailure()) return;
    adverts_->consent = "allow";
    StartClient();
  }
  collections::ui::GiftBarWidget* Bar() { return Find<collections::ui::GiftBarWidget>(); }
  collections::ui::MiniGameWidget* Game() { return Find<collections::ui::MiniGameWidget>(); }
  bool Granted(const std::string& placement) {
    const auto grants = servers_.Web().Grants();
    return std::any_of(grants.begin(), grants.end(),
                       [&](const auto& grant) { return grant.item == placement; });
  }
};

TEST_F(ShellGameRoad, TheGiftBarOpensTheGameAndThePickedBoxRevealsTheCreditedPrize) {
  SignInAsGuest();
  if (HasFatalFailure()) return;
  auto& player = *Project().Resolve<core::IPlayerGlobalData>();
  ASSERT_TRUE(PumpUntil([&] { return player.CoinsBalance() > 0; })) << "no balance";
  const auto coins_before = player.CoinsBalance();

  // The collection shows the stand-in's stars: enough for a game.
  ASSERT_TRUE(Press("NavCollection"));
  ASSERT_TRUE(PumpUntil([&] { return Active("Collection") && Bar() != nullptr; }));
  ASSERT_TRUE(PumpUntil([&] { return Bar()->StarsText() == "5/5"; }))
      << "the bar shows " << Bar()->StarsText().toStdString();
  EXPECT_TRUE(Bar()->PlayLook());
  Advance(1);
  Shoot("road_shell_offer");

  // A tap: the game loads, prepares and takes over; its boxes show their prizes and shuffle.
  ASSERT_TRUE(Press(collections::ui::kGiftBarButtonName));
  ASSERT_TRUE(PumpUntil([&] { return Active("Mini Game") && !Active("Collection"); }))
      << "no mini game; shown: " << ActiveScenes();
  ASSERT_TRUE(PumpUntil([&] {
    return Game() != nullptr && Game()->State() == collections::MiniGameState::ReadyToPick;
  })) << "the boxes were never ready to pick";
  Shoot("road_shell_pick");

  // The pick: the advert's reward reveals the winning shell's prize in the tapped box.
  ASSERT_TRUE(Press("ShellBox0"));
  ASSERT_TRUE(PumpUntil([&] { return Find<stand_ins::AdvertScreen>() != nullptr; }))
      << "no advert on screen";
  ASSERT_TRUE(Press("advert_earn_reward"));
  ASSERT_TRUE(PumpUntil([&] { return Granted("_shellgame"); })) << "no reward call";
  ASSERT_TRUE(Press("advert_close"));
  ASSERT_TRUE(PumpUntil([&] { return Game()->Pose(0).prize_alpha > 0.99; })) << "no prize revealed";
  Shoot("road_shell_reveal");

  // The reveal ends the game: back at the collection, the stars spent, the prize credited
  // (the stand-in's shells hold coins, or a pack that is only logged).
  ASSERT_TRUE(PumpUntil([&] { return Active("Collection") && !Active("Mini Game"); }))
      << "never back at the collection; shown: " << ActiveScenes();
  ASSERT_TRUE(PumpUntil([&] { return Bar()->StarsText() == "0/5"; }))
      << "the bar shows " << Bar()->StarsText().toStdString();
  EXPECT_FALSE(Bar()->PlayLook());
  EXPECT_GE(player.CoinsBalance(), coins_before);
}

}  // namespace
}  // namespace app
