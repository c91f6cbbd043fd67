// The horizontal scroll behaviours on the virtual clock: the back-and-forth auto scroll with
// its pauses and its stop on a touch, the index caught from the scroll position, the snap to
// whole items after a fling, and the padding that centres a row.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/scroll/auto_scroll.h"
#include "kit/scroll/index_catcher.h"
#include "kit/scroll/scroll_leaper.h"

namespace kit::scroll {
namespace {

using engine::Seconds;

struct FakeContent final : IScrollContent {
  double ContentX() const override { return x; }
  void SetContentX(double value) override { x = value; }
  double ContentWidth() const override { return width; }
  double ViewportWidth() const override { return viewport; }
  double VelocityX() const override { return velocity; }
  void StopMovement() override { ++stops; }
  double x = 0, width = 500, viewport = 300, velocity = 0;
  int stops = 0;
};

struct Clocked : ::testing::Test {
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
  FakeContent content;
};

using AutoScrollTest = Clocked;

TEST_F(AutoScrollTest, WaitsTravelsToTheFarEndWaitsAndComesBack) {
  AutoScroll scroll(tweens, content, {});
  scroll.Start();
  EXPECT_TRUE(scroll.IsAutoScrollEnabled());
  struct Mark {
    double at;
    double x;
  };
  // 1 s pause, 200 units in 2 s, 1 s pause, back in 2 s (each new leg starts on the next
  // frame, so a few frames' slack builds up: at 100 units/s 7 units is 4 frames).
  const std::vector<Mark> marks{{0.95, 0},    {2.0, -100}, {3.1, -200}, {3.95, -200},
                                {5.05, -100}, {6.2, 0},    {7.0, 0}};
  double now = 0;
  for (const Mark& mark : marks) {
    clock.Advance(Seconds(mark.at - now));
    now = mark.at;
    EXPECT_NEAR(content.x, mark.x, 7) << "at " << mark.at;
  }
}

TEST_F(AutoScrollTest, ATouchStopsItWhereItIsAndTheReleaseGoesOnFromThere) {
  AutoScroll scroll(tweens, content, {});
  scroll.Start();
  clock.Advance(Seconds(2.0));
  scroll.OnPointerDown();
  const double held = content.x;
  EXPECT_NEAR(held, -100, 4);
  clock.Advance(Seconds(1.5));
  EXPECT_DOUBLE_EQ(content.x, held);
  scroll.OnPointerUp();
  // The same direction, the leg measured from where it stopped: 100 units in 1 s after the
  // pause.
  EXPECT_TRUE(scroll.PositiveMovement());
  EXPECT_NEAR(scroll.MovementTime().count(), (200 + held) / 100, 1e-9);
  clock.Advance(Seconds(1.5));
  EXPECT_NEAR(content.x, -150, 4);
  clock.Advance(Seconds(0.6));
  EXPECT_DOUBLE_EQ(content.x, -200);

  scroll.SetAutoScrollEnabled(false);
  clock.Advance(Seconds(5));
  EXPECT_DOUBLE_EQ(content.x, -200);
}

TEST_F(AutoScrollTest, ContentThatFitsOnlyPauses) {
  content.width = 250;
  AutoScroll scroll(tweens, content, {});
  scroll.Start();
  clock.Advance(Seconds(5));
  EXPECT_DOUBLE_EQ(content.x, 0);
}

TEST(IndexCatcherTest, TheShiftLeadsInTheDirectionOfTravel) {
  struct Case {
    std::vector<double> positions;  // normalised, the last one decides
    int index;
  };
  const IndexCatcher::Geometry geometry{1000, 200};
  for (const Case& c : std::vector<Case>{
           {{0.5}, 3},       // right: (500 + 120) / 200 = 3.1
           {{0.6, 0.5}, 2},  // left: (500 - 120) / 200 = 1.9
           {{0.38}, 2},      // (380 + 120) / 200 = 2.5: halves go to the even item
           {{0.0, 1.4}, 6},  // clamped to the content: (1000 + 120) / 200 = 5.6
       }) {
    IndexCatcher catcher;
    std::vector<int> reported;
    catcher.SetOnIndexChange([&](int i) { reported.push_back(i); });
    for (double v : c.positions) catcher.OnScrollValueChange(v, geometry);
    EXPECT_EQ(catcher.CurrentIndex(), c.index) << c.positions.back();
    // Starting from -1, the first computed index is always reported; repeats are not.
    EXPECT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), c.index);
  }
  IndexCatcher catcher;
  int events = 0;
  catcher.SetOnIndexChange([&](int) { ++events; });
  catcher.OnScrollValueChange(0.5, geometry);
  catcher.OnScrollValueChange(0.51, geometry);
  EXPECT_EQ(events, 1);
}

TEST(CurrentScrollItemReporterTest, NearestChildToTheViewportFirstOfEqualWins) {
  CurrentScrollItemReporter reporter;
  std::vector<int> reported;
  reporter.SetOnIndexChanged([&](int i) { reported.push_back(i); });
  const Point3 children[] = {{-300, 0, 0}, {-100, 0, 0}, {100, 0, 0}, {300, 0, 0}};
  reporter.UpdateIndex(children, 4, {0, 0, 0});
  EXPECT_EQ(reporter.CurrentIndex(), 1);
  reporter.UpdateIndex(children, 4, {-10, 0, 0});
  reporter.UpdateIndex(children, 4, {260, 0, 50});
  EXPECT_EQ(reported, (std::vector<int>{1, 3}));
}

using ScrollLeaperTest = Clocked;

TEST_F(ScrollLeaperTest, InstantPlacementAndTheSnapAfterAFling) {
  ScrollLeaper leaper(tweens, content, {200, Seconds(0.3), 160, engine::Ease::OutCubic});
  std::vector<int> reached;
  leaper.SetOnIndexChange([&](int i) { reached.push_back(i); });
  content.x = -437;
  leaper.SetInstantPosition(0);
  EXPECT_DOUBLE_EQ(content.x, 0);
  EXPECT_EQ(reached, (std::vector<int>{0}));

  // A drag, released in a fast fling: no snap yet.
  leaper.LockAutoScrolling();
  leaper.OnScrollMove();
  leaper.SetCurrentIndex(2);
  content.velocity = 500;
  leaper.UnlockAutoScrolling();
  leaper.OnScrollMove();
  EXPECT_FALSE(leaper.IsMoving());
  // The first move after the fling slows below the threshold stops the view and snaps.
  content.x = -350;
  content.velocity = 150;
  leaper.OnScrollMove();
  EXPECT_EQ(content.stops, 1);
  EXPECT_TRUE(leaper.IsMoving());
  leaper.OnScrollMove();  // a snap already running is left alone
  EXPECT_EQ(content.stops, 1);
  clock.Advance(Seconds(0.35));
  EXPECT_DOUBLE_EQ(content.x, -400);
  EXPECT_EQ(reached, (std::vector<int>{0, 2}));

  // Lifted from a still view: the snap starts at once; a new drag kills it unreported.
  leaper.LockAutoScrolling();
  content.velocity = 0;
  leaper.SetCurrentIndex(1);
  leaper.UnlockAutoScrolling();
  EXPECT_TRUE(leaper.IsMoving());
  leaper.LockAutoScrolling();
  clock.Advance(Seconds(0.5));
  EXPECT_EQ(reached, (std::vector<int>{0, 2}));
}

TEST(CentringPaddingTest, CentresTheRowAndKeepsTheBound) {
  // A 1000 wide parent and a row of 600 content laid out with 50 + 50 padding.
  EXPECT_EQ(CentringPadding(1000, 700, 50, 50, 0), 200);
  EXPECT_EQ(CentringPadding(1000, 701, 50, 50, 0), 199);  // truncated
  EXPECT_EQ(CentringPadding(500, 900, 50, 50, 24), 24);   // wider than the parent
}

}  // namespace
}  // namespace kit::scroll
