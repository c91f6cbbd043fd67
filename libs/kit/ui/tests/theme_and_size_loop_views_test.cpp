// The loop the views tests share: every screen size in each theme, each theme under the name
// its screenshots carry. A theme left out or misnamed would go unseen by the tests using it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/ui/look/palette.h"
#include "kit/ui/testing/view_harness.h"

namespace kit::ui::testing {
namespace {

TEST(ThemeAndSizeLoop, VisitsEverySizeInBothThemesUnderTheirNames) {
  std::vector<std::string> visited;
  ForEachThemeAndSize([&](Theme theme, const std::string& theme_name, const ScreenSize& size) {
    visited.push_back(std::to_string(static_cast<int>(theme)) + " " + theme_name + " " +
                      std::string(size.name));
  });
  std::vector<std::string> expected;
  for (const auto& [theme, name] : {std::pair{Theme::White, "white"}, {Theme::Black, "black"}}) {
    for (const auto& size : ScreenSizes()) {
      expected.push_back(std::to_string(static_cast<int>(theme)) + " " + name + " " +
                         std::string(size.name));
    }
  }
  EXPECT_EQ(visited, expected);
}

}  // namespace
}  // namespace kit::ui::testing
