/*
 * Runs the real client scenes in their main window on a virtual clock and judges rendered pictures
 * by how much of each is in a known colour. The shared fixture struct registers the scenes, starts
 * the host and loads "Boot"; time moves only when a test advances the clock, so each scene change
 * or animation is followed by an explicit advance before rendering. The theme test builds its own
 * host instead, because the theme must be in the preferences before the start. Pictures are also
 * saved as screenshots, and a save that returns an empty result fails the test.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>

#include "core/scenes/scene_transition_controller.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/host/application_events.h"
#include "engine/host/frame_input.h"
#include "engine/preferences.h"
#include "engine/scene/scene_engine.h"
#include "engine/tween/tween_manager.h"
#include "engine_backend/qt_system_info.h"
#include "kit/theme/theme_storage.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/testing/view_harness.h"
#include "root/client_scenes.h"
#include "root/engine_host.h"
#include "root/login_scene.h"
#include "root/system_message_scene.h"

namespace app {
namespace {

using kit::ui::testing::ColourShare;
using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;
using kit::ui::testing::ScreenSizes;

// The client started in a main window, driven by hand with a virtual clock.
struct StartedClient {
  // The application before the host's window (the constructor's body runs after the members).
  bool application_ = (kit::ui::testing::EnsureApplication(), true);
  // Scenes are registered before the host starts, and "Boot" loads asynchronously, so the half
  // second at the end is what lets the first scenes come up before a test looks at them.
  StartedClient() {
    kit::ui::testing::EnsureApplication();
    root::RegisterClientScenes(host.Registry(), {});
    host.Start();
    host.Scenes().LoadSceneAsync("Boot");
    clock.Advance(engine::Seconds(0.5));
  }
  ~StartedClient() { host.Stop(); }
  // Call this only after "Root" has loaded: the controller lives in that scene's container, and
  // the result of Find is dereferenced directly.
  core::SceneTransitionController& Controller() {
    return *host.Scenes().Find("Root")->GetContainer().Resolve<core::SceneTransitionController>();
  }

  root::EngineHost host{
      {std::filesystem::temp_directory_path() / "tessoria_views_unused_preferences.json",
       QLocale(QLocale::English)}};
  // Declared after the host because its initialiser takes the host's loop; members are built in
  // declaration order and destroyed in reverse.
  engine::VirtualClock clock{host.Loop()};
};

// A black theme saved in an earlier session colours the very first screen.
TEST(ClientStartupScreenshots, ASavedBlackThemeHoldsFromTheLogin) {
  kit::ui::testing::EnsureApplication();
  const auto file = std::filesystem::temp_directory_path() / "tessoria_black_theme_prefs.json";
  // A file left by an interrupted run would bring its own settings, so the test starts without
  // one.
  std::filesystem::remove(file);
  root::EngineHost host{{file, QLocale(QLocale::English)}};
  core::theming::ThemeStorage::SaveTheme(host.Preferences(), core::theming::Theme::Black);
  root::RegisterClientScenes(host.Registry(), {});
  host.Start();
  engine::VirtualClock clock{host.Loop()};
  host.Scenes().LoadSceneAsync("Boot");
  // Half a second for the boot plus three for the logo's intro, the same total the next test
  // reaches in two steps.
  clock.Advance(engine::Seconds(3.5));
  const QImage shot = Render(host.Window(), ScreenSizes()[1]);
  EXPECT_FALSE(SaveScreenshot(shot, "client_started", "black_phone_2340x1080").empty());
  // The next test wants more than 0.3 of this colour at the same tolerance; under the black theme
  // less than 0.05 may remain.
  EXPECT_LT(ColourShare(shot, QColor::fromRgb(root::kLoginBackgroundRgb), 30), 0.05);
  EXPECT_EQ(kit::ui::ThemeOf(&host.Window()), core::theming::Theme::Black);
  host.Stop();
  std::filesystem::remove(file);
}

TEST(ClientStartupScreenshots, TheLoginShowsAndThePopupWaitsHiddenAtEverySize) {
  StartedClient client;
  ASSERT_EQ(client.host.Scenes().LoadedSceneNames(),
            (std::vector<std::string>{"Root", "SystemMessage_Popup", "Login"}));
  EXPECT_EQ(client.host.Window().Host().LayerNames(),
            (std::vector<std::string>{"SystemMessage_Popup", "Login"}));
  // Loaded and active differ: three scenes are loaded here, yet Login alone is active.
  EXPECT_EQ(client.Controller().GetActiveScenes(), std::vector<std::string>{"Login"});

  const QColor background = QColor::fromRgb(root::kLoginBackgroundRgb);
  const QColor title = QColor::fromRgb(root::kLoginTitleRgb);
  const QColor card = QColor::fromRgb(root::kMessageCardRgb);
  client.clock.Advance(engine::Seconds(3.0));  // the logo's intro has played
  for (const auto& size : ScreenSizes()) {
    SCOPED_TRACE(std::string(size.name));
    const QImage started = Render(client.host.Window(), size);
    EXPECT_FALSE(SaveScreenshot(started, "client_started", size.name).empty());
    EXPECT_GT(ColourShare(started, background, 30), 0.3);
    EXPECT_GT(ColourShare(started, title, 20), 0.005);
    EXPECT_LT(ColourShare(started, card, 2), 0.01);  // the hidden popup shows nowhere
  }

  client.Controller().LoadAndActivate("SystemMessage_Popup");
  client.clock.Advance(engine::Seconds(0.5));
  EXPECT_EQ(client.host.Window().Host().LayerNames(),
            (std::vector<std::string>{"Login", "SystemMessage_Popup"}));  // raised on show
  for (const auto& size : ScreenSizes()) {
    SCOPED_TRACE(std::string(size.name));
    const QImage shown = Render(client.host.Window(), size);
    EXPECT_FALSE(SaveScreenshot(shown, "client_system_message", size.name).empty());
    EXPECT_GT(ColourShare(shown, card, 2), 0.1);
  }

  // The name is built from pointer and length, so it needs no terminating zero. findChild gives
  // null when no button has that name, hence the assertion before the click.
  auto* button = client.host.Window().findChild<QPushButton*>(
      QString::fromUtf8(root::kMessageButtonName.data(), root::kMessageButtonName.size()));
  ASSERT_NE(button, nullptr);
  button->click();
  client.clock.Advance(engine::Seconds(0.5));
  EXPECT_EQ(client.Controller().GetActiveScenes(), std::vector<std::string>{"Login"});
  const QImage closed = Render(client.host.Window(), ScreenSizes().back().window);
  EXPECT_LT(ColourShare(closed, card, 2), 0.01);
}

}  // namespace
}  // namespace app
