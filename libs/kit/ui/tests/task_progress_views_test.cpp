// The task-progress popup in both themes at the four screen sizes: during and after its
// count-up, with the check mark and a counter beyond the total; only the card takes the
// pointer; the close press reaches the delegate.

#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QImage>
#include <memory>
#include <string>

#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/task_progress/task_progress_widget.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/widgets/card.h"
#include "kit/ui/widgets/close_button.h"

namespace kit::ui {
namespace {

using testing::Render;
using testing::SaveScreenshot;
using testing::ScreenSizes;

// Drives a real popup on a virtual clock, so that a test sets or animates progress, advances time
// by hand and then reads the bar and the counter text. The tween manager and the clock share one
// frame loop, and the popup animates through that manager. Members are destroyed in reverse order,
// so the backdrop and its child popup go before the tweens and loop they were built on. The
// delegate counts close presses.
struct Screen {
  Screen() {
    auto* layout = new QVBoxLayout(&backdrop);
    layout->setContentsMargins(0, 0, 0, 0);
    popup = new TaskProgressWidget(
        tweens,
        std::make_shared<core::TaskProgressSettings>(core::TaskProgressSettings{0.6f, 2.0f}),
        &backdrop);
    layout->addWidget(popup);
  }
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
  Backdrop backdrop;
  TaskProgressWidget* popup;
};

struct Delegate final : core::task_progress::ITaskProgressViewDelegate {
  void OnClosePressed() override { ++closes; }
  int closes = 0;
};

TEST(TaskProgressViewsTest, CountUpInBothThemesAtEverySize) {
  testing::EnsureApplication();
  Screen screen;
  screen.popup->SetHeader("Win 5 games in Block");
  screen.popup->SetIconUrl("trophy");
  for (Theme theme : {Theme::White, Theme::Black}) {
    SetLookTheme(screen.backdrop, theme);
    const std::string suffix = theme == Theme::White ? "_white" : "_black";
    for (const auto& size : ScreenSizes()) {
      SCOPED_TRACE(std::string(size.name) + suffix);
      // The same popup serves every pass, and the previous one ended with the check mark on.
      screen.popup->EnableCheckmarkObject(false);
      Render(screen.backdrop, size);
      // Set directly, with no clock advance: 2 of 5 must read as 0.4 at once.
      screen.popup->SetProgress(2, 5);
      EXPECT_DOUBLE_EQ(screen.popup->Bar().Fraction(), 0.4);
      EXPECT_EQ(screen.popup->CounterText(), "2/5");
      screen.popup->AnimateProgress(2, 3, 5);
      // Long enough for the count-up to land on its end value, 3/5 = 0.6.
      screen.clock.Advance(engine::Seconds(0.7));
      EXPECT_DOUBLE_EQ(screen.popup->Bar().Fraction(), 0.6);
      EXPECT_EQ(screen.popup->CounterText(), "3/5");
      EXPECT_FALSE(
          SaveScreenshot(Render(screen.backdrop, size), "task_progress" + suffix, size.name)
              .empty());
      // geometry() is in parent coordinates, so the checks below hold only while the card and the
      // close button are direct children of the popup.
      const QRect card = screen.popup->CardWidget().geometry();
      EXPECT_TRUE(screen.popup->rect().contains(card));
      EXPECT_TRUE(card.contains(screen.popup->CloseWidget().geometry().center()));
      EXPECT_TRUE(screen.popup->mask().contains(card.center()));
      // The corner lies inside the popup's rectangle but outside its mask, which lets the pointer
      // through there.
      EXPECT_FALSE(screen.popup->mask().contains(screen.popup->rect().bottomLeft()));

      screen.popup->EnableCheckmarkObject(true);
      // Beyond the total the text keeps the raw count, "6/5", while the bar stops at 1.0 instead
      // of 1.2.
      screen.popup->AnimateProgress(5, 6, 5);
      screen.clock.Advance(engine::Seconds(0.7));
      EXPECT_EQ(screen.popup->CounterText(), "6/5");
      EXPECT_DOUBLE_EQ(screen.popup->Bar().Fraction(), 1.0);
      EXPECT_TRUE(screen.popup->CheckmarkShown());
      EXPECT_FALSE(
          SaveScreenshot(Render(screen.backdrop, size), "task_progress_done" + suffix, size.name)
              .empty());
    }
  }
}

TEST(TaskProgressViewsTest, AnEmptyTotalAndTheClosePress) {
  testing::EnsureApplication();
  Screen screen;
  Delegate delegate;
  screen.popup->SetDelegate(&delegate);
  // With a total of 0 the fraction must come out as 0.0, not as a division by zero, and the
  // counter still reaches 2.
  screen.popup->AnimateProgress(0, 2, 0);
  screen.clock.Advance(engine::Seconds(0.7));
  EXPECT_DOUBLE_EQ(screen.popup->Bar().Fraction(), 0.0);
  EXPECT_EQ(screen.popup->CounterText(), "2/0");
  screen.popup->CloseWidget().click();
  // Read without advancing the clock, so the press has to arrive inline.
  EXPECT_EQ(delegate.closes, 1);
}

}  // namespace
}  // namespace kit::ui
