// The rules popup at every screen size in both themes: the first of five pages (no left arrow)
// and a middle page after the slide (both arrows); and what its buttons pass on.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/widgets/card.h"
#include "table/ui/rules_popup_widget.h"

namespace game::ui {
namespace {

using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;
using kit::ui::testing::ScreenSizes;

struct Recorder final : views::IRulesPopupDelegate {
  void OnPreviousPage() override { calls.push_back("previous"); }
  void OnNextPage() override { calls.push_back("next"); }
  void OnClose() override { calls.push_back("close"); }
  std::vector<std::string> calls;
};

struct Screen {
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
  QWidget root;
  kit::ui::Backdrop* backdrop = new kit::ui::Backdrop(&root);
  RulesPopupWidget* popup = new RulesPopupWidget(tweens, {}, &root);
  explicit Screen(kit::ui::Theme theme) {
    kit::ui::SetLookTheme(root, theme);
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
  void Fit(QSize size) {
    backdrop->setGeometry(QRect(QPoint(), size));
    popup->setGeometry(QRect(QPoint(), size));
  }
};

TEST(RulesPopupViewsTest, ScreenshotsOfTheFirstAndAMiddlePageAtEverySize) {
  kit::ui::testing::EnsureApplication();
  for (kit::ui::Theme theme : {kit::ui::Theme::White, kit::ui::Theme::Black}) {
    const char* theme_name = theme == kit::ui::Theme::White ? "white" : "black";
    for (const auto& size : ScreenSizes()) {
      Screen screen(theme);
      screen.Fit(size.window);
      QImage first = Render(screen.root, size);
      EXPECT_EQ(first.size(), size.device);
      SaveScreenshot(first, std::string("rules_first_page_") + theme_name, size.name);
      screen.popup->ShowPage(2, true);
      screen.popup->SetArrows(true, true);
      screen.clock.Advance(engine::Seconds(0.1));
      SaveScreenshot(Render(screen.root, size), std::string("rules_sliding_") + theme_name,
                     size.name);
      screen.clock.Advance(engine::Seconds(1.0));
      SaveScreenshot(Render(screen.root, size), std::string("rules_middle_page_") + theme_name,
                     size.name);
    }
  }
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
  EXPECT_EQ(screen.popup->VisibleDots(), 0);
  screen.popup->ShowPage(0, false);  // no pages: nothing to show, nothing breaks
  EXPECT_EQ(screen.popup->ShownPage(), 0);
}

}  // namespace
}  // namespace game::ui
