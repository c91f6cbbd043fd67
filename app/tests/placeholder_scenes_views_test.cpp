// The screens of the lobby's features that are not built yet ("Shop", the profile
// popup...): one placeholder card with the feature's name and a back button, at every screen
// size in both themes; the back button runs the scene's way out.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>
#include <string>

#include "kit/ui/look/palette.h"
#include "kit/ui/testing/view_harness.h"
#include "lobby/ui/placeholder_screen.h"

namespace app::root {
namespace {

using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;
using kit::ui::testing::ScreenSizes;

TEST(PlaceholderScenesViews, ScreenshotsOfThePlaceholderAtEverySizeAndBackLeaves) {
  kit::ui::testing::EnsureApplication();
  int backs = 0;
  lobby::ui::PlaceholderScreen screen(
      {QStringLiteral("Shop"), QStringLiteral("This part of the game is coming in a later build."),
       QStringLiteral("Back to the lobby")},
      [&backs] { ++backs; });
  for (kit::ui::Theme theme : {kit::ui::Theme::White, kit::ui::Theme::Black}) {
    kit::ui::SetLookTheme(screen, theme);
    const std::string theme_name = theme == kit::ui::Theme::White ? "white" : "black";
    for (const auto& size : ScreenSizes()) {
      const QImage shot = Render(screen, size);
      EXPECT_EQ(shot.size(), size.device);
      EXPECT_FALSE(SaveScreenshot(shot, "placeholder_" + theme_name, size.name).empty());
    }
  }
  auto* back = screen.findChild<QAbstractButton*>();
  ASSERT_NE(back, nullptr);
  QTest::mouseClick(back, Qt::LeftButton);
  EXPECT_EQ(backs, 1);
}

}  // namespace
}  // namespace app::root
