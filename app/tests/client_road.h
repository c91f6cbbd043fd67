#pragma once
// The whole client in its main window against the whole stand-in started in-process on
// loopback, for tests that drive it as a person does: frames on a virtual clock (the client's
// own timers and animations take game time), presses by button name, scenes by name, and
// screenshots of the window at the four sizes. The stand-in answers in wall time on its own
// threads, so while the client waits on it the clock runs no faster than wall time: the
// client's time-outs then measure the stand-in as they would a server. Test thread only.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGraphicsOpacityEffect>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "accounts/ui/login_screen_widget.h"
#include "core/models/player_global_data.h"
#include "core/records/game_creation.h"
#include "core/scenes/scene_transition_controller.h"
#include "core/testing/scratch_folder.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/http_client.h"
#include "engine/scene/scene.h"
#include "engine_backend/qt_scene_view.h"
#include "kit/ui/testing/view_harness.h"
#include "ostrin/ostrin_network.h"
#include "root/client_runtime.h"
#include "stand_in/stand_in_servers.h"
#include "table/ui/game_table_screen.h"
#include "table_player.h"
#include "wire/connection/connection_signals.h"
#include "wire/messaging/ostrin_client_messaging.h"

namespace app::testing {

// A quick game as the player chooses it: the variant, the player count, and a name for logs
// and screenshots.
struct QuickGameChoice {
  std::string mode;
  int players;
  std::string name;
};

class ClientRoad : public ::testing::Test {
 protected:
  void TearDown() override {
    loss_watch_.Dispose();
    ostrin::OstrinNetwork::Client().Disconnect();
    runtime_.reset();
    servers_.Stop();
  }

  // The stand-in with its shipped data and quick bots; `game` may shorten more.
  static stand_in::GameRoomOptions QuickBots() {
    stand_in::GameRoomOptions game;
    game.bot_wait = std::chrono::milliseconds(1);
    game.bot_think = std::chrono::milliseconds(1);
    game.bot_think_spread = std::chrono::milliseconds(0);
    game.bot_chat_one_in = 0;
    game.seed = 3;
    return game;
  }
  void StartServers(stand_in::GameRoomOptions game) {
    kit::ui::testing::EnsureApplication();
    stand_in::StandInServersOptions options;
    options.built_in_folder = STAND_IN_DATA_DIR;
    options.data_dir = stand_in_folder_.Path();
    options.game = std::move(game);
    std::string error;
    ASSERT_TRUE(servers_.Start(std::move(options), &error)) << error;
  }
  // The client against the started stand-in, at the desktop size, in English unless told.
  // The client signs in to the master at `master_port`, by default the running server's.
  void StartClient(std::uint16_t master_port = 0, QLocale locale = QLocale(QLocale::English)) {
    root::ClientRuntimeOptions client;
    client.data_folder = client_folder_.Path();
    client.locale = std::move(locale);
    client.addresses.server_host = "127.0.0.1";
    client.addresses.server_port =
        master_port != 0 ? master_port : servers_.Realtime().MasterPort();
    client.addresses.web_service = web_service_.empty() ? servers_.Web().BaseUrl() : web_service_;
    client.debug_tools = debug_tools_;
    client.push_json = push_json_;
    client.adverts = adverts_;
    client.start_link = start_link_;
    // Addresses the client opens are recorded, never handed to a browser.
    client.open_url = [this](const QUrl& url) {
      opened_urls_.push_back(url.toString().toStdString());
      return true;
    };
    client.sandbox_confirm = sandbox_confirm_;
    runtime_ = std::make_unique<root::ClientRuntime>(std::move(client));
    runtime_->Window().resize(1280, 720);
    last_frame_wall_ = std::chrono::steady_clock::now();
    runtime_->Start();
  }

  // Whether the client waits on the stand-in: a connection, sign-in, lobby join or room step
  // under way (every client state but in the lobby, in a room and unconnected), a custom
  // operation without its reply, or a web request on the wire.
  bool WaitingOnServers() {
    using ostrin::ClientStates;
    const ClientStates state = ostrin::OstrinNetwork::Client().ConnectionStateDetailed();
    if (state != ClientStates::JoinedLobby && state != ClientStates::Joined &&
        state != ClientStates::PeerCreated && state != ClientStates::Disconnected) {
      return true;
    }
    if (runtime_->Scenes().Find("Root") == nullptr) return false;
    auto& project = Project();
    if (auto messaging = std::dynamic_pointer_cast<core::OstrinClientMessaging>(
            project.TryResolve<core::IRealtimeMessaging>())) {
      // A reply the stand-in has not sent within this much wall time is not coming.
      if (messaging->AwaitedReplies(std::chrono::seconds(5)) > 0) return true;
    }
    if (auto http = project.TryResolve<engine::HttpClient>()) return http->PendingCount() > 0;
    return false;
  }
  // One frame of game time, and whatever Qt has queued. While the client waits on the
  // stand-in the frame is no longer than the wall time since the last one.
  void Frame() {
    if (wall_clock_) {
      // A person's frames: 60 a second, each as long as the wall time it took.
      std::this_thread::sleep_until(last_frame_wall_ + std::chrono::microseconds(16667));
    }
    const auto now = std::chrono::steady_clock::now();
    double step = kFrame;
    if (wall_clock_) {
      step = std::chrono::duration<double>(now - last_frame_wall_).count();
    } else if (WaitingOnServers()) {
      step = std::min(step, std::chrono::duration<double>(now - last_frame_wall_).count());
    }
    last_frame_wall_ = now;
    runtime_->Loop().Tick(engine::Seconds(step));
    QCoreApplication::processEvents();
  }
  // Frames until `seconds` of game time have passed.
  void Advance(double seconds) {
    const double until = runtime_->Loop().UnscaledNow() + seconds;
    while (runtime_->Loop().UnscaledNow() < until) Frame();
  }
  // Counts the client's connection losses from now on (LostConnectionSignal on the project's
  // bus: the banner, the loader and the disconnect analytics follow it).
  void WatchLosses() {
    losses_ = 0;
    loss_watch_ = Project().Signals().Subscribe<core::LostConnectionSignal>(
        [this](core::LostConnectionSignal&) { ++losses_; });
  }
  // The client's own clock, in seconds. Deadlines on it hold on a loaded machine, where frames
  // come slower but each still moves the game on; while the client waits on a reply it runs
  // no faster than the wall clock.
  double GameSeconds() { return runtime_->Loop().UnscaledNow(); }
  // A wait's limit, run out only once both the client's own time and the wall time have
  // passed it: the game clock keeps a loaded machine's slow frames from ending a wait early,
  // the wall clock keeps a quiet machine's fast frames from outrunning what the servers do on
  // their own timers (turn time-outs, bots, a raw player's thread), which no reply shows.
  class Limit {
   public:
    Limit(ClientRoad& road, double seconds)
        : road_(road),
          game_deadline_(road.GameSeconds() + seconds),
          wall_deadline_(std::chrono::steady_clock::now() +
                         std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                             std::chrono::duration<double>(seconds))) {}
    bool Passed() const {
      return road_.GameSeconds() > game_deadline_ &&
             std::chrono::steady_clock::now() > wall_deadline_;
    }

   private:
    ClientRoad& road_;
    double game_deadline_;
    std::chrono::steady_clock::time_point wall_deadline_;
  };
  // Frames until the condition holds, within the limit.
  bool PumpUntil(const std::function<bool()>& condition,
                 std::chrono::milliseconds limit = std::chrono::milliseconds(30000)) {
    const Limit deadline(*this, std::chrono::duration<double>(limit).count());
    for (;;) {
      Frame();
      if (condition()) return true;
      if (deadline.Passed()) return false;
    }
  }
  // Frames until the condition holds or `game_seconds` of game time have passed: the wait for
  // the client's own long animations (a wheel's spin), which take the same game time on any
  // machine, where a wall-time limit fails on a slow one. Ten minutes of wall time guard
  // against a hang.
  bool PumpForGameTime(const std::function<bool()>& condition, double game_seconds) {
    const double until = runtime_->Loop().UnscaledNow() + game_seconds;
    const auto hang = std::chrono::steady_clock::now() + std::chrono::minutes(10);
    for (;;) {
      Frame();
      if (condition()) return true;
      if (runtime_->Loop().UnscaledNow() > until || std::chrono::steady_clock::now() > hang) {
        return false;
      }
    }
  }
  // The analytics events the client wrote to its data folder, one JSON value per line (a
  // line that does not read is a discarded value).
  std::vector<nlohmann::json> AnalyticsLines() {
    std::vector<nlohmann::json> lines;
    std::ifstream in(std::filesystem::path(client_folder_.Path()) / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      lines.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    return lines;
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
  bool Active(std::string_view scene) {
    return runtime_->Scenes().Find("Root") != nullptr && Controller().IsActive(std::string(scene));
  }
  // A button of that name that a person can see and press: shown, enabled, and not faded.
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
      ADD_FAILURE() << "no button " << name.toStdString() << "; shown: " << ActiveScenes();
      return false;
    }
    QAbstractButton* button = Button(name);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    return true;
  }
  // The first visible widget of that C++ type in the window (views without a meta-object of
  // their own are found by type).
  template <typename Widget>
  Widget* Find() {
    for (QWidget* widget : runtime_->Window().findChildren<QWidget*>()) {
      auto* found = dynamic_cast<Widget*>(widget);
      if (found != nullptr && found->isVisible()) return found;
    }
    return nullptr;
  }
  void Shoot(const std::string& name) {
    for (const auto& size : kit::ui::testing::ScreenSizes()) {
      EXPECT_FALSE(
          kit::ui::testing::SaveScreenshot(kit::ui::testing::Render(runtime_->Window(), size),
                                           shot_prefix_ + name, size.name)
              .empty());
    }
    runtime_->Window().resize(1280, 720);
  }

  game::ui::GameTableScreen* TableScreen() {
    engine::Scene* scene = runtime_->Scenes().Find("Game");
    if (scene == nullptr || scene->View() == nullptr) return nullptr;
    return dynamic_cast<game::ui::GameTableScreen*>(
        static_cast<QtSceneView&>(*scene->View()).Widget());
  }
  // Whether the game's table is on screen.
  bool TableShown() {
    return Active("Game") && TableScreen() != nullptr && TableScreen()->isVisible();
  }
  // Plays the local seat's turns through the table widget until the results show, within
  // the limit (`seconds` of both clocks); false if they never do.
  bool PlayLocalTurnsToResults(double seconds = 240) {
    game::ui::TableWidget& table = TableScreen()->Table();
    engine::Container& game_scene = runtime_->Scenes().Find("Game")->GetContainer();
    auto& players = *Project().Resolve<game::IPlayers>();
    auto& turn = *game_scene.Resolve<game::IActiveTurn>();
    auto& boneyard = *game_scene.Resolve<game::IBoneyard>();
    const Limit deadline(*this, seconds);
    while (!Active("GameOver") && !deadline.Passed()) {
      Frame();
      if (!players.LocalPlayer().IsActive()) continue;
      for (int i = 0; i < 20; ++i) Frame();
      PlayOneAction(table, players, turn, boneyard);
    }
    return Active("GameOver");
  }
  // The login: play as a guest, to the lobby.
  void SignInAsGuest() {
    ASSERT_TRUE(PumpUntil([&] { return Active("Login"); })) << "no login";
    ASSERT_TRUE(Press(accounts::ui::kGuestButtonName));
    ASSERT_TRUE(PumpUntil([&] { return Active("Lobby_Main"); })) << "no lobby";
  }
  // From the login to the table of a quick game: a guest signs in, chooses the road's mode,
  // player count, the lowest final score and the lowest stake, and the search finds bots.
  void SitAtQuickGame(const QuickGameChoice& road) {
    SignInAsGuest();
    if (::testing::Test::HasFatalFailure()) return;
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
    ASSERT_TRUE(PumpUntil([&] { return TableShown(); })) << "no table; shown: " << ActiveScenes();
    const double table_after = runtime_->Loop().UnscaledNow() - pressed_at;
    const auto table_wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - pressed_wall);
    std::printf("[road %s] play to table: %.2f s of game time (%.2f s wall)\n", road.name.c_str(),
                table_after, table_wall.count());
  }

  core::testing_support::ScratchFolder stand_in_folder_{"client_road_stand_in"};
  core::testing_support::ScratchFolder client_folder_{"client_road_client"};
  stand_in::StandInServers servers_;
  // The debug panel's scene in the next StartClient.
  bool debug_tools_ = false;
  // Put before the names of the screenshots Shoot saves (a road in another language).
  std::string shot_prefix_;
  // The web service of the next StartClient (empty: the running stand-in's).
  std::string web_service_;
  // --push and --link of the next StartClient.
  std::optional<std::string> push_json_;
  // The desktop advert networks; declined unless a test allows them before StartClient.
  std::shared_ptr<stand_ins::DesktopAdvertSettings> adverts_ = [] {
    auto settings = std::make_shared<stand_ins::DesktopAdvertSettings>();
    settings->consent = "decline";
    return settings;
  }();
  std::optional<std::string> start_link_;
  // The sandbox store's answers (empty: its dialog).
  stand_ins::SandboxConfirm sandbox_confirm_;
  std::unique_ptr<root::ClientRuntime> runtime_;
  std::vector<std::string> opened_urls_;
  static constexpr double kFrame = 1.0 / 60.0;
  std::chrono::steady_clock::time_point last_frame_wall_;
  // Set by timing tools: every frame takes its wall time, as in the running program.
  bool wall_clock_ = false;
  int losses_ = 0;
  engine::Disposable loss_watch_;
  // Set by SitAtQuickGame: the coins before the game and its stake.
  int coins_before_ = 0;
  int bet_ = 0;
};

}  // namespace app::testing
