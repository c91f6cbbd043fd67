// The carousels' decisions: item offsets and snapping targets, the snapping scroll's events
// over a fake scroll, the page dots' highlight, swipes and the dragged panel's bounds.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/carousel/carousel_maths.h"
#include "kit/carousel/drag_panel.h"
#include "kit/carousel/page_dots.h"
#include "kit/carousel/snap_scroll.h"

namespace kit::carousel {
namespace {

TEST(CarouselMaths, ItemOffsetIsTheMoveThatCentresThePivot) {
  // Viewport from 100, 400 wide, centre shifted by 10: its centre is at 310.
  EXPECT_DOUBLE_EQ(ItemOffset(100, 400, 10, 250), 60);
  EXPECT_DOUBLE_EQ(ItemOffset(100, 400, 10, 410), -100);
  EXPECT_DOUBLE_EQ(ItemOffset(0, 400, 0, 200), 0);
}

TEST(CarouselMaths, SnapTargets) {
  struct Case {
    std::vector<double> offsets;
    bool positive;
    std::optional<int> focused;
    std::optional<int> nearest, ahead, target;
  };
  const std::vector<Case> cases = {
      // Left of the centre lies item 0 (+120), right lie 2 (-80) and 3 (-280); 1 is centred.
      {{120, 0, -80, -280}, true, std::nullopt, 1, 0, 0},
      {{120, 0, -80, -280}, false, std::nullopt, 1, 2, 2},
      // Equal distances: the first wins.
      {{50, -50}, true, std::nullopt, 0, 0, 0},
      {{-50, 50}, false, std::nullopt, 0, 0, 0},
      // A speed of exactly 0 counts as positive; offsets within the tolerance are centred.
      {{0.000001, -30}, true, 0, 0, std::nullopt, 0},
      // Nothing beyond the centre that way and nothing focused: the nearest.
      {{-10, -200}, true, std::nullopt, 0, std::nullopt, 0},
      {{}, true, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.offsets) + (c.positive ? " +" : " -"));
    EXPECT_EQ(NearestItem(c.offsets), c.nearest);
    EXPECT_EQ(NearestItemInDirection(c.offsets, c.positive), c.ahead);
    EXPECT_EQ(SnapTarget(c.offsets, c.positive, c.focused), c.target);
  }
  EXPECT_TRUE(MovesPositive(0, 0));
  EXPECT_FALSE(MovesPositive(5, -1));
  EXPECT_FALSE(MovesPositive(-5, 0));
}

TEST(CarouselMaths, DotCentresAreARowAboutTheMiddle) {
  EXPECT_DOUBLE_EQ(DotCentre(0, 5, 20), -40);
  EXPECT_DOUBLE_EQ(DotCentre(2, 5, 20), 0);
  EXPECT_DOUBLE_EQ(DotCentre(4, 5, 20), 40);
  EXPECT_DOUBLE_EQ(DotCentre(0, 2, 20), -10);
  EXPECT_DOUBLE_EQ(DotCentre(0, 1, 20), 0);
}

TEST(CarouselMaths, SwipesAreQuickLongAndMostlySideways) {
  EXPECT_EQ(SwipeDistance(1920), 288);
  EXPECT_EQ(SwipeDistance(1279), 191);  // integer division
  struct Case {
    double dx, dy, seconds;
    DragRelease release;
  };
  const std::vector<Case> cases = {
      {300, 0, 0.2, DragRelease::RightSwipe}, {-300, 10, 0.2, DragRelease::LeftSwipe},
      {288, 0, 0.2, DragRelease::Drag},    // exactly the distance is not longer than it
      {300, 0, 0.5, DragRelease::Drag},    // half a second is too slow
      {300, 300, 0.2, DragRelease::Drag},  // not more sideways than vertical
      {-300, -310, 0.1, DragRelease::Drag},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy) + " in " +
                 std::to_string(c.seconds));
    EXPECT_EQ(ClassifyRelease(c.dx, c.dy, c.seconds, SwipeDistance(1920)), c.release);
  }
}

TEST(CarouselMaths, DraggedPanelStaysWithinItsBounds) {
  // Offset -433 and a panel 1299 wide: x from -866 to -433.
  EXPECT_DOUBLE_EQ(DragPanelX(-433, -100, -433, 1299), -533);
  EXPECT_DOUBLE_EQ(DragPanelX(-433, 50, -433, 1299), -433);
  EXPECT_DOUBLE_EQ(DragPanelX(-433, -1000, -433, 1299), -866);
  EXPECT_DOUBLE_EQ(SwitcherContentX(2, 433), -866);
  EXPECT_DOUBLE_EQ(SwitcherContentX(0, 433), 0);
}

TEST(DragPanel, TimesTheDragFromItsPress) {
  DragPanel panel({}, 1920);
  EXPECT_EQ(panel.SwipeDistancePx(), 288);
  EXPECT_FALSE(panel.IsDragging());
  panel.Tick(1);  // not dragging: the clock stands
  panel.Begin({100, 100}, -433);
  EXPECT_DOUBLE_EQ(panel.Drag({0, 120}, 1299), -533);
  panel.Tick(0.2);
  EXPECT_EQ(panel.End({450, 110}), DragRelease::RightSwipe);
  panel.Begin({100, 100}, -433);
  for (int i = 0; i < 31; ++i) panel.Tick(1.0 / 60);  // just past half a second
  EXPECT_EQ(panel.End({-300, 100}), DragRelease::Drag);
}

TEST(PageDots, HighlightFollowsTheIndexWhereItsPlaceExists) {
  PageDots dots;
  EXPECT_FALSE(dots.HighlightShown());
  EXPECT_FALSE(dots.SetDotsCount(0));
  dots.SetCurrentIndex(2);  // no places yet: recorded only
  EXPECT_EQ(dots.HighlightPlace(), std::nullopt);
  EXPECT_TRUE(dots.SetDotsCount(5));
  EXPECT_EQ(dots.HighlightPlace(), std::nullopt);  // once the places are laid out
  dots.OnPlacesLaidOut();
  EXPECT_EQ(dots.HighlightPlace(), 2);
  EXPECT_FALSE(dots.SetDotsCount(5));
  dots.SetCurrentIndex(7);  // beyond the places: stays
  EXPECT_EQ(dots.HighlightPlace(), 2);
  EXPECT_EQ(dots.Index(), 7);
  dots.SetCurrentIndex(4);
  EXPECT_EQ(dots.HighlightPlace(), 4);
  EXPECT_TRUE(dots.SetDotsCount(0));
  EXPECT_FALSE(dots.HighlightShown());
  EXPECT_EQ(dots.HighlightPlace(), std::nullopt);
}

// Items 200 wide in a row from x 0, in a viewport 200 wide: item i is centred when the
// content is at -200 i.
class FakeScroll final : public ISnapScrollSurface {
 public:
  explicit FakeScroll(int items) : items_(items) {}
  std::vector<double> ItemOffsets() const override {
    std::vector<double> offsets;
    for (int i = 0; i < items_; ++i)
      offsets.push_back(ItemOffset(0, 200, 0, 100 + 200 * i + position));
    return offsets;
  }
  double ContentPosition() const override { return position; }
  void SetContentPosition(double p) override { position = p; }
  double Speed() const override { return speed; }
  double CrossSpeed() const override { return 0; }
  void SetSpeed(double s) override { speed = s; }
  void StopMovement() override { ++stops; }

  double position = 0;
  double speed = 0;
  int stops = 0;

 private:
  int items_;
};

struct SnapWorld {
  explicit SnapWorld(int items = 4) : scroll(items) {
    snap.SetItemCount(items);
    snap.SetEvents(
        {[this] { ++moves; }, [this](int i) { events.push_back("focused " + std::to_string(i)); },
         [this](int i) { events.push_back("unfocused " + std::to_string(i)); },
         [this] { events.push_back("started"); }, [this] { events.push_back("ended"); }});
  }
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
  FakeScroll scroll;
  SnapScroll snap{tweens, scroll, {engine::Seconds(0.5), 50}};
  std::vector<std::string> events;
  int moves = 0;

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock.Frame();
      snap.Tick();
    }
  }
};

TEST(SnapScroll, AReleasedFlingWaitsUntilItSlowsThenSnapsTheWayItMoves) {
  SnapWorld w;
  w.scroll.position = -250;  // item 1 is 50 left of the centre
  w.snap.BeginDrag();
  w.snap.EndDrag();
  w.scroll.speed = -400;  // still moving left, faster than the limit
  w.Frames(3);
  EXPECT_TRUE(w.snap.IsWaiting());
  EXPECT_EQ(w.events, (std::vector<std::string>{"started"}));
  w.scroll.speed = -40;
  w.Frames(1);
  EXPECT_FALSE(w.snap.IsWaiting());
  EXPECT_EQ(w.snap.Focused(), 2);  // moving left: the next item, not the nearer one
  w.Frames(40);
  EXPECT_DOUBLE_EQ(w.scroll.position, -400);
  EXPECT_GT(w.moves, 1);
  EXPECT_EQ(w.events, (std::vector<std::string>{"started", "focused 2", "ended"}));
}

TEST(SnapScroll, DraggingAgainUnfocusesAndStopsTheSnap) {
  SnapWorld w;
  w.snap.FocusOnNextItem();
  w.Frames(5);
  ASSERT_TRUE(w.snap.IsAnimating());
  w.snap.BeginDrag();
  EXPECT_FALSE(w.snap.IsAnimating());
  EXPECT_EQ(w.snap.Focused(), std::nullopt);
  EXPECT_EQ(w.events, (std::vector<std::string>{"started", "unfocused 1"}));
}

TEST(SnapScroll, NextAtTheLastItemKeepsTheFocusAndReportsAtOnce) {
  SnapWorld w(2);
  w.snap.FocusOnNextItem();
  w.Frames(40);
  ASSERT_EQ(w.snap.Focused(), 1);
  w.events.clear();
  const int moves = w.moves;
  w.snap.FocusOnNextItem();
  EXPECT_EQ(w.events, (std::vector<std::string>{"focused 1", "ended"}));
  EXPECT_EQ(w.moves, moves);
  EXPECT_DOUBLE_EQ(w.scroll.position, -200);
  w.snap.FocusOnPreviousItem();
  w.Frames(40);
  EXPECT_DOUBLE_EQ(w.scroll.position, 0);
}

TEST(SnapScroll, WithoutAnimationMovesAtOnceWithoutTheEndEvent) {
  SnapWorld w;
  w.scroll.position = -590;
  w.snap.FocusOnNearestItemWithoutAnimation();
  EXPECT_DOUBLE_EQ(w.scroll.position, -600);
  EXPECT_EQ(w.moves, 1);
  EXPECT_EQ(w.events, (std::vector<std::string>{"focused 3"}));
  EXPECT_GE(w.scroll.stops, 1);
}

TEST(SnapScroll, WithoutItemsNothingHappens) {
  SnapWorld w(0);
  w.snap.FocusOnNextItem();
  w.snap.FocusOnNearestItem();
  w.snap.BeginDrag();
  w.snap.EndDrag();
  w.Frames(2);
  EXPECT_TRUE(w.events.empty());
  EXPECT_EQ(w.scroll.speed, 0);
}

}  // namespace
}  // namespace kit::carousel
