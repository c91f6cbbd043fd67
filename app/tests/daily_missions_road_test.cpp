// The daily missions through the whole client against the stand-in: a guest opens the
// missions screen from the lobby and sees the stand-in's list with its progress; a finished
// game shows on the next visit; the completed mission is collected and leaves; a mission is
// changed for coins; the back button returns to the lobby.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client_road.h"
#include "core/models/player_global_data.h"
#include "kit/ui/widgets/request_button.h"
#include "kit/ui/widgets/text_label.h"
#include "rewards/ui/change_mission_widget.h"
#include "rewards/ui/daily_missions_widget.h"
#include "stand_in/game_rooms.h"

namespace app {
namespace {

class DailyMissionsRoad : public testing::ClientRoad {
 protected:
  void SetUp() override {
    StartServers(QuickBots());
    if (HasFatalFailure()) return;
    StartClient();
  }
  rewards::ui::DailyMissionsWidget* Screen() { return Find<rewards::ui::DailyMissionsWidget>(); }
  // Each shown row's text and progress.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    auto* screen = Screen();
    if (screen == nullptr) return rows;
    for (int i = 0; i < screen->RowCount(); ++i) {
      rows.push_back(screen->RowWidget(i).Description().Text().toStdString() + " " +
                     screen->RowWidget(i).ProgressText().Text().toStdString());
    }
    return rows;
  }
  bool Shows(const std::vector<std::string>& rows) { return Rows() == rows; }
  std::string GuestUserId() {
    for (const auto& session : servers_.Realtime().Sessions()) {
      if (!session.user_id.empty()) return session.user_id;
    }
    return {};
  }
  void OpenMissions() {
    ASSERT_TRUE(Press("DailyMissionsButton"));
    ASSERT_TRUE(PumpUntil([&] { return Active("DailyMissions") && Screen() != nullptr; }))
        << "no missions screen; shown: " << ActiveScenes();
  }
};

TEST_F(DailyMissionsRoad, TheListShowsProgressAMissionIsCollectedAndOneChangedForCoins) {
  SignInAsGuest();
  if (HasFatalFailure()) return;
  auto& player = *Project().Resolve<core::IPlayerGlobalData>();
  ASSERT_TRUE(PumpUntil([&] { return player.CoinsBalance() > 0; })) << "no balance";

  OpenMissions();
  // The VIP mission is locked for a guest: no progress shown.
  const std::vector<std::string> fresh{"Play 5 games 0/5", "Play a game of Block 0/1",
                                       "Play 3 games of Kozel 0/3"};
  ASSERT_TRUE(PumpUntil([&] { return Shows(fresh); })) << ::testing::PrintToString(Rows());
  EXPECT_FALSE(Screen()->RowWidget(2).ProgressText().isVisible());

  // A finished game of block (as the rooms count it): the next visit shows it.
  const std::string uid = GuestUserId();
  ASSERT_FALSE(uid.empty());
  servers_.Rooms().Missions().CountGame(uid, stand_in::Variant::kBlock);
  ASSERT_TRUE(Press(rewards::ui::kMissionsBackName));
  ASSERT_TRUE(PumpUntil([&] { return Active("Lobby_Main") && !Active("DailyMissions"); }))
      << ActiveScenes();
  OpenMissions();
  ASSERT_TRUE(PumpUntil([&] {
    return Shows({"Play 5 games 1/5", "Play a game of Block 1/1", "Play 3 games of Kozel 0/3"});
  })) << ::testing::PrintToString(Rows());
  Shoot("road_daily_missions");

  // Collect the completed one: the coins come with the next player info, the row leaves.
  const int coins = player.CoinsBalance();
  ASSERT_TRUE(Press(rewards::ui::kCollectName));
  ASSERT_TRUE(PumpUntil([&] { return Screen()->RowCount() == 2; }))
      << ::testing::PrintToString(Rows());
  ASSERT_TRUE(PumpUntil([&] { return player.CoinsBalance() == coins + 100; }));

  // Change the first for coins: the popup, its confirm, the new mission in its place.
  ASSERT_TRUE(Press(rewards::ui::kChangeName));
  ASSERT_TRUE(PumpUntil([&] { return Active("Change Mission Popup"); })) << ActiveScenes();
  ASSERT_TRUE(Press(rewards::ui::kConfirmChangeName));
  ASSERT_TRUE(PumpUntil([&] {
    return Shows({"Play 3 games of Draw 0/3", "Play 3 games of Kozel 0/3"});
  })) << ::testing::PrintToString(Rows());
  EXPECT_TRUE(PumpUntil([&] { return player.CoinsBalance() == coins + 100 - 50; }));
  EXPECT_TRUE(PumpUntil([&] { return !Active("Change Mission Popup"); }));
}

}  // namespace
}  // namespace app
