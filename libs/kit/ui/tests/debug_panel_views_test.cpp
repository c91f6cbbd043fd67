// The debug overlay: hidden at start, shown and hidden by the swipe from the top of the
// window, its frame rate and buttons; rendered offscreen when shown.

#include <gtest/gtest.h>

#include <QTest>
#include <QWindow>
#include <memory>
#include <string>

#include "engine/frame_loop.h"
#include "engine/host/frame_time_stats.h"
#include "kit/ui/debug_tools/debug_panel_widget.h"
#include "kit/ui/testing/view_harness.h"

namespace kit::ui {
namespace {

using core::debug_tools::TouchPhase;
using testing::Render;
using testing::SaveScreenshot;

// Fixture that lays the panel over a 1280x720 window and drives it by a virtual clock. The two
// callbacks only count their calls, so a test can tell that a button fired exactly once.
class DebugPanelViewsTest : public ::testing::Test {
 protected:
  DebugPanelViewsTest() {
    window_.resize(1280, 720);
    panel_ = new DebugPanelWidget(
        loop_, {[this] { ++dumps_; }, [this] { ++theme_switches_; }},
        {"Debug tools", "{0} fps", "work {0} / {1} / {2} ms", "Dump models", "Switch theme"},
        {0.1f, 0.2f}, &window_);
    panel_->setGeometry(0, 0, 1280, 720);
  }
  // A swipe in window coordinates (y downwards).
  bool Swipe(QPointF from, QPointF to) {
    // Only the answer to the release is returned; the press just records where the swipe starts.
    // The 720 matches the window height set in the constructor.
    panel_->HandlePointer(TouchPhase::Began, from, 720);
    return panel_->HandlePointer(TouchPhase::Ended, to, 720);
  }

  // Members are built in declaration order, so wrapping the call in a first member makes the
  // application exist before window_ is constructed.
  struct Application {
    Application() { testing::EnsureApplication(); }
  } application_;  // before any widget
  // Declared before window_, so the loop is still alive when the window destroys the panel that
  // was given it.
  engine::FrameLoop loop_;
  engine::VirtualClock clock_{loop_};
  QWidget window_;
  // Owned by window_, its Qt parent, so it is never deleted here.
  DebugPanelWidget* panel_;
  int dumps_ = 0;
  int theme_switches_ = 0;
};

TEST_F(DebugPanelViewsTest, SwipeFromTheTopShowsAndHidesTheContent) {
  Render(window_, {1280, 720});
  EXPECT_FALSE(panel_->IsContentEnabled());
  EXPECT_FALSE(Swipe({640, 300}, {640, 700}));  // starts below the band
  EXPECT_FALSE(Swipe({640, 10}, {640, 100}));   // too short
  EXPECT_TRUE(Swipe({640, 10}, {640, 400}));
  EXPECT_TRUE(panel_->IsContentEnabled());

  clock_.Frames(2000);
  const QImage shown = Render(window_, {1280, 720});
  EXPECT_FALSE(SaveScreenshot(shown, "debug_panel_shown", "desktop_1280x720").empty());
  EXPECT_EQ(panel_->FpsLabel().text(), "60.0 fps") << "settled after 2000 frames of 1/60 s";

  panel_->DumpButton().click();
  panel_->ThemeButton().click();
  EXPECT_EQ(dumps_, 1);
  EXPECT_EQ(theme_switches_, 1);

  // A sideways swipe along the top edge toggles too: it starts at y 5 and is 500 pixels long.
  EXPECT_TRUE(Swipe({100, 5}, {600, 5}));
  EXPECT_FALSE(panel_->IsContentEnabled());
}

TEST_F(DebugPanelViewsTest, ShowsTheFrameWorkTimesAndRefreshesThemTwiceASecond) {
  using std::chrono::microseconds;
  // isHidden() reads the label's own flag, so it tells a hidden line from one that is merely
  // inside a hidden panel.
  EXPECT_TRUE(panel_->FrameTimesLabel().isHidden()) << "no statistic, no line";
  auto stats = std::make_shared<engine::FrameTimeStats>();
  // Work times go in as microseconds and come out as milliseconds with two decimals: 1250 is shown
  // as 1.25.
  stats->Record(microseconds(16'000), microseconds(1'250));
  stats->Record(microseconds(32'000), microseconds(20'500));
  panel_->SetFrameTimes(stats);
  EXPECT_TRUE(Swipe({640, 10}, {640, 400}));
  EXPECT_EQ(panel_->FrameTimesLabel().text(), "work 1.25 / 20.50 / 20.50 ms");

  stats->Record(microseconds(48'000), microseconds(900));
  stats->Record(microseconds(64'000), microseconds(900));
  clock_.Frames(20);  // a third of a second: the line waits
  EXPECT_EQ(panel_->FrameTimesLabel().text(), "work 1.25 / 20.50 / 20.50 ms");
  // 35 frames of 1/60 s make about 0.58 s, past the half second. The first figure falls to 0.90,
  // while the 20.50 sample still holds the other two.
  clock_.Frames(15);
  EXPECT_EQ(panel_->FrameTimesLabel().text(), "work 0.90 / 20.50 / 20.50 ms");
  const QImage shown = Render(window_, {1280, 720});
  EXPECT_FALSE(SaveScreenshot(shown, "debug_panel_frame_times", "desktop_1280x720").empty());
}

TEST_F(DebugPanelViewsTest, RealMouseSwipeOnTheWindowToggles) {
  // A widget has no window handle until its native window exists, so the rendering comes first.
  Render(window_, {1280, 720});
  QWindow* handle = window_.windowHandle();
  ASSERT_NE(handle, nullptr);
  QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(640, 20));
  QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(640, 500));
  EXPECT_TRUE(panel_->IsContentEnabled());
  // This swipe is 300 pixels long but starts at y 400. Had it counted, it would have switched the
  // content off again.
  QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(640, 400));
  QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(640, 700));
  EXPECT_TRUE(panel_->IsContentEnabled()) << "a swipe that starts low does nothing";
}

}  // namespace
}  // namespace kit::ui
