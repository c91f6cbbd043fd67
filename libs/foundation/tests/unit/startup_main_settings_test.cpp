/*
 * Checks how the main settings are read from JSON and handed to the container. FromJson returns
 * usable settings even for bad input: a value it cannot use keeps its default, and a line naming
 * the key's dotted path goes into the problem list. The shipped file must produce no such line, so
 * it has to name every value and no unknown key. The last test resolves each record from the
 * container by its type.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/startup/main_settings.h"

namespace core {
namespace {

// The settings file the client ships with.
std::string ShippedSettings() {
  // Built from a source directory fixed at compile time, so the working directory of the test run
  // does not matter. If the file cannot be opened, the result is an empty string.
  const auto file =
      std::filesystem::path(TESSORIA_SOURCE_DIR) / "app" / "settings" / "main_settings.json";
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Looks for part of a message, so callers can leave out the rest of its wording.
bool Mentions(const std::vector<std::string>& problems, const std::string& fragment) {
  return std::any_of(problems.begin(), problems.end(), [&](const std::string& problem) {
    return problem.find(fragment) != std::string::npos;
  });
}

TEST(MainSettingsTest, TheShippedFileNamesEveryValueAndNothingElse) {
  const std::string text = ShippedSettings();
  // Tells a file that could not be read from one with wrong content.
  ASSERT_FALSE(text.empty());
  std::vector<std::string> problems;
  const MainSettings settings = MainSettings::FromJson(text, &problems);
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_EQ(settings.game_settings.desk.reference_grid_size, (Vector2Int{36, 20}));
  EXPECT_FLOAT_EQ(settings.game_settings.hud.chat_bubble_visibile_duration, 3.0f);
  EXPECT_FLOAT_EQ(settings.game_settings.task_progress.show_duration, 2.0f);
  EXPECT_EQ(settings.popup_settings.default_position, (engine::Vec3{0, -720, 0}));
  // The number of keys alone would not notice a changed keyframe, so the curve is also evaluated
  // at one point.
  EXPECT_NEAR(settings.game_settings.desk.offset_during_drag.Evaluate(0.35), 0.9, 1e-9);
  EXPECT_EQ(settings.game_settings.desk.offset_during_drag.Keys().size(), 3u);
}

TEST(MainSettingsTest, BadOrMissingValuesKeepTheirDefaultsAndAreReported) {
  const MainSettings defaults;
  std::vector<std::string> problems;
  // Each entry is wrong in its own way: two numbers where three are needed, a word for a duration,
  // 10.5 in a whole-number grid, a keyframe with only "t", a number in place of an object.
  // StarRotationAngle is the one good value among them and must still be read.
  const MainSettings settings = MainSettings::FromJson(R"({
      "PopupSettings": {"DefaultPosition": [1, 2], "ShowPosition": [0, 0, 0],
                        "ShowAnimationDuration": "slow", "Colour": 1},
      "GameSettings": {"Desk": {"ReferenceGridSize": [10.5, 3], "OffsetDuringDrag": [{"t": 0}]},
                       "Boneyard": 4, "Hud": {"StarRotationAngle": 90}}})",
                                                       &problems);
  // Compared with a default-built object instead of literals, so changing a default does not break
  // the test.
  EXPECT_EQ(settings.popup_settings.default_position, defaults.popup_settings.default_position);
  EXPECT_EQ(settings.popup_settings.show_animation_duration,
            defaults.popup_settings.show_animation_duration);
  EXPECT_EQ(settings.game_settings.desk.reference_grid_size,
            defaults.game_settings.desk.reference_grid_size);
  EXPECT_FLOAT_EQ(settings.game_settings.hud.star_rotation_angle, 90.0f);  // good values count
  // An absent object such as TaskProgress is reported under its own name, an absent value under
  // its full path.
  for (const char* expected :
       {"PopupSettings.DefaultPosition: not three numbers",
        "PopupSettings.ShowAnimationDuration: not a number", "PopupSettings.Colour: unknown key",
        "GameSettings.Desk.ReferenceGridSize: not two whole numbers",
        "GameSettings.Desk.OffsetDuringDrag: not keyframes",
        "GameSettings.Desk.MinAllowedScale: missing", "GameSettings.Boneyard: not an object",
        "GameSettings.TaskProgress: missing"}) {
    EXPECT_TRUE(Mentions(problems, expected)) << expected;
  }
  EXPECT_FALSE(Mentions(problems, "GameSettings.Hud.ShowDuration"));  // another record's key

  problems.clear();
  MainSettings::FromJson("not json", &problems);
  // Input that cannot be parsed gives this single line and not a "missing" line for each key.
  EXPECT_EQ(problems, std::vector<std::string>{"the settings are not a JSON object"});
}

TEST(MainSettingsTest, AMinimumDeskScaleAtOrBelowZeroIsRefused) {
  // Pasted into the JSON text as they stand. The first two are numbers that fail the range; the
  // last keeps its quotes, because JSON has no literal for NaN, and so arrives as text.
  for (const char* value : {"0", "-1", "\"NaN\""}) {
    std::vector<std::string> problems;
    const MainSettings settings = MainSettings::FromJson(
        std::string(R"({"GameSettings": {"Desk": {"MinAllowedScale": )") + value + "}}}",
        &problems);
    EXPECT_FLOAT_EQ(settings.game_settings.desk.min_allowed_scale, 0.5f) << value;
    // Exactly one line: a refused value must not be reported a second time as missing.
    EXPECT_EQ(std::count_if(problems.begin(), problems.end(),
                            [](const std::string& p) {
                              return p.find("Desk.MinAllowedScale") != std::string::npos;
                            }),
              1)
        << value;
  }
}

TEST(MainSettingsTest, EveryRecordCanBeInjectedByItsType) {
  MainSettings settings;
  // Changed before the bindings are installed, so the value read back shows that the container
  // offers these settings and not fresh defaults.
  settings.game_settings.boneyard.open_duration = 0.75f;
  engine::Container container;
  settings.InstallBindings(container);
  container.Start();
  EXPECT_FLOAT_EQ(container.Resolve<BoneyardSettings>()->open_duration, 0.75f);
  EXPECT_NE(container.Resolve<PopupAnimator::Settings>(), nullptr);
  EXPECT_NE(container.Resolve<DeskSettings>(), nullptr);
  EXPECT_NE(container.Resolve<PlayerInfoSettings>(), nullptr);
  EXPECT_NE(container.Resolve<TaskProgressSettings>(), nullptr);
  // One shared record per type: a writer's change is seen by every reader.
  container.Resolve<DeskSettings>()->reference_grid_size = {40, 22};
  EXPECT_EQ(container.Resolve<DeskSettings>()->reference_grid_size, (Vector2Int{40, 22}));
}

}  // namespace
}  // namespace core
