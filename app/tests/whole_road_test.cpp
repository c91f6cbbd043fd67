// The whole road through the client as the program composes it, in its main window, against
// the whole stand-in started in-process on loopback: a guest signs in, reaches the lobby,
// opens the quick game, chooses the mode, player count, final score and bet, presses play,
// sees the search find bots, plays every turn of the game through the table widget with
// synthesised mouse input and reaches the results; back in the lobby the coins have moved by
// the stake. Frames run on a virtual clock, so the client's own animations take their game
// time while the stand-in's bots answer in wall time.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QGraphicsOpacityEffect>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "accounts/ui/login_screen_widget.h"
#include "core/models/player_global_data.h"
#include "core/records/game_creation.h"
#include "core/scenes/scene_transition_controller.h"
#include "core/testing/scratch_folder.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine_backend/qt_scene_view.h"
#include "kit/ui/testing/view_harness.h"
#include "ostrin/ostrin_network.h"
#include "results/model/game_over.h"
#include "results/ui/cashback_widget.h"
#include "results/ui/game_over_widget.h"
#include "root/client_runtime.h"
#include "stand_in/stand_in_servers.h"
#include "table/model/active_turn.h"
#include "table/model/boneyard.h"
#include "table/model/players.h"
#include "table/ui/game_table_screen.h"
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

struct Road {
  std::string mode;
  int players;
  std::string name;
};

class WholeRoad : public ::testing::TestWithParam<Road> {
 protected:
  void SetUp() override {
    kit::ui::testing::EnsureApplication();
    stand_in::StandInServersOptions options;
    options.built_in_folder = STAND_IN_DATA_DIR;
    options.data_dir = stand_in_folder_.Path();
    options.game.bot_wait = std::chrono::milliseconds(1);
    options.game.bot_think = std::chrono::milliseconds(1);
    options.game.bot_think_spread = std::chrono::milliseconds(0);
    options.game.bot_chat_one_in = 0;
    options.game.seed = 3;
    std::string error;
    ASSERT_TRUE(servers_.Start(std::move(options), &error)) << error;

    root::ClientRuntimeOptions client;
    client.data_folder = client_folder_.Path();
    client.locale = QLocale(QLocale::English);
    client.addresses.server_host = "127.0.0.1";
    client.addresses.server_port = servers_.Realtime().MasterPort();
    client.addresses.web_service = servers_.Web().BaseUrl();
    client.debug_tools = false;
    runtime_ = std::make_unique<root::ClientRuntime>(std::move(client));
    runtime_->Window().resize(1280, 720);
    clock_ = std::make_unique<engine::VirtualClock>(runtime_->Loop());
    runtime_->Start();
  }
  void TearDown() override {
    ostrin::OstrinNetwork::Client().Disconnect();
    runtime_.reset();
    servers_.Stop();
  }

  // One frame of game time, and whatever Qt has queued.
  void Frame() {
    clock_->Frame();
    QCoreApplication::processEvents();
  }
  // Frames until the condition holds, within a wall-clock limit.
  bool PumpUntil(const std::function<bool()>& condition,
                 std::chrono::milliseconds limit = std::chrono::milliseconds(30000)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
      Frame();
      if (condition()) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
    }
  }
  engine::Container& Project() { return runtime_->Scenes().Find("Root")->GetContainer(); }
  core::SceneTransitionController& Controller() {
    return *Project().Resolve<core::SceneTransitionController>();
  }
  std::string ActiveScenes() {
    std::string names;
    for (const auto& name : Controller().GetActiveScenes()) names += "'" + name + "' ";
    return names;
  }
  bool Active(const char* scene) {
    return runtime_->Scenes().Find("Root") != nullptr && Controller().IsActive(scene);
  }
  // A button of that name that a person can see and press: shown, enabled, and not faded
  // (screens fade their buttons in, and a faded button takes no presses).
  QAbstractButton* Button(const QString& name) {
    const auto opaque = [](QWidget* widget) {
      for (; widget != nullptr; widget = widget->parentWidget()) {
        const auto* fade = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
        if (fade != nullptr && fade->isEnabled() && fade->opacity() < 0.99) return false;
      }
      return true;
    };
    for (auto* button : runtime_->Window().findChildren<QAbstractButton*>(name)) {
      if (button->isVisible() && button->isEnabled() && opaque(button)) return button;
    }
    return nullptr;
  }
  // Waits for the button to show, then clicks it with the mouse.
  bool Press(const QString& name) {
    if (!PumpUntil([&] { return Button(name) != nullptr; })) {
      ADD_FAILURE() << "no button " << name.toStdString();
      return false;
    }
    QAbstractButton* button = Button(name);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    return true;
  }
  game::ui::GameTableScreen* TableScreen() {
    engine::Scene* scene = runtime_->Scenes().Find("Game");
    if (scene == nullptr || scene->View() == nullptr) return nullptr;
    return dynamic_cast<game::ui::GameTableScreen*>(
        static_cast<QtSceneView&>(*scene->View()).Widget());
  }
  // From the login to the table of a quick game: a guest signs in, chooses the road's mode,
  // player count, the lowest final score and the lowest stake, and the search finds bots.
  void SignInAndReachTable(const Road& road) {
    // The login: play as a guest.
    ASSERT_TRUE(PumpUntil([&] { return Active("Login"); })) << "no login";
    ASSERT_TRUE(Press(accounts::ui::kGuestButtonName));
    ASSERT_TRUE(PumpUntil([&] { return Active("Lobby_Main"); })) << "no lobby";
    auto& player = *Project().Resolve<core::IPlayerGlobalData>();
    ASSERT_TRUE(PumpUntil([&] { return player.CoinsBalance() > 0; })) << "no balance";
    coins_before_ = player.CoinsBalance();
    Shoot("road_lobby");

    // The quick game: mode, players, the lowest final score, the lowest stake.
    ASSERT_TRUE(Press("PlayButton"));
    ASSERT_TRUE(PumpUntil([&] { return Active("QuickGame"); })) << "no quick game";
    auto& creation = *Project().Resolve<core::IGameCreation>();
    if (road.mode == "draw") {
      ASSERT_TRUE(Press("ModeTile0"));
      ASSERT_TRUE(Press("PlayersOption0"));
    } else {
      // Kozel for four opens its choice at once: each for themselves or partners.
      ASSERT_TRUE(Press("ModeTile3"));
      ASSERT_TRUE(Press("PlayersOption1"));
      ASSERT_TRUE(Press("KozelChoice1"));
    }
    ASSERT_TRUE(Press("FinalScoreHeader"));
    ASSERT_TRUE(Press("FinalScoreOption0"));
    ASSERT_TRUE(PumpUntil([&] { return creation.Mode() == road.mode; })) << creation.Mode();
    EXPECT_EQ(creation.Players(), road.players);
    Shoot("road_quick_game_" + road.name);
    ASSERT_TRUE(Press("BetPlay1"));  // the first tier is played for an advert
    const double pressed_at = runtime_->Loop().UnscaledNow();
    const auto pressed_wall = std::chrono::steady_clock::now();

    // The search finds bots, and the table shows.
    ASSERT_TRUE(PumpUntil([&] { return Active("Search Opponents"); })) << "no search";
    bet_ = creation.Bet();
    EXPECT_GT(bet_, 0);
    ASSERT_TRUE(PumpUntil([&] {
      return Active("Game") && TableScreen() != nullptr && TableScreen()->isVisible();
    })) << "no table; shown: "
        << ActiveScenes();
    const double table_after = runtime_->Loop().UnscaledNow() - pressed_at;
    const auto table_wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - pressed_wall);
    std::printf("[road %s] play to table: %.2f s of game time (%.2f s wall)\n", road.name.c_str(),
                table_after, table_wall.count());
  }

  void Shoot(const std::string& name) {
    for (const auto& size : ScreenSizes()) {
      EXPECT_FALSE(SaveScreenshot(Render(runtime_->Window(), size), name, size.name).empty());
    }
    runtime_->Window().resize(1280, 720);
  }

  core::testing_support::ScratchFolder stand_in_folder_{"road_stand_in"};
  core::testing_support::ScratchFolder client_folder_{"road_client"};
  stand_in::StandInServers servers_;
  std::unique_ptr<root::ClientRuntime> runtime_;
  std::unique_ptr<engine::VirtualClock> clock_;
  int coins_before_ = 0;
  int bet_ = 0;
};

TEST_P(WholeRoad, AGuestPlaysAQuickGameFromTheLoginToTheResults) {
  const Road road = GetParam();
  SignInAndReachTable(road);
  if (HasFatalFailure()) return;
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
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
  while (!Active("GameOver") && std::chrono::steady_clock::now() < deadline) {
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
  clock_->Advance(engine::Seconds(1.0));  // the popup's fade and the rows' entry end
  Shoot("road_results_" + road.name);
  const int first_game = result == 0 ? bet : result == 1 ? -bet : 0;

  if (road.players == 4) {
    // Play again: a new search, which bots fill at once while the results are still leaving,
    // and a new game.
    ASSERT_TRUE(Press(results::ui::kPlayAgainButtonName));
    ASSERT_TRUE(PumpUntil([&] { return Active("Search Opponents"); })) << "no new search";
    ASSERT_TRUE(PumpUntil([&] {
      return Active("Game") && TableScreen() != nullptr && TableScreen()->isVisible();
    })) << "the second game did not start; shown: "
        << ActiveScenes();
    return;
  }
  // Back to the lobby, where the stake has moved the coins; then a second game from there.
  ASSERT_TRUE(Press(results::ui::kMoveToLobbyButtonName));
  ASSERT_TRUE(PumpUntil([&] { return Active("Lobby_Main"); })) << "not back in the lobby";
  EXPECT_TRUE(PumpUntil([&] { return player.CoinsBalance() == coins_before + first_game; }))
      << "result " << result << ": " << coins_before << " -> " << player.CoinsBalance() << ", bet "
      << bet;
  ASSERT_TRUE(Press("PlayButton"));
  ASSERT_TRUE(Press("BetPlay1"));
  ASSERT_TRUE(PumpUntil([&] {
    return Active("Game") && TableScreen() != nullptr && TableScreen()->isVisible();
  })) << "the second game did not start";
}

// Leaving a running game from the table's top bar: the confirmation's leave takes the player
// to the lobby; the game server ends the connection after the leave, the client signs in to
// the master again, and a new game can be started.
using WholeRoadLeave = WholeRoad;

TEST_P(WholeRoadLeave, APlayerLeavesARunningGameForTheLobby) {
  SignInAndReachTable(GetParam());
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Press("LeaveTableButton"));
  ASSERT_TRUE(PumpUntil([&] { return Active("SystemMessage_Popup"); })) << ActiveScenes();
  Shoot("road_leave_confirmation");
  ASSERT_TRUE(Press("SystemMessageWhiteButton"));
  ASSERT_TRUE(PumpUntil([&] { return Active("Lobby_Main") && !Active("Game"); }))
      << "not back in the lobby; shown: " << ActiveScenes();
  // The game server ends the connection after the leave; the client goes back to the master.
  ASSERT_TRUE(PumpUntil([&] {
    return !Active("Loader") && ostrin::OstrinNetwork::Client().ConnectionStateDetailed() ==
                                    ostrin::ClientStates::JoinedLobby;
  })) << "no lobby connection; shown: "
      << ActiveScenes();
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
