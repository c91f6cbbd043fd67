// The rules popup at every screen size in both themes: the first of five pages (no left arrow)
// and a middle page after the slide (both arrows); and what its buttons pass on.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/ui/testing/painted_texts.h"
#include "kit/ui/testing/view_harness.h"
#include "over_backdrop.h"
#include "table/ui/rules_popup_widget.h"

namespace game::ui {
namespace {

using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;

struct Recorder final : views::IRulesPopupDelegate {
  void OnPreviousPage() override { calls.push_back("previous"); }
  void OnNextPage() override { calls.push_back("next"); }
  void OnClose() override { calls.push_back("close"); }
  std::vector<std::string> calls;
};

// The popup's slide runs on the tweens, which must be there before the popup is made.
struct Clocked {
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
};

struct Screen : Clocked, stage::OverBackdrop<RulesPopupWidget> {
  explicit Screen(kit::ui::Theme theme)
      : OverBackdrop(theme,
                     [this](QWidget* root) { return new RulesPopupWidget(tweens, {}, root); }),
        popup(layer) {
    const char* titles[] = {"Collect the pieces", "Open the box", "Win the prize",
                            "Trade the doubles", "Season's end"};
    for (int i = 0; i < 5; ++i) {
      popup->AddPage({titles[i],
                      "Win games to fill the collection box. Each finished set brings a reward, "
                      "and the whole collection brings the season's grand prize.",
                      "Info/c" + std::to_string(i + 1)});
    }
    popup->SetDotCount(5);
    popup->ShowPage(0, false);
    popup->SetArrows(false, true);
  }
  RulesPopupWidget* popup;
};

TEST(RulesPopupViewsTest, ScreenshotsOfTheFirstAndAMiddlePageAtEverySize) {
  kit::ui::testing::ForEachThemeAndSize([](kit::ui::Theme theme, const std::string& theme_name,
                                           const kit::ui::testing::ScreenSize& size) {
    Screen screen(theme);
    screen.Fit(size.window);
    QImage first = Render(screen.root, size);
    EXPECT_EQ(first.size(), size.device);
    SaveScreenshot(first, "rules_first_page_" + theme_name, size.name);
    screen.popup->ShowPage(2, true);
    screen.popup->SetArrows(true, true);
    screen.clock.Advance(engine::Seconds(0.1));
    SaveScreenshot(Render(screen.root, size), "rules_sliding_" + theme_name, size.name);
    screen.clock.Advance(engine::Seconds(1.0));
    SaveScreenshot(Render(screen.root, size), "rules_middle_page_" + theme_name, size.name);
  });
}

TEST(RulesPopupViewsTest, ButtonsAndBackgroundGoToTheDelegateAndPagesClear) {
  kit::ui::testing::EnsureApplication();
  Screen screen(kit::ui::Theme::White);
  screen.Fit({1280, 720});
  screen.root.show();
  Recorder recorder;
  screen.popup->SetDelegate(&recorder);
  EXPECT_FALSE(screen.popup->LeftArrow()->isVisible());
  QTest::mouseClick(screen.popup->RightArrow(), Qt::LeftButton);
  screen.popup->SetArrows(true, true);
  QTest::mouseClick(screen.popup->LeftArrow(), Qt::LeftButton);
  QTest::mouseClick(screen.popup->CloseButton(), Qt::LeftButton);
  // A tap on the dimmed corner, outside the card.
  QTest::mouseClick(screen.popup->Background(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"next", "previous", "close", "close"}));

  screen.popup->ClearPages();
  screen.popup->SetDotCount(0);
  EXPECT_EQ(screen.popup->PageCount(), 0);
  // The cleared pages leave the screen before the event loop deletes them.
  const auto texts = kit::ui::testing::ShownTexts(screen.root);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), QString("Collect the pieces")), 0);
  EXPECT_EQ(screen.popup->VisibleDots(), 0);
  screen.popup->ShowPage(0, false);  // no pages: nothing to show, nothing breaks
  EXPECT_EQ(screen.popup->ShownPage(), 0);
}

}  // namespace
}  // namespace game::ui
