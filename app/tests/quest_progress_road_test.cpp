// Quest progress through the whole client against the stand-in: a guest sits at a quick game's
// table, the room reports a step of the "play_games" mission and the task-progress popup shows
// over the table with the mission's text and count.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "client_road.h"
#include "kit/task_progress/task_progress.h"
#include "kit/ui/task_progress/task_progress_widget.h"
#include "stand_in/game_room_plugin.h"

namespace app {
namespace {

class QuestProgressRoad : public testing::ClientRoad {
 protected:
  void SetUp() override {
    // The shipped turn time (20 s): the game stays in its first round while the room reports.
    StartServers(QuickBots());
    if (HasFatalFailure()) return;
    StartClient();
  }
  bool PopupShown() { return Active(core::task_progress::kTaskProgressScene); }
  kit::ui::TaskProgressWidget* Popup() { return Find<kit::ui::TaskProgressWidget>(); }
  // The popup shown with its count-up and bar at their ends.
  bool PopupCounts(const QString& counter, double fraction) {
    return PopupShown() && Popup() != nullptr && Popup()->CounterText() == counter &&
           std::abs(Popup()->Bar().Fraction() - fraction) < 1e-9;
  }
  // The room the guest sits in.
  std::string GuestRoom() {
    for (const auto& room : servers_.Realtime().Rooms()) {
      if (room.plugin == "tessoria") return room.name;
    }
    return {};
  }
};

TEST_F(QuestProgressRoad, TheRoomsReportShowsThePopupOverTheTable) {
  // Sign in as a guest and sit at a quick game of draw for two, played for an advert.
  SitAtQuickGame({"draw", 2, "quest_draw_2p"});
  if (HasFatalFailure()) return;
  ASSERT_TRUE(TableShown());
  EXPECT_FALSE(PopupShown());

  // The room reports a step now: the mission's text with its target, the count from 0 to 1.
  const std::string room = GuestRoom();
  ASSERT_FALSE(room.empty());
  ASSERT_TRUE(servers_.Realtime().RunInRoom(
      room, [](stand_in::IRoomContext& context, stand_in::IRoomPlugin& plugin) {
        dynamic_cast<stand_in::GameRoomPlugin&>(plugin).ReportMissions(context);
      }));
  ASSERT_TRUE(PumpUntil([&] { return PopupCounts("1/5", 0.2); }))
      << "no popup at 1/5; shown: " << ActiveScenes();
  EXPECT_EQ(Popup()->HeaderText(), "Play 5 games");
  EXPECT_FALSE(Popup()->CheckmarkShown());
  EXPECT_TRUE(TableShown());  // over the table, which stays
  Shoot("quest_progress_over_table");
}

}  // namespace
}  // namespace app
