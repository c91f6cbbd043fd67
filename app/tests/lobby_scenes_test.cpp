// The lobby's three scenes over the project-wide container built by the real start-up
// installers, in the main window: "Lobby_Main" loads with the real installers, shows the bars
// and the background, names the player, and its Play button opens the quick game (a
// pregame screen) and its back button comes home; screenshots of the whole window.

#include "root/lobby_scenes.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLocale>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/feature_signals/friends_signals.h"
#include "core/models/player_global_data.h"
#include "core/scenes/scene_transition_controller.h"
#include "core/startup/enter_to_lobby_sequence.h"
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
#include "engine_backend/qt_system_info.h"
#include "kit/sound/sound_player.h"
#include "kit/theme/theme_manager.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/mail/messages_widget.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/widgets/game_button.h"
#include "lobby/ui/lobby_main_widget.h"
#include "ostrin/ostrin_network.h"
#include "root/client_services_installer.h"
#include "root/engine_host.h"
#include "root/friends_scenes.h"
#include "root/mail_scene.h"
#include "root/matchmaking_scenes.h"
#include "root/private_game_scenes.h"
#include "root/system_message_scene.h"
#include "root/tool_scenes.h"
#include "scene_test_client.h"
#include "wire/connection/connection_signals.h"
#include "wire/messaging/messaging_installer.h"

namespace app {
namespace {

using kit::ui::testing::ForEachThemeAndSize;
using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;
using kit::ui::testing::ScreenSize;
using kit::ui::testing::ScreenSizes;

struct LobbyClient : testing::SceneTestClient {
  // `extra`: more project bindings (a recording fake in place of a service).
  explicit LobbyClient(std::function<void(engine::Container&)> extra = {})
      : SceneTestClient({.name = "lobby_scenes",
                         .first_bindings = std::move(extra),
                         .scenes = [](root::EngineHost& host, core::StartupOptions& startup) {
                           root::RegisterLobbyScenes(host.Registry(), startup);
                           root::RegisterMatchmakingScenes(host.Registry(), startup);
                           root::RegisterPrivateGameScenes(host.Registry(), startup);
                           root::RegisterFriendsScenes(host.Registry(), startup);
                           // The room signals the pregame binds; the connection manager, which
                           // declares them in the client, is not part of this test.
                           startup.project_installers.push_back([](engine::Container& c) {
                             c.DeclareSignal<core::StartCreatingRoomSignal>();
                             c.DeclareSignal<core::CreateOrJoinRandomRoomSignal>();
                             c.DeclareSignal<core::JoinedRoomSignal>();
                             c.DeclareSignal<core::FailedNetworkTaskSignal>();
                             // Declared by the social management, not part of this test either.
                             c.DeclareSignal<core::GotUserFriendsSignal>();
                           });
                           root::RegisterPointerHelperScene(host.Registry());
                           root::RegisterMailScene(host.Registry());
                           root::RegisterLobbyTabPlaceholderScenes(host.Registry());
                         }}) {}
  // The first widget of that C++ type (views without a meta-object of their own).
  template <class T>
  T* FindTyped() {
    for (QWidget* widget : host.Window().findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<T*>(widget)) return found;
    }
    return nullptr;
  }
};

TEST(LobbyScenes, TheLobbyLoadsOverTheProjectContainerAndPlayOpensTheQuickGame) {
  LobbyClient client;
  auto player = client.Project().Resolve<core::IPlayerGlobalData>();
  player->SetUsername("Mira Kowalska");
  player->SetCoinsBalance(125000);
  player->SetTicketsBalance(42);
  player->SetLevel(7);
  player->SetExpToNextLevel(2000);
  player->SetExpOnLevel(1240);
  player->SetPlayerId(777);

  client.Controller().LoadAndActivate("Lobby_Main");
  client.clock.Advance(engine::Seconds(1));
  for (const char* scene : {"Lobby_Main", "Lobby_Bars", "Lobby_Background"}) {
    EXPECT_TRUE(client.Controller().IsActive(scene)) << scene;
  }
  EXPECT_NE(client.host.Scenes().Find("Friends"), nullptr);  // preloaded hidden
  client.Project().Resolve<core::EnterToLobbySequence>()->Enter();
  client.clock.Advance(engine::Seconds(0.5));

  ForEachThemeAndSize([&](kit::ui::Theme theme, const std::string& theme_name,
                          const ScreenSize& size) {
    kit::ui::SetLookTheme(client.host.Window(), theme);
    const QImage shot = Render(client.host.Window(), size);
    EXPECT_FALSE(
        SaveScreenshot(shot, "lobby_client", theme_name + "_" + std::string(size.name)).empty());
  });

  auto* play = client.Find<QAbstractButton>("PlayButton");
  ASSERT_NE(play, nullptr);
  play->click();
  client.clock.Advance(engine::Seconds(1));
  EXPECT_TRUE(client.Controller().IsActive("QuickGame"));
  EXPECT_FALSE(client.Controller().IsActive("Lobby_Main"));
  EXPECT_NE(client.Find<QWidget>("QuickGame"), nullptr);  // the pregame screen, no placeholder
  const QImage pregame = Render(client.host.Window(), ScreenSizes()[0]);
  EXPECT_FALSE(SaveScreenshot(pregame, "lobby_client", "quick_game").empty());

  auto* back = client.Find<QAbstractButton>("QuickGameBack");
  ASSERT_NE(back, nullptr);
  back->click();
  client.clock.Advance(engine::Seconds(1));
  EXPECT_TRUE(client.Controller().IsActive("Lobby_Main"));
  EXPECT_FALSE(client.Controller().IsActive("QuickGame"));
}

// Every sound the lobby asks for, in order.
struct RecordingSoundPlayer final : core::ISoundPlayer {
  void Play(core::Sounds sound) override { played.push_back(sound); }
  void Play(core::Sounds sound, bool) override { played.push_back(sound); }
  void Stop(core::Sounds) override {}
  std::vector<core::Sounds> played;
};

TEST(LobbyScenes, EnteringTheLobbyStartsItsMusic) {
  auto sounds = std::make_shared<RecordingSoundPlayer>();
  LobbyClient client(
      [sounds](engine::Container& c) { c.Bind<core::ISoundPlayer>().FromInstance(sounds); });
  client.Project().Resolve<core::IPlayerGlobalData>()->SetPlayerId(777);
  client.Controller().LoadAndActivate("Lobby_Main");
  client.clock.Advance(engine::Seconds(1));
  client.Project().Resolve<core::EnterToLobbySequence>()->Enter();
  client.clock.Advance(engine::Seconds(0.5));
  EXPECT_NE(std::find(sounds->played.begin(), sounds->played.end(), core::Sounds::MusicLobby),
            sounds->played.end());
}

// Without an answer to the daily-chest information the chest button's popup never shows: the
// lobby takes input again once the request has given up.
TEST(LobbyScenes, TheDailyChestPopupStaysClosedWithoutTheChestInformation) {
  LobbyClient client;
  client.Project().Resolve<core::IPlayerGlobalData>()->SetPlayerId(777);  // binds the actions
  client.Controller().LoadAndActivate("Lobby_Main");
  client.clock.Advance(engine::Seconds(1));
  client.Project().Resolve<core::EnterToLobbySequence>()->Enter();
  client.clock.Advance(engine::Seconds(6));  // the widget's own request gives up
  auto* button = client.Find<QAbstractButton>("DailyChestButton");
  ASSERT_NE(button, nullptr);
  button->click();
  client.clock.Advance(engine::Seconds(1));
  EXPECT_FALSE(client.Controller().IsActive("Daily Chest Popup"));
  EXPECT_FALSE(button->isEnabled());  // the action runs
  client.clock.Advance(engine::Seconds(5));
  EXPECT_FALSE(client.Controller().IsActive("Daily Chest Popup"));
  EXPECT_TRUE(button->isEnabled());
}

// The lobby's friends button opens the friends screen (a guest's lists are asked for with no
// provider ids); its edit button opens the edit popup over it, the popup's close and the
// screen's back give the lobby back.
TEST(LobbyScenes, TheFriendsButtonOpensTheFriendsScreenAndItsEditPopup) {
  LobbyClient client;
  client.Project().Resolve<core::IPlayerGlobalData>()->SetPlayerId(777);
  client.Controller().LoadAndActivate("Lobby_Main");
  client.clock.Advance(engine::Seconds(1));
  client.Project().Resolve<core::EnterToLobbySequence>()->Enter();
  client.clock.Advance(engine::Seconds(0.5));
  auto* friends = client.Find<QAbstractButton>("FriendsButton");
  ASSERT_NE(friends, nullptr);
  friends->click();
  client.clock.Advance(engine::Seconds(1));
  ASSERT_TRUE(client.Controller().IsActive("Friends"));
  EXPECT_FALSE(client.Controller().IsActive("Lobby_Main"));
  EXPECT_FALSE(
      SaveScreenshot(Render(client.host.Window(), ScreenSizes()[0]), "lobby_client", "friends")
          .empty());

  auto* edit = client.Find<QAbstractButton>("FriendsEdit");
  ASSERT_NE(edit, nullptr);
  edit->click();
  client.clock.Advance(engine::Seconds(1));
  ASSERT_TRUE(client.Controller().IsActive("EditFriendsList_Popup"));
  QAbstractButton* close = nullptr;
  for (auto* candidate : client.host.Window().findChildren<QAbstractButton*>("FriendsPopupClose")) {
    if (candidate->isVisibleTo(&client.host.Window())) close = candidate;
  }
  ASSERT_NE(close, nullptr);
  close->click();
  client.clock.Advance(engine::Seconds(1));
  EXPECT_FALSE(client.Controller().IsActive("EditFriendsList_Popup"));
  EXPECT_TRUE(client.Controller().IsActive("Friends"));

  // "Play with friends" asks for a private game: its player-count popup.
  client.Find<QAbstractButton>("FriendsPlay")->click();
  client.clock.Advance(engine::Seconds(1));
  EXPECT_TRUE(client.Controller().IsActive("ChoosePlayerCount_Popup"));
  client.Controller().Deactivate("ChoosePlayerCount_Popup", true);
  client.clock.Advance(engine::Seconds(1));

  client.Find<QAbstractButton>("FriendsBack")->click();
  client.clock.Advance(engine::Seconds(1));
  EXPECT_TRUE(client.Controller().IsActive("Lobby_Main"));
  EXPECT_FALSE(client.Controller().IsActive("Friends"));
}

// The mail screen, opened by the lobby's mail button, leaves for home by its back button (a
// mouse press where it shows, so nothing covers it) and by the back key.
TEST(LobbyScenes, TheMailScreensBackButtonAndTheBackKeyReturnHome) {
  LobbyClient client;
  client.Project().Resolve<core::IPlayerGlobalData>()->SetPlayerId(777);  // binds the actions
  client.Controller().LoadAndActivate("Lobby_Main");
  client.clock.Advance(engine::Seconds(1));
  client.Project().Resolve<core::EnterToLobbySequence>()->Enter();
  client.clock.Advance(engine::Seconds(0.5));
  QWidget& window = client.host.Window();
  window.resize(1280, 720);
  auto* lobby = client.FindTyped<lobby::ui::LobbyMainWidget>();
  ASSERT_NE(lobby, nullptr);
  for (const bool by_key : {false, true}) {
    SCOPED_TRACE(by_key ? "the back key" : "the back button");
    lobby->ButtonWidget(lobby::views::MainButton::Mail)->click();
    client.clock.Advance(engine::Seconds(1));
    ASSERT_TRUE(client.Controller().IsActive("Mail"));
    EXPECT_FALSE(client.Controller().IsActive("Lobby_Main"));
    if (by_key) {
      client.host.Input().PressBack();
    } else {
      auto* mail = client.FindTyped<kit::ui::MessagesWidget>();
      ASSERT_NE(mail, nullptr);
      kit::ui::GameButton& back = mail->BackButton();
      const QPoint centre = back.mapTo(&window, back.rect().center());
      QWidget* hit = window.childAt(centre);
      ASSERT_TRUE(hit == &back || back.isAncestorOf(hit)) << "the back button is covered";
      QTest::mouseClick(&back, Qt::LeftButton, {}, back.rect().center());
    }
    client.clock.Advance(engine::Seconds(1));
    EXPECT_TRUE(client.Controller().IsActive("Lobby_Main"));
    EXPECT_FALSE(client.Controller().IsActive("Mail"));
  }
  // Another back press in the lobby leaves it where it is.
  client.host.Input().PressBack();
  client.clock.Advance(engine::Seconds(1));
  EXPECT_TRUE(client.Controller().IsActive("Lobby_Main"));
}

}  // namespace
}  // namespace app
