// The daily chest through the whole client against the stand-in, with a first chest that one
// game unlocks: the lobby's widget shows the bar, the stand-in's push opens the popup by
// itself, the chest is claimed, drops, opens on a tap and deals its cards, the last tap brings
// the popup back, and the top bar's balance is the stand-in's new one.

#include <gtest/gtest.h>

#include <QTest>
#include <fstream>
#include <string>

#include "client_road.h"
#include "core/models/player_global_data.h"
#include "core/scenes/scene_names.h"
#include "core/startup/enter_to_lobby_sequence.h"
#include "rewards/chest_opening/chest_opening.h"
#include "rewards/daily_chest/daily_chest_model.h"
#include "rewards/ui/chest_opening/open_chest_widget.h"
#include "rewards/ui/daily_chest/chest_progress_widget.h"
#include "rewards/ui/daily_chest/daily_chest_popup_widget.h"

namespace app {
namespace {

class DailyChestRoad : public testing::ClientRoad {
 protected:
  void SetUp() override {
    std::ofstream(stand_in_folder_.Path() / "daily_chest.json") << R"({
      "score_per_game": 10, "cooldown": 3600, "chests": [
        {"score": 10, "look": "wooden", "cards": [{"type": 0, "name": "coins", "value": 150},
                                                  {"type": 1, "name": "tickets", "value": 2}]},
        {"score": 40, "look": "silver", "cards": []},
        {"score": 90, "look": "golden", "cards": []}]})";
    StartServers(QuickBots());
    if (HasFatalFailure()) return;
    StartClient();
  }
  std::string UserId() {
    for (const auto& session : servers_.Realtime().Sessions()) {
      if (session.authenticated && !session.user_id.empty()) return session.user_id;
    }
    return {};
  }
  rewards::ui::ChestProgressWidget* LobbyWidget() {
    QAbstractButton* button = Button("DailyChestButton");
    return button ? button->findChild<rewards::ui::ChestProgressWidget*>() : nullptr;
  }
  void TapOpening() {
    auto* opening = Find<rewards::ui::OpenChestWidget>();
    ASSERT_NE(opening, nullptr);
    QTest::mouseClick(opening, Qt::LeftButton, {}, opening->rect().center());
  }
};

TEST_F(DailyChestRoad, AnUnlockedChestIsClaimedOpenedAndItsCoinsReachTheBalance) {
  SignInAsGuest();
  if (HasFatalFailure()) return;
  auto& player = *Project().Resolve<core::IPlayerGlobalData>();
  ASSERT_TRUE(PumpUntil([&] { return player.CoinsBalance() > 0; })) << "no balance";
  ASSERT_TRUE(PumpUntil([&] { return LobbyWidget() && LobbyWidget()->Caption() == "0/10"; }))
      << "the widget shows '"
      << (LobbyWidget() ? LobbyWidget()->Caption().toStdString() : std::string("nothing")) << "'";
  Shoot("daily_chest_road_lobby");
  const int coins_before = player.CoinsBalance();
  const std::string user = UserId();
  ASSERT_FALSE(user.empty());

  servers_.CountDailyChestGame(user);  // a finished game: the first chest unlocks
  ASSERT_TRUE(PumpUntil([&] { return Active(core::SceneNames::ChestOpening); }))
      << "no chest opening; shown: " << ActiveScenes();
  EXPECT_FALSE(Active(core::SceneNames::Lobby_Main));
  Advance(3.0);  // the drop
  Shoot("daily_chest_road_dropped");
  TapOpening();
  Advance(1.5);  // the open and the glow
  Advance(4.0);  // two cards
  Shoot("daily_chest_road_dealt");
  TapOpening();  // the end: back to the popup
  ASSERT_TRUE(PumpUntil([&] {
    return !Active(core::SceneNames::ChestOpening) && Active(core::SceneNames::PopupDailyChest) &&
           Active(core::SceneNames::Lobby_Main);
  })) << "shown: "
      << ActiveScenes();
  ASSERT_TRUE(PumpUntil([&] { return player.CoinsBalance() == coins_before + 150; }))
      << "balance " << player.CoinsBalance() << ", expected " << coins_before + 150;
  // The swipe to the next chest and its bar; the popup then waits for the player.
  auto model = Project().Resolve<rewards::daily_chest::DailyChestModel>();
  ASSERT_TRUE(PumpUntil([&] { return !model->IsAnimating(); }));
  Advance(0.5);
  Shoot("daily_chest_road_popup");
  ASSERT_TRUE(Press(rewards::ui::kConfirmDailyChestName));
  ASSERT_TRUE(PumpUntil([&] { return !Active(core::SceneNames::PopupDailyChest); }));
  // The next lobby entry asks again: the widget moves on to the next chest.
  Project().Resolve<core::EnterToLobbySequence>()->Enter();
  ASSERT_TRUE(PumpUntil([&] { return LobbyWidget()->Logo() == 1; }));
  ASSERT_TRUE(PumpUntil([&] { return LobbyWidget()->Caption() == "10/40"; }))
      << LobbyWidget()->Caption().toStdString();
  Shoot("daily_chest_road_lobby_next");
}

}  // namespace
}  // namespace app
