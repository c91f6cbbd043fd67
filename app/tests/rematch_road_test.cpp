// A rematch in the same room, in the running client against the stand-in: the client joins a
// friend's private room (a raw test player of the stand-in) by its six digits, both play to the
// results, both ask for a rematch there, and the next game starts in the same room: the client
// is back at the table and plays it to the results too.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <atomic>
#include <thread>

#include "client_road.h"
#include "core/feature_signals/navigation_signals.h"
#include "engine/signal_bus.h"
#include "friends_room.h"
#include "results/ui/game_over_widget.h"

namespace app {
namespace {

class RematchRoad : public testing::ClientRoad {};

TEST_F(RematchRoad, BothPlayersAskForARematchAndTheNextGameStartsInTheSameRoom) {
  StartServers(QuickBots());
  StartClient();
  SignInAsGuest();

  // The friend's room for two; the friend plays two games and asks for the rematch between.
  stand_in::testing::TableClient host(servers_.Realtime().GamePort(), "rematch-host");
  ASSERT_TRUE(testing::HostFriendsRoom(host, "private-room-615204"));
  std::atomic<int> host_games{0};
  std::atomic<bool> host_asked{false};
  std::jthread host_plays([&] {
    if (!host.PlayToGameOver(std::chrono::seconds(240))) return;
    host_games = 1;
    host.Rematch();
    host_asked = true;
    if (host.PlayToGameOver(std::chrono::seconds(240))) host_games = 2;
  });

  Project().Resolve<engine::SignalBus>()->Fire(core::PlayPrivateSignal{});
  ASSERT_TRUE(PumpUntil([&] { return Active("ChoosePlayerCount_Popup"); })) << ActiveScenes();
  QLineEdit* field = nullptr;
  ASSERT_TRUE(PumpUntil([&] {
    field = runtime_->Window().findChild<QLineEdit*>("RoomCodeField");
    return field != nullptr && field->isVisible();
  }));
  ASSERT_TRUE(Press("JoinByCodeButton"));
  field->setText("615204");
  const auto at_table = [&] {
    return Active("Game") && !Active("GameOver") && TableScreen() != nullptr &&
           TableScreen()->isVisible();
  };
  ASSERT_TRUE(PumpUntil(at_table)) << "no table; shown: " << ActiveScenes();

  ASSERT_TRUE(PlayLocalTurnsToResults()) << ActiveScenes();
  ASSERT_TRUE(PumpUntil([&] { return host_asked.load(); })) << "the friend saw no game over";
  // The friend's request shows on its row; the rematch is pressable once the rows are in.
  ASSERT_TRUE(PumpUntil([&] { return Button(results::ui::kRematchButtonName) != nullptr; }))
      << "no rematch to press; shown: " << ActiveScenes();
  Advance(0.5);
  Shoot("road_rematch_results");
  ASSERT_TRUE(Press(results::ui::kRematchButtonName));

  // Both asked: the stand-in deals again in the same room (the friend never leaves it) and the
  // results give way to the table.
  ASSERT_TRUE(PumpUntil(at_table, std::chrono::seconds(60)))
      << "no second game; shown: " << ActiveScenes();
  Shoot("road_rematch_table");
  ASSERT_TRUE(PlayLocalTurnsToResults()) << ActiveScenes();
  host_plays.join();
  EXPECT_EQ(host_games.load(), 2);
  EXPECT_TRUE(host.errors().empty()) << (host.errors().empty() ? "" : host.errors().front());
}

}  // namespace
}  // namespace app
