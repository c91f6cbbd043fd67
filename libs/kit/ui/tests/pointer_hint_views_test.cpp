// The pointer hint drawn over a window: it finds a tagged button, taps on it, and lets clicks
// through; rendered offscreen mid-tap at every size.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>

#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/ui/pointer_hint/pointer_helper_widget.h"
#include "kit/ui/pointer_hint/widget_tag_locator.h"
#include "kit/ui/testing/view_harness.h"

namespace kit::ui {
namespace {

using testing::ColourShare;
using testing::Render;
using testing::SaveScreenshot;
using testing::ScreenSizes;

// Puts the hint over a small window with one visible and one hidden tagged button, and drives it
// through its view on a virtual clock. Skin-coloured pixels in the rendered image stand for the
// finger: none before a tap, some during it, none again once it is over. The fixture holds the
// loop, clock and tweens while each test makes its own window, so the window and its hint are
// destroyed before the tween manager they were given.
const QColor kBackdrop(0x23, 0x3d, 0x5c);
const QColor kSkin(255, 214, 170);

class HintStack final : public QWidget {
 public:
  explicit HintStack(engine::TweenManager& tweens) {
    setStyleSheet(QString("HintStack { background: %1; }").arg(kBackdrop.name()));
    // Auto-fill paints with the palette's Window role, so the flag and the colour below belong
    // together.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kBackdrop);
    setPalette(palette);
    box = new QPushButton("Collection box", this);
    SetWidgetTag(*box, "Box Helper Point");
    hidden = new QPushButton("Inventory", this);
    SetWidgetTag(*hidden, "Inventory Helper Point");
    // An explicitly hidden child stays hidden when its parent is shown, so this tag belongs to a
    // widget that exists but is not on screen.
    hidden->hide();
    // Created last, so Qt stacks it above both buttons; the click-through check depends on the
    // hint covering the box.
    hint = new PointerHelperWidget(tweens, std::make_shared<WidgetTagLocator>(*this), {}, this);
  }
  QPushButton* box;
  QPushButton* hidden;
  PointerHelperWidget* hint;

 protected:
  // There is no layout, so the places are set by hand: at 1280 by 720 the box lands at 853, 480
  // and is 213 by 72. The hint covers the whole window, which makes its coordinates the window's
  // own.
  void resizeEvent(QResizeEvent*) override {
    box->setGeometry(width() * 2 / 3, height() * 2 / 3, width() / 6, height() / 10);
    hint->setGeometry(rect());
  }
};

class PointerHintViewsTest : public ::testing::Test {
 protected:
  PointerHintViewsTest() { testing::EnsureApplication(); }
  // Declared first because the clock and the tweens are both built on it.
  engine::FrameLoop loop_;
  engine::VirtualClock clock_{loop_};
  engine::TweenManager tweens_{loop_};
};

TEST_F(PointerHintViewsTest, TapsOnTheTaggedButtonAtEverySize) {
  HintStack stack(tweens_);
  auto& view = *stack.hint->View();
  for (const auto& size : ScreenSizes()) {
    SCOPED_TRACE(std::string(size.name));
    // Rendering also sizes the window, so it must come before the tag lookup, which needs the box
    // in its place for this size.
    const QImage idle = Render(stack, size.window);
    EXPECT_EQ(ColourShare(idle, kSkin, 6), 0.0) << "hidden until a tap";

    view.SetPositionByTag("Box Helper Point");
    const QPoint centre = stack.box->geometry().center();
    // One pixel of tolerance, as QRect's centre is a whole number: a box 213 wide starting at 853
    // reports 959.
    EXPECT_NEAR(view.Pose().root_position.x, centre.x(), 1.0);
    EXPECT_NEAR(view.Pose().root_position.y, centre.y(), 1.0);

    view.AnimateClick();
    clock_.Advance(engine::Seconds(0.55));  // the finger pressed, both rings spreading
    const QImage tap = Render(stack, size);
    EXPECT_FALSE(SaveScreenshot(tap, "pointer_hint_tap", size.name).empty());
    EXPECT_GT(ColourShare(tap, kSkin, 6), 0.0002);
    // The finger is drawn beside the button's centre, not somewhere else on the screen.
    const double r = size.ratio;
    // Widget places are in logical pixels and the image is in device pixels, so the 240-wide
    // square is scaled: at a ratio of 1.5 it becomes 360.
    const QRect near(
        QPoint(static_cast<int>((centre.x() - 120) * r), static_cast<int>((centre.y() - 120) * r)),
        QSize(static_cast<int>(240 * r), static_cast<int>(240 * r)));
    // The same finger takes a larger share of the small crop than of the full picture; drawn
    // elsewhere, it would make the crop's share the lower one.
    EXPECT_GT(ColourShare(tap.copy(near), kSkin, 6), ColourShare(tap, kSkin, 6));

    clock_.Advance(engine::Seconds(2.0));
    EXPECT_EQ(ColourShare(Render(stack, size.window), kSkin, 6), 0.0) << "hidden after the tap";
  }
}

TEST_F(PointerHintViewsTest, LookupSkipsHiddenWidgetsAndClicksPassThroughTheHint) {
  HintStack stack(tweens_);
  Render(stack, {1280, 720});
  WidgetTagLocator locator(*stack.box);
  EXPECT_TRUE(locator.FindActivePosition("Box Helper Point").has_value());
  // No position comes back for a tag on a hidden widget, nor for one that no widget carries.
  EXPECT_FALSE(locator.FindActivePosition("Inventory Helper Point").has_value());
  EXPECT_FALSE(locator.FindActivePosition("Pack Helper Point").has_value());
  EXPECT_FALSE(locator.FindActivePosition("").has_value());

  int clicks = 0;
  QObject::connect(stack.box, &QPushButton::clicked, [&clicks] { ++clicks; });
  stack.hint->View()->SetPositionByTag("Box Helper Point");
  stack.hint->View()->AnimateClick();
  clock_.Advance(engine::Seconds(0.5));
  // childAt passes over widgets that are transparent to the mouse, so this is the real
  // click-through check; mouseClick below sends its events straight to the box.
  EXPECT_EQ(stack.childAt(stack.box->geometry().center()), stack.box);
  QTest::mouseClick(stack.box, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace kit::ui
