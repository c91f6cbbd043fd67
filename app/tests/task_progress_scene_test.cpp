// The scene "TaskProgress_Popup" in the client: a quest-progress report of the server, routed
// through the real response cache, loads and shows the popup with the mission's text and its
// count-up, a player's forged one does not, and the popup hides itself after the designer's
// time; screenshots of the whole window.

#include "root/task_progress_scene.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <filesystem>
#include <memory>
#include <string>

#include "core/localization/localization_manager.h"
#include "core/scenes/scene_transition_controller.h"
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
#include "kit/task_progress/task_progress.h"
#include "kit/theme/theme_manager.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/task_progress/task_progress_widget.h"
#include "kit/ui/testing/view_harness.h"
#include "ostrin/ostrin_network.h"
#include "root/client_services_installer.h"
#include "root/engine_host.h"
#include "root/system_message_scene.h"
#include "scene_test_client.h"
#include "wire/messaging/messaging_installer.h"
#include "wire/messaging/response_cache.h"

namespace app {
namespace {

using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;
using kit::ui::testing::ScreenSizes;

struct Client : testing::SceneTestClient {
  Client()
      : SceneTestClient({.name = "task_progress_scene",
                         .scenes = [](root::EngineHost& host, core::StartupOptions& startup) {
                           root::RegisterTaskProgressScene(host.Registry(), startup);
                         }}) {}
  bool Shown() {
    return Project().Resolve<core::SceneTransitionController>()->IsActive(
        core::task_progress::kTaskProgressScene);
  }
  // Game event 10 with the quest-progress action, as the real-time client hands it over.
  void Report(int sender) {
    auto mission = std::make_shared<ostrin::OstrinHashtable>();
    mission->Set(ostrin::Value(std::uint8_t{0}), ostrin::Value(5));
    auto payload = std::make_shared<ostrin::OstrinHashtable>();
    payload->Set(ostrin::Value(std::uint8_t{0}), ostrin::Value(std::string("win_games")));
    payload->Set(ostrin::Value(std::uint8_t{1}), ostrin::Value(mission));
    payload->Set(ostrin::Value(std::uint8_t{2}), ostrin::Value(std::string("trophy")));
    payload->Set(ostrin::Value(std::uint8_t{3}), ostrin::Value(3));
    payload->Set(ostrin::Value(std::uint8_t{4}), ostrin::Value(2));
    auto content = std::make_shared<ostrin::OstrinHashtable>();
    content->Set(ostrin::Value(std::uint8_t{0}), ostrin::Value(std::uint8_t{19}));
    content->Set(ostrin::Value(std::uint8_t{1}), ostrin::Value(payload));
    auto cache = std::dynamic_pointer_cast<core::ServerResponseCache>(
        Project().Resolve<core::IResponseCache>());
    ASSERT_NE(cache, nullptr);
    cache->OnEvent(10, ostrin::Value(content), sender);
  }
};

TEST(TaskProgressScene, TheServersReportShowsThePopupWhichHidesItself) {
  Client client;
  core::LocalizationManager::LoadJson(R"({"missions/win_games": {"English": "Win {0} games"}})");
  client.Report(3);  // a player's forged report
  client.clock.Advance(engine::Seconds(0.5));
  EXPECT_EQ(client.host.Scenes().Find(std::string(core::task_progress::kTaskProgressScene)),
            nullptr);

  client.Report(0);
  client.clock.Advance(engine::Seconds(1));
  ASSERT_TRUE(client.Shown());
  // The widget has no meta-object of its own: look it up by its C++ type.
  kit::ui::TaskProgressWidget* popup = nullptr;
  for (QWidget* widget : client.host.Window().findChildren<QWidget*>()) {
    if (auto* found = dynamic_cast<kit::ui::TaskProgressWidget*>(widget)) popup = found;
  }
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->HeaderText(), "Win 5 games");
  EXPECT_EQ(popup->CounterText(), "3/5");
  EXPECT_DOUBLE_EQ(popup->Bar().Fraction(), 0.6);
  EXPECT_FALSE(popup->CheckmarkShown());
  for (kit::ui::Theme theme : {kit::ui::Theme::White, kit::ui::Theme::Black}) {
    kit::ui::SetLookTheme(client.host.Window(), theme);
    const auto& size = ScreenSizes()[0];
    const std::string name =
        std::string(theme == kit::ui::Theme::White ? "white_" : "black_") + std::string(size.name);
    EXPECT_FALSE(
        SaveScreenshot(Render(client.host.Window(), size), "task_progress_client", name).empty());
  }
  client.clock.Advance(engine::Seconds(3));
  EXPECT_FALSE(client.Shown());
}

}  // namespace
}  // namespace app
