// The scene "Game" over the project-wide container built by the real start-up installers, in
// the main window, against the stand-in game server started in-process on loopback: the client
// joins a two-player "draw" room that a bot fills, and the first moves are played through the
// table widget with synthesised mouse input (a drag onto the desk, a click on a boneyard slot);
// screenshots of the table mid-round at every size.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLocale>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "core/commands/execution_guard.h"
#include "core/records/game_creation.h"
#include "core/scenes/scene_transition_controller.h"
#include "core/startup/application_state.h"
#include "core/startup/startup_scenes.h"
#include "core/testing/recording_analytic_events.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/host/application_events.h"
#include "engine/host/frame_input.h"
#include "engine/preferences.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_engine.h"
#include "engine/tween/tween_manager.h"
#include "engine_backend/qt_scene_view.h"
#include "engine_backend/qt_system_info.h"
#include "kit/theme/theme_manager.h"
#include "kit/ui/testing/view_harness.h"
#include "ostrin/ostrin_network.h"
#include "root/client_services_installer.h"
#include "root/engine_host.h"
#include "root/system_message_scene.h"
#include "root/table_scenes.h"
#include "scene_test_client.h"
#include "stand_in/game_rooms.h"
#include "stand_in/realtime_server.h"
#include "table/model/active_turn.h"
#include "table/model/boneyard.h"
#include "table/model/players.h"
#include "table/ui/game_table_screen.h"
#include "table_player.h"
#include "wire/connection/connection_signals.h"
#include "wire/connection/connection_tasks.h"
#include "wire/messaging/messaging_installer.h"
#include "wire/testing/fake_connection_tasks.h"

namespace app {
namespace {

using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;
using kit::ui::testing::ScreenSizes;

// What the connection management and the lobby's shared models would declare and bind for
// the table. This test drives the real-time client itself, so the connection tasks only record.
void InstallConnectionStandIn(engine::Container& c) {
  c.BindInterfacesAndSelfTo<core::GameCreation, core::IGameCreation>().AsSingle();
  c.Bind<core::connection::IConnectionTasks>().FromInstance(
      std::make_shared<core::testing_support::RecordingConnectionTasks>());
  const engine::SignalOptions quiet{.may_have_no_subscriber = true};
  c.DeclareSignal<core::JoinedRoomSignal>(quiet);
  c.DeclareSignal<core::LeaveGameSignal>(quiet);
  c.DeclareSignal<core::FailedNetworkTaskSignal>(quiet);
  c.DeclareSignal<core::LostConnectionSignal>(quiet);
  c.DeclareSignal<core::RestoredConnectionSignal>(quiet);
}

struct TableClient : testing::SceneTestClient {
  TableClient()
      : SceneTestClient({.name = "table_scene",
                         .scenes = [](root::EngineHost& host, core::StartupOptions& startup) {
                           startup.project_installers.push_back(&InstallConnectionStandIn);
                           root::RegisterTableScenes(host.Registry(), startup,
                                                     ostrin::OstrinNetwork::Client());
                           host.Window().resize(1280, 720);
                           host.Window().show();
                         }}) {}
  ~TableClient() { realtime.Disconnect(); }
  engine::Container& Game() { return host.Scenes().Find("Game")->GetContainer(); }
  // One frame: the real-time client's queues, then the frame loop.
  void Frame() {
    realtime.Service();
    clock.Frame();
  }
  // Frames until the condition holds; the stand-in's bots play on their own threads, so this
  // waits on the wall clock (yielding, never sleeping) with a generous limit.
  bool PumpUntil(const std::function<bool()>& condition,
                 std::chrono::milliseconds limit = std::chrono::milliseconds(20000)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
      Frame();
      if (condition()) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::yield();
    }
  }

  ostrin::OstrinClient& realtime = ostrin::OstrinNetwork::Client();
};

ostrin::OstrinHashtable DrawRoom() {
  using ostrin::Value;
  ostrin::OstrinHashtable properties;
  properties.Set(Value("C0"), Value::Int(0));
  properties.Set(Value("C2"), Value::Int(2));
  properties.Set(Value("C3"), Value("draw"));
  properties.Set(Value("C4"), Value::Int(100));
  return properties;
}

TEST(TableScene, AMatchAgainstABotIsPlayedThroughTheTableWidget) {
  stand_in::GameRoomOptions options;
  options.bot_wait = std::chrono::milliseconds(1);
  options.bot_think = std::chrono::milliseconds(1);
  options.bot_think_spread = std::chrono::milliseconds(0);
  options.bot_chat_one_in = 0;
  options.seed = 11;
  stand_in::RealtimeServer server;
  stand_in::GameRooms rooms(options, stand_in::GameRoomData{});
  rooms.Install(server);
  std::string error;
  ASSERT_TRUE(server.Start({}, &error)) << error;

  TableClient client;
  ostrin::AuthenticationValues auth;
  auth.SetAuthType(ostrin::CustomAuthenticationType::Custom);
  auth.AddAuthParameter("uid", "table-scene-player");
  client.realtime.SetAuthValues(auth);
  ASSERT_TRUE(client.realtime.ConnectToMaster("127.0.0.1", server.MasterPort()));
  ASSERT_TRUE(client.PumpUntil([&] {
    return client.realtime.ConnectionStateDetailed() == ostrin::ClientStates::ConnectedToMaster;
  }));
  ASSERT_TRUE(
      client.realtime.JoinLobby(ostrin::TypedLobby("tessoria", ostrin::LobbyType::SqlLobby)));
  ASSERT_TRUE(client.PumpUntil([&] {
    return client.realtime.ConnectionStateDetailed() == ostrin::ClientStates::JoinedLobby;
  }));

  // As the play road does: the table is loaded hidden before the room, so the local "ready"
  // (refused while the table is shown) goes out on the join; the game start then shows it.
  client.Project().Resolve<core::IContextManger>()->ActivateContext(core::ExecutionContext::Game);
  client.Controller().LoadAndDeactivate("Game", false);
  // The screen is the scene's root widget (a hidden scene is not attached to the window).
  const auto find_screen = [&]() -> game::ui::GameTableScreen* {
    engine::Scene* scene = client.host.Scenes().Find("Game");
    if (scene == nullptr || scene->View() == nullptr) return nullptr;
    return dynamic_cast<game::ui::GameTableScreen*>(
        static_cast<QtSceneView&>(*scene->View()).Widget());
  };
  ASSERT_TRUE(client.PumpUntil([&] { return find_screen() != nullptr; }));
  auto* screen = find_screen();
  game::ui::TableWidget& table = screen->Table();

  ostrin::RoomOptions room;
  room.max_players = 2;
  room.plugins = std::vector<std::string>{"tessoria"};
  room.custom_room_properties = DrawRoom();
  ASSERT_TRUE(client.realtime.CreateRoom("table-scene", &room));
  auto& app_state = *client.Project().Resolve<core::ApplicationState>();
  ASSERT_TRUE(client.PumpUntil([&] { return app_state.IsGameRunning(); })) << "no deal";
  client.Controller().LoadAndActivate("Game");
  ASSERT_TRUE(client.PumpUntil([&] { return client.Controller().IsActive("Game"); }));
  EXPECT_EQ(screen->TopBar().ModeText().isEmpty(), false);
  // The scoreboard's scene comes up beside the table, its board hidden until the top bar's
  // button toggles it.
  ASSERT_TRUE(client.PumpUntil([&] { return client.Controller().IsActive("Round Finished"); }));
  auto* board = client.host.Window().findChild<QWidget*>("RoundScoreboard");
  ASSERT_NE(board, nullptr);
  EXPECT_FALSE(board->isVisible());
  auto* board_button = screen->TopBar().findChild<QAbstractButton*>("ScoreboardButton");
  ASSERT_NE(board_button, nullptr);
  board_button->click();
  EXPECT_TRUE(board->isVisible());
  board_button->click();
  EXPECT_FALSE(board->isVisible());

  auto& players = *client.Project().Resolve<game::IPlayers>();
  auto& turn = *client.Game().Resolve<game::IActiveTurn>();
  auto& boneyard = *client.Game().Resolve<game::IBoneyard>();
  // The deal lands in the hand: every dealt bone has its picture there.
  ASSERT_TRUE(client.PumpUntil([&] {
    const auto& hand = players.LocalPlayer().BonesOnHand();
    if (hand.Count() == 0) return false;
    for (const auto& bone : hand.Items()) {
      if (table.HandBone(bone.ID()) == nullptr) return false;
    }
    return true;
  }));

  int moves = 0, draws = 0;
  bool shot = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while ((moves < 3 || !shot) && std::chrono::steady_clock::now() < deadline) {
    client.Frame();
    if (!players.LocalPlayer().IsActive()) continue;
    // Let the hand's flights land before touching it, as a player would.
    client.clock.Advance(engine::Seconds(0.5));
    client.realtime.Service();
    if (moves == 1 && !shot && !turn.AvailableMoves().Empty()) {
      // Mid-round, the player's turn, bones lifted and the timer running.
      for (const auto& size : ScreenSizes()) {
        EXPECT_FALSE(
            SaveScreenshot(Render(client.host.Window(), size), "table_scene", size.name).empty());
      }
      shot = true;
    }
    const game::Move move =
        turn.AvailableMoves().Empty() ? game::Move::Empty() : turn.AvailableMoves()[0];
    switch (testing::PlayOneAction(table, players, turn, boneyard)) {
      case testing::TableAction::kDrew:
        ++draws;
        break;
      case testing::TableAction::kMoved:
        // The move is applied at once, before the server answers: the bone is on the desk.
        EXPECT_NE(table.DeskBone(move.BoneID()), nullptr) << "bone " << move.BoneID();
        EXPECT_EQ(table.HandBone(move.BoneID()), nullptr);
        ++moves;
        break;
      case testing::TableAction::kRefused:
        ADD_FAILURE() << "bone " << move.BoneID() << " came back to the hand";
        break;
      case testing::TableAction::kNone:
        break;
    }
  }
  EXPECT_GE(moves, 3) << "draws " << draws;
  EXPECT_TRUE(shot);
}

}  // namespace
}  // namespace app
