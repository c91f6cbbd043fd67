// The shop's carousels on one screen, in both themes at the four screen sizes: a snapping strip
// of offer cards with its dots and arrows, a page switcher and a dragged panel; and what the
// pointer does to each (an arrow snaps the next card to the centre and moves the highlight, a
// release snaps the nearest card, a tap presses the button under it, a quick stroke is a
// swipe, an arrow slides a page).

#include <gtest/gtest.h>

#include <QApplication>
#include <QBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <cmath>
#include <string>

#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/ui/carousel/arrow_button.h"
#include "kit/ui/carousel/carousel_category_widget.h"
#include "kit/ui/carousel/drag_panel_widget.h"
#include "kit/ui/carousel/page_dots_widget.h"
#include "kit/ui/carousel/switcher_widget.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/widgets/card.h"
#include "kit/ui/widgets/text_label.h"

namespace kit::ui {
namespace {

using testing::Render;
using testing::SaveScreenshot;
using testing::ScreenSizes;

// The card is made without a parent and is placed by whichever carousel or layout receives it.
Card* OfferCard(const QString& title) {
  auto* card = new Card;
  auto* layout = new QVBoxLayout(card);
  auto* label = new TextLabel(title, TextStyle::Heading, card);
  label->SetAlignment(Qt::AlignCenter);
  layout->addWidget(label);
  return card;
}

// The constructor body runs after all value members exist, so the widgets can take the loop and
// tweens by reference. The backdrop is declared after those and is destroyed before them, taking
// its child widgets along while their loop is still alive.
struct Screen {
  Screen() {
    auto* column = new QVBoxLayout(&backdrop);
    column->setContentsMargins(40, 24, 40, 24);
    category = new CarouselCategoryWidget(loop, tweens, {260, 20, 0, 0.865}, &backdrop);
    for (int i = 0; i < 5; ++i)
      category->SetOffer(OfferCard(QStringLiteral("Offer %1").arg(i + 1)), i);
    // The stretch factors 3 here and 2 for the lower row share out the spare height in that ratio.
    column->addWidget(category, 3);
    auto* row = new QHBoxLayout;
    switcher = new SwitcherWidget(tweens, 300, &backdrop);
    for (int i = 0; i < 3; ++i) switcher->AddPage(OfferCard(QStringLiteral("Page %1").arg(i + 1)));
    row->addWidget(switcher, 1);
    panel = new DragPanelWidget(loop, {-100}, 900, &backdrop);
    // The deals are laid out on the inner panel, the part that moves, not on the widget that
    // receives the pointer.
    auto* strip = new QHBoxLayout(&panel->Panel());
    for (int i = 0; i < 3; ++i) strip->addWidget(OfferCard(QStringLiteral("Deal %1").arg(i + 1)));
    row->addWidget(panel, 1);
    column->addLayout(row, 2);
  }
  // Stepping frame by frame gives snapping and tweens their regular ticks instead of one large
  // jump in time.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) clock.Frame();
  }
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
  Backdrop backdrop;
  CarouselCategoryWidget* category;
  SwitcherWidget* switcher;
  DragPanelWidget* panel;
};

// Qt separates the button that caused an event from the buttons still held: a move has no cause
// but the left button is held, and a release is caused by the left button with none held.
// sendEvent delivers straight to the target without looking for a child under the point, so a
// strip receives the press even where a button lies.
void Send(QWidget& target, QEvent::Type type, QPointF at) {
  QMouseEvent event(
      type, at, target.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&target, &event);
}

// How far the item nearest the strip's centre is from it, in units.
double CentreMiss(SnapScrollWidget& scroll) {
  // With no items the huge start value is returned, so a check for a small miss fails instead of
  // passing on an empty strip.
  double best = 1e9;
  for (const double c : scroll.ItemCentres()) {
    best = std::min(best, std::abs(c - scroll.ViewportCentre()));
  }
  return best;
}

TEST(CarouselViewsTest, ScreenshotsAtEverySizeInBothThemes) {
  testing::EnsureApplication();
  for (const Theme theme : {Theme::White, Theme::Black}) {
    for (const auto& size : ScreenSizes()) {
      // A fresh screen for each theme and size keeps positions from one pass out of the next.
      Screen screen;
      SetLookTheme(screen.backdrop, theme);
      // This first render is for layout only: item centres need real widths before the strip can
      // focus on its nearest card.
      Render(screen.backdrop, size);
      screen.Frames(2);
      screen.category->Scroll().Snap().FocusOnNearestItemWithoutAnimation();
      screen.category->ArrowRight().click();
      screen.switcher->ChangeContentPosition(1);
      // Ninety frames let both the snap and the page slide finish before the miss is measured and
      // the picture taken.
      screen.Frames(90);
      EXPECT_LT(CentreMiss(screen.category->Scroll()), 0.5);
      const std::string name =
          std::string("carousels_") + (theme == Theme::White ? "white" : "black");
      EXPECT_FALSE(SaveScreenshot(Render(screen.backdrop, size), name, size.name).empty());
    }
  }
}

TEST(CarouselViewsTest, ArrowsSnapTheNextOfferAndMoveTheHighlight) {
  testing::EnsureApplication();
  Screen screen;
  Render(screen.backdrop, ScreenSizes()[3].window);
  screen.Frames(2);
  PageDotsWidget& dots = screen.category->Dots();
  ASSERT_EQ(dots.State().Count(), 5);
  const auto first = dots.HighlightCentre();
  ASSERT_TRUE(first.has_value());
  SnapScrollWidget& scroll = screen.category->Scroll();
  // The arrow moves relative to the focused card, so one is focused first; this also makes it
  // valid to read the optional on the next line.
  scroll.Snap().FocusOnNearestItemWithoutAnimation();
  const int before = *scroll.Snap().Focused();
  screen.category->ArrowRight().click();
  screen.Frames(90);
  // Focused is an optional, so an empty value would fail this comparison too.
  EXPECT_EQ(scroll.Snap().Focused(), before + 1);
  EXPECT_LT(CentreMiss(scroll), 0.5);
  EXPECT_EQ(dots.State().Index(), before + 1);
  EXPECT_GT(dots.HighlightCentre()->x(), first->x());
  screen.category->ArrowLeft().click();
  screen.Frames(90);
  EXPECT_EQ(scroll.Snap().Focused(), before);
}

TEST(CarouselViewsTest, AReleasedDragSnapsTheNearestOffer) {
  testing::EnsureApplication();
  Screen screen;
  Render(screen.backdrop, ScreenSizes()[3].window);
  screen.Frames(2);
  SnapScrollWidget& scroll = screen.category->Scroll();
  // Pointer events are in pixels while the carousel is measured in units, so distances are scaled
  // by this factor to drag equally far at any window size.
  const double u = UnitOf(&scroll);
  const QPointF start(scroll.width() / 2.0, scroll.height() / 2.0);
  Send(scroll, QEvent::MouseButtonPress, start);
  Send(scroll, QEvent::MouseMove, start - QPointF(100 * u, 0));
  screen.Frames(20);  // held still: no fling
  Send(scroll, QEvent::MouseButtonRelease, start - QPointF(100 * u, 0));
  // Releasing does not move the card at once; the strip is still off centre until frames run.
  EXPECT_GT(CentreMiss(scroll), 1);
  screen.Frames(90);
  EXPECT_LT(CentreMiss(scroll), 0.5);
}

TEST(CarouselViewsTest, ATapPressesTheButtonUnderItAndADragDoesNot) {
  testing::EnsureApplication();
  Screen screen;
  auto* offer = OfferCard("Offer with a button");
  auto* buy = new QPushButton("Buy", offer);
  // The button is not in the card's layout, so this geometry stays: it covers 20 to 140 across and
  // 20 to 80 down within the card.
  buy->setGeometry(20, 20, 120, 60);
  int presses = 0;
  QObject::connect(buy, &QPushButton::clicked, [&] { ++presses; });
  SnapScrollWidget& scroll = screen.category->Scroll();
  scroll.ClearItems();
  scroll.AddItem(offer);
  scroll.ResetItems();
  Render(screen.backdrop, ScreenSizes()[3].window);
  // Mapping must wait until the render has placed the card. The point (60, 30) is the middle of
  // the 120 by 60 button, expressed in the strip's coordinates.
  const QPointF on_button = buy->mapTo(&scroll, QPointF(60, 30));
  Send(scroll, QEvent::MouseButtonPress, on_button);
  Send(scroll, QEvent::MouseButtonRelease, on_button);
  EXPECT_EQ(presses, 1);
  // Pressed on the button, released after a drag: the strip moved, nothing was bought.
  Send(scroll, QEvent::MouseButtonPress, on_button);
  Send(scroll, QEvent::MouseMove, on_button + QPointF(60 * UnitOf(&scroll), 0));
  Send(scroll, QEvent::MouseButtonRelease, on_button + QPointF(60 * UnitOf(&scroll), 0));
  EXPECT_EQ(presses, 1);
  // Beside the button: nothing.
  const QPointF beside = buy->mapTo(&scroll, QPointF(60, 110));
  // The point is 110 down from the button's top, and the button is only 60 high, so this tap lands
  // below it.
  Send(scroll, QEvent::MouseButtonPress, beside);
  Send(scroll, QEvent::MouseButtonRelease, beside);
  EXPECT_EQ(presses, 1);
}

TEST(CarouselViewsTest, QuickStrokesSwipeAndSlowOnesDrag) {
  testing::EnsureApplication();
  Screen screen;
  Render(screen.backdrop, ScreenSizes()[3].window);
  DragPanelWidget& panel = *screen.panel;
  std::string seen;
  panel.SetEvents(
      {[&](QPointF) { seen += "drag "; }, [&] { seen += "left "; }, [&] { seen += "right "; }});
  ASSERT_NE(panel.Model(), nullptr);
  // The integer arithmetic gives 192 pixels.
  EXPECT_EQ(panel.Model()->SwipeDistancePx(), 1280 * 15 / 100);
  const double u = UnitOf(&panel);
  const QPointF start(panel.width() / 2.0, panel.height() / 2.0);
  // 300 units to the left within a few frames: a swipe, and the panel follows within bounds.
  Send(panel, QEvent::MouseButtonPress, start);
  Send(panel, QEvent::MouseMove, start - QPointF(300 * u, 0));
  // The panel starts at -100 and follows the 300 units to the left, which gives -400.
  EXPECT_NEAR(panel.PanelX(), -400, 1);
  screen.Frames(3);
  Send(panel, QEvent::MouseButtonRelease, start - QPointF(300 * u, 0));
  // The same stroke, slowly.
  Send(panel, QEvent::MouseButtonPress, start);
  screen.Frames(40);
  // No move is sent in this stroke, so the distance comes from the press and release points alone;
  // the 40 frames between them are what make it a drag.
  Send(panel, QEvent::MouseButtonRelease, start - QPointF(300 * u, 0));
  EXPECT_EQ(seen, "left drag ");
}

TEST(CarouselViewsTest, SwitcherArrowsSlideOnePage) {
  testing::EnsureApplication();
  Screen screen;
  Render(screen.backdrop, ScreenSizes()[3].window);
  SwitcherWidget& switcher = *screen.switcher;
  switcher.ArrowRight().click();
  screen.Frames(30);
  // Each page is 300 units wide, as set in Screen, so page 1 puts the content at exactly -300 once
  // the slide has ended.
  EXPECT_DOUBLE_EQ(switcher.ContentX(), -300);
  switcher.ArrowRight().click();
  // Both clicks arrive before any frame runs. The first goes from page 1 to page 2, the last of
  // three, and the second must leave it there at -600.
  switcher.ArrowRight().click();  // no page beyond the last
  screen.Frames(30);
  EXPECT_EQ(switcher.Page(), 2);
  EXPECT_DOUBLE_EQ(switcher.ContentX(), -600);
  switcher.ArrowLeft().click();
  screen.Frames(30);
  EXPECT_DOUBLE_EQ(switcher.ContentX(), -300);
}

}  // namespace
}  // namespace kit::ui
