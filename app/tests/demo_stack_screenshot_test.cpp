/*
 * Renders the two demo scenes in one window at each screen size of the harness and judges the
 * images by how much of them matches the felt or the card colour. A single stack serves all sizes,
 * so each pass has to leave the popup hidden for the next. The second test pins the table of sizes
 * itself.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <string>

#include "demo_stack.h"

namespace app {
namespace {

using kit::ui::testing::ColourShare;
using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;
using kit::ui::testing::ScreenSizes;

TEST(DemoStackScreenshots, TheHiddenPopupNeverShowsAtAnySize) {
  testing::DemoStack stack;
  const QColor felt = QColor::fromRgb(demo::kFeltRgb);
  const QColor card = QColor::fromRgb(demo::kCardRgb);
  for (const auto& size : ScreenSizes()) {
    SCOPED_TRACE(std::string(size.name));
    const QImage hidden = Render(*stack.window, size);
    EXPECT_EQ(hidden.size(), size.device);
    EXPECT_FALSE(SaveScreenshot(hidden, "demo_stack_popup_hidden", size.name).empty());
    EXPECT_GT(ColourShare(hidden, felt, 24), 0.2);
    EXPECT_EQ(ColourShare(hidden, card, 2), 0.0);

    stack.View(demo::kPopupScene).Show();
    const QImage shown = Render(*stack.window, size);
    EXPECT_FALSE(SaveScreenshot(shown, "demo_stack_popup_shown", size.name).empty());
    EXPECT_GT(ColourShare(shown, card, 2), 0.1);  // the card: about a fifth of the window
    EXPECT_LT(ColourShare(shown, felt, 24), ColourShare(hidden, felt, 24));  // dimmed below
    // Without this the next size's first image would still hold the card, and its zero share would
    // fail.
    stack.View(demo::kPopupScene).Hide();
  }
}

TEST(DemoStackScreenshots, ScreenSizesAreTheDevicesLogicalWindows) {
  struct Expected {
    const char* name;
    QSize window;
  };
  const Expected expected[] = {{"phone_1920x1080", {1280, 720}},
                               {"phone_2340x1080", {1560, 720}},
                               {"tablet_2048x1536", {1024, 768}},
                               {"desktop_1280x720", {1280, 720}}};
  ASSERT_EQ(ScreenSizes().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(ScreenSizes()[i].name, expected[i].name);
    EXPECT_EQ(ScreenSizes()[i].window, expected[i].window) << expected[i].name;
    // The ratio joins the two sizes: 1280x720 at 1.5 gives 1920x1080, and 1024x768 at 2 gives
    // 2048x1536.
    EXPECT_EQ(ScreenSizes()[i].window * ScreenSizes()[i].ratio, ScreenSizes()[i].device);
  }
  EXPECT_EQ(kit::ui::testing::FitInto({800, 600}), QSize(800, 600));  // never enlarged
}

}  // namespace
}  // namespace app
