/*
 * Checks how ApplicationSettings reads, stores and announces its switches, passes theme changes on
 * and sets the frame pacing. Each test gets real preferences in its own scratch folder, with fakes
 * recording what reaches the theme manager and the frame rate. Persistence is checked by building
 * a second settings object over the same preferences, and the last test repeats the wiring through
 * a container.
 */
#include "core/settings/application_settings.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/storage/persistent_storage_keys.h"
#include "core/testing/scratch_folder.h"
#include "engine/container.h"
#include "engine/preferences.h"

namespace core {
namespace {

using theming::Theme;

struct FakeThemeManager final : theming::IThemeManager {
  Theme GetCurrentTheme() override { return current; }
  // Records the call but leaves `current` alone, so a theme value that changes after a write comes
  // from the settings, not from this fake.
  void SetTheme(Theme theme, bool force) override { calls.emplace_back(theme, force); }
  Theme current = Theme::White;
  std::vector<std::pair<Theme, bool>> calls;
};

struct FakeFrameRate final : IFrameRateSettings {
  void SetVSyncCount(int count) override { vsync = count; }
  void SetTargetFrameRate(int fps) override { target = fps; }
  // Starts at -1 so that a value of 0 set by the code under test differs from one never set.
  int vsync = -1;
  int target = -1;
};

class ApplicationSettingsTest : public ::testing::Test {
 protected:
  // Must stay above the preferences: they take their path from it, and members are destroyed in
  // reverse order, so the folder goes last.
  testing_support::ScratchFolder folder_{"application_settings"};
  engine::Preferences preferences_{folder_.Path() / "preferences.json"};
  FakeThemeManager themes_;
};

TEST_F(ApplicationSettingsTest, SwitchesAreOnUnlessStoredOtherwise) {
  {
    ApplicationSettings fresh(preferences_, themes_);
    EXPECT_TRUE(fresh.SoundsOn());
    EXPECT_TRUE(fresh.MusicOn());
    EXPECT_TRUE(fresh.ChatOn());
    EXPECT_FALSE(fresh.IsThemeBlack());
  }
  // Stored before the second object is built, since that is the one expected to pick the values
  // up. Music is left unstored to show that its default still holds beside stored neighbours.
  preferences_.SetInt(PersistentStorageKeys::Settings_Sound, 2);
  preferences_.SetInt(PersistentStorageKeys::Settings_Chat, 0);
  themes_.current = Theme::Black;
  ApplicationSettings stored(preferences_, themes_);
  EXPECT_FALSE(stored.SoundsOn());  // only 1 means on
  EXPECT_TRUE(stored.MusicOn());
  EXPECT_FALSE(stored.ChatOn());
  EXPECT_TRUE(stored.IsThemeBlack());
}

TEST_F(ApplicationSettingsTest, WritesUpdateTheValueThenStoreIt) {
  ApplicationSettings settings(preferences_, themes_);
  // Neither a stored value nor the -1 fallback for a missing key, so a subscriber that never ran
  // would leave -2 and fail the check.
  int stored_when_notified = -2;
  auto watch = settings.MusicReactive().Changes().Subscribe([&](const bool&) {
    stored_when_notified = preferences_.GetInt(PersistentStorageKeys::Settings_Music, -1);
  });
  settings.SetMusicOn(false);
  EXPECT_EQ(stored_when_notified, -1);  // subscribers hear it before it is stored
  // The literal key pins the name on disk: renaming it would lose the choices players have already
  // stored.
  EXPECT_EQ(preferences_.GetInt("Settings_MusicOn", -1), 0);
  ApplicationSettings next(preferences_, themes_);
  EXPECT_FALSE(next.MusicOn());
  next.SetMusicOn(true);
  EXPECT_EQ(preferences_.GetInt("Settings_MusicOn", -1), 1);
}

TEST_F(ApplicationSettingsTest, ThemeGoesThroughTheManagerUnforced) {
  ApplicationSettings settings(preferences_, themes_);
  settings.SetIsThemeBlack(true);
  settings.SetIsThemeBlack(false);
  EXPECT_FALSE(settings.ThemeReactive().Get());
  // Both writes must arrive in order, each with the force flag false.
  EXPECT_EQ(themes_.calls,
            (std::vector<std::pair<Theme, bool>>{{Theme::Black, false}, {Theme::White, false}}));
}

TEST_F(ApplicationSettingsTest, InitializeSetsTheFramePacing) {
  FakeFrameRate frame_rate;
  ApplicationSettings settings(preferences_, themes_, &frame_rate);
  settings.Initialize();
  EXPECT_EQ(frame_rate.vsync, 0);
  // A literal here, so changing the constant fails this test; the container test compares with the
  // constant itself.
  EXPECT_EQ(frame_rate.target, 90);
  ApplicationSettings headless(preferences_, themes_);
  headless.Initialize();  // nothing to set, nothing happens
}

TEST_F(ApplicationSettingsTest, TheContainerInjectsAndInitializesIt) {
  engine::Container container;
  auto frame_rate = std::make_shared<FakeFrameRate>();
  // The fixture owns the preferences and themes and outlives this local container, so they are
  // bound without ownership.
  container.BindInstance(engine::NonOwning(preferences_));
  container.Bind<theming::IThemeManager, FakeThemeManager>().FromInstance(
      engine::NonOwning(themes_));
  container.Bind<IFrameRateSettings, FakeFrameRate>().FromInstance(frame_rate);
  container.BindInterfacesAndSelfTo<ApplicationSettings>();
  // Starting the container is what runs Initialize: the target is already set before the test
  // resolves the settings.
  container.Start();
  EXPECT_EQ(frame_rate->target, ApplicationSettings::kTargetFrameRate);
  EXPECT_TRUE(container.Resolve<ApplicationSettings>()->SoundsOn());
}

}  // namespace
}  // namespace core
