// The whole road through the client as the program composes it, in its main window, against
// the whole stand-in started in-process on loopback: a guest signs in, reaches the lobby,
// opens the quick game, chooses the mode, player count, final score and bet, presses play,
// sees the search find bots, plays every turn of the game through the table widget with
// synthesised mouse input and reaches the results; back in the lobby the coins have moved by
// the stake. Frames run on a virtual clock, so the client's own animations take their game
// time while the stand-in's bots answer in wall time; while the client waits on the stand-in
// the clock keeps to wall time.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "client_road.h"
#include "core/models/player_global_data.h"
#include "engine/container.h"
#include "engine/scene/scene.h"
#include "ostrin/ostrin_network.h"
#include "results/model/game_over.h"
#include "results/ui/cashback_widget.h"
#include "results/ui/game_over_widget.h"
#include "table/model/active_turn.h"
#include "table/model/boneyard.h"
#include "table/model/players.h"
#include "table/skins/skin_providers.h"
#include "table_player.h"

namespace app {
namespace {

using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;
using kit::ui::testing::ScreenSizes;

// The client's resident memory, from /proc.
long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) {
      std::istringstream fields(line.substr(6));
      long kb = 0;
      fields >> kb;
      return kb;
    }
  }
  return 0;
}

using Road = testing::QuickGameChoice;

class WholeRoad : public testing::ClientRoad, public ::testing::WithParamInterface<Road> {
 protected:
  void SetUp() override {
    StartServers(QuickBots());
    if (HasFatalFailure()) return;
    StartClient();
  }
  // From a press that leaves the game to the lobby a person can use: the lobby shown, the
  // client in the lobby on the master, no loader; never a loss or the loader on the way.
  void ReachUsableLobby(const char* from) {
    const double pressed_at = runtime_->Loop().UnscaledNow();
    const auto pressed_wall = std::chrono::steady_clock::now();
    bool loader_seen = false;
    ASSERT_TRUE(PumpUntil([&] {
      loader_seen = loader_seen || Active("Loader");
      return Active("Lobby_Main") && !Active("Game") && !Active("Loader") &&
             ostrin::OstrinNetwork::Client().ConnectionStateDetailed() ==
                 ostrin::ClientStates::JoinedLobby;
    })) << "no usable lobby; shown: "
        << ActiveScenes();
    std::printf(
        "[road %s] %s to a usable lobby: %.2f s of game time (%.2f s wall)\n",
        GetParam().name.c_str(), from, runtime_->Loop().UnscaledNow() - pressed_at,
        std::chrono::duration<double>(std::chrono::steady_clock::now() - pressed_wall).count());
    EXPECT_EQ(losses_, 0) << "the way back was taken for a loss";
    EXPECT_FALSE(loader_seen);
  }
};

TEST_P(WholeRoad, AGuestPlaysAQuickGameFromTheLoginToTheResults) {
  const Road road = GetParam();
  SitAtQuickGame(road);
  if (HasFatalFailure()) return;
  // The table wears the skins the player chose (the stand-in's player.json).
  auto bone_skin = Project().Resolve<table::BoneSkinProvider>();
  ASSERT_TRUE(PumpUntil([&] {
    return bone_skin->ResourcesReactive().Get() != nullptr && TableScreen()->Table().HasCloth();
  })) << "the chosen skins never reached the table";
  EXPECT_EQ(TableScreen()->Table().BoneSkin(), bone_skin->ResourcesReactive().Get());
  auto& player = *Project().Resolve<core::IPlayerGlobalData>();
  const int coins_before = coins_before_;
  const int bet = bet_;

  // Every turn of the local seat through the table widget, to the end of the game.
  game::ui::TableWidget& table = TableScreen()->Table();
  engine::Container& game_scene = runtime_->Scenes().Find("Game")->GetContainer();
  auto& players = *Project().Resolve<game::IPlayers>();
  auto& turn = *game_scene.Resolve<game::IActiveTurn>();
  auto& boneyard = *game_scene.Resolve<game::IBoneyard>();
  int moves = 0, draws = 0, refused = 0, frames = 0;
  long peak_kb = 0;
  bool shot = false;
  const Limit deadline(*this, 240);
  while (!Active("GameOver") && !deadline.Passed()) {
    Frame();
    if (++frames % 120 == 0) peak_kb = std::max(peak_kb, ResidentKilobytes());
    if (!players.LocalPlayer().IsActive()) continue;
    for (int i = 0; i < 20; ++i) Frame();  // a person's glance: the hand's flights land
    if (moves == 2 && !shot) {
      Shoot("road_table_" + road.name);
      shot = true;
    }
    switch (testing::PlayOneAction(table, players, turn, boneyard)) {
      case testing::TableAction::kDrew:
        ++draws;
        break;
      case testing::TableAction::kMoved:
        ++moves;
        break;
      case testing::TableAction::kRefused:
        ++refused;
        break;
      case testing::TableAction::kNone:
        break;
    }
  }
  std::printf("[road %s] %d moves, %d draws, %d refused drags; resident memory at most %ld MB\n",
              road.name.c_str(), moves, draws, refused, peak_kb / 1024);
  ASSERT_TRUE(Active("GameOver")) << "no results after " << moves << " moves";
  EXPECT_GT(moves, 0);

  // The results, then back to the lobby, where the stake has moved the coins.
  engine::Container& results_scene = runtime_->Scenes().Find("GameOver")->GetContainer();
  const int result = results_scene.Resolve<results::IGameOverReactive>()->GameResult().Get();
  // A lost stake is offered the cashback wheel first; without adverts it is closed.
  ASSERT_TRUE(PumpUntil([&] {
    return Button(results::ui::kMoveToLobbyButtonName) != nullptr ||
           Button(results::ui::kCancelButtonName) != nullptr;
  })) << "no results buttons";
  if (Button(results::ui::kCancelButtonName) != nullptr) {
    Shoot("road_cashback_" + road.name);
    ASSERT_TRUE(Press(results::ui::kCancelButtonName));
  }
  ASSERT_TRUE(PumpUntil([&] {
    return !Active("Cashback Popup") && Button(results::ui::kMoveToLobbyButtonName) != nullptr;
  }));
  Advance(1.0);  // the popup's fade and the rows' entry end
  Shoot("road_results_" + road.name);
  const int first_game = result == 0 ? bet : result == 1 ? -bet : 0;

  if (road.players == 4) {
    // Play again: a new search, which bots fill at once while the results are still leaving,
    // and a new game.
    ASSERT_TRUE(Press(results::ui::kPlayAgainButtonName));
    ASSERT_TRUE(PumpUntil([&] { return Active("Search Opponents"); })) << "no new search";
    ASSERT_TRUE(PumpUntil([&] { return TableShown(); }))
        << "the second game did not start; shown: " << ActiveScenes();
    return;
  }
  // Back to the lobby, where the stake has moved the coins; then a second game from there. The
  // end of the game-server connection is the way back, not a loss: no loader, no banner.
  WatchLosses();
  ASSERT_TRUE(Press(results::ui::kMoveToLobbyButtonName));
  ReachUsableLobby("results' Lobby press");
  // The analytics file: one JSON object per line, the sign-in, the screens and the game start
  // in the order they happened.
  std::vector<std::string> events;
  for (const nlohmann::json& line : AnalyticsLines()) {
    ASSERT_TRUE(line.is_object());
    std::string event = line.value("event", "");
    if (event == "screen_view") event += " " + line.value("screen_name", "");
    if (event == "login") event += " " + line.value("method", "");
    events.push_back(std::move(event));
  }
  const auto at = [&](const std::string& event, std::size_t from = 0) {
    const auto found =
        std::find(events.begin() + static_cast<std::ptrdiff_t>(from), events.end(), event);
    return static_cast<std::size_t>(found - events.begin());
  };
  const std::size_t login = at("screen_view Login");
  const std::size_t guest = at("login Guest", login);
  const std::size_t lobby = at("screen_view Lobby_Main", guest);
  const std::size_t quick = at("screen_view QuickGame", lobby);
  const std::size_t game = at("screen_view Game", quick);
  const std::size_t start = at("game_start", quick);
  const std::size_t over = at("screen_view GameOver", std::max(game, start));
  EXPECT_LT(at("screen_view Lobby_Main", over), events.size()) << ::testing::PrintToString(events);
  EXPECT_TRUE(PumpUntil([&] { return player.CoinsBalance() == coins_before + first_game; }))
      << "result " << result << ": " << coins_before << " -> " << player.CoinsBalance() << ", bet "
      << bet;
  ASSERT_TRUE(Press("PlayButton"));
  ASSERT_TRUE(Press("BetPlay1"));
  ASSERT_TRUE(PumpUntil([&] { return TableShown(); })) << "the second game did not start";
}

// Leaving a running game from the table's top bar: the confirmation's leave takes the player
// to the lobby; the game server ends the connection after the leave, which takes the client
// back to the master and the lobby without a loss, and a new game can be started.
using WholeRoadLeave = WholeRoad;

TEST_P(WholeRoadLeave, APlayerLeavesARunningGameForTheLobby) {
  SitAtQuickGame(GetParam());
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Press("LeaveTableButton"));
  ASSERT_TRUE(PumpUntil([&] { return Active("SystemMessage_Popup"); })) << ActiveScenes();
  Shoot("road_leave_confirmation");
  WatchLosses();
  ASSERT_TRUE(Press("SystemMessageWhiteButton"));
  // The game server ends the connection after the leave; the client goes back to the master
  // and the lobby without a loss.
  ReachUsableLobby("leave press");
  ASSERT_TRUE(Press("PlayButton"));
  ASSERT_TRUE(PumpUntil([&] { return Active("QuickGame"); })) << ActiveScenes();
}

INSTANTIATE_TEST_SUITE_P(Draw, WholeRoadLeave, ::testing::Values(Road{"draw", 2, "draw_2p"}),
                         [](const ::testing::TestParamInfo<Road>& info) {
                           return info.param.name;
                         });

INSTANTIATE_TEST_SUITE_P(TwoAndFour, WholeRoad,
                         ::testing::Values(Road{"draw", 2, "draw_2p"},
                                           Road{"pair_kozel", 4, "pair_kozel_4p"}),
                         [](const ::testing::TestParamInfo<Road>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace app
