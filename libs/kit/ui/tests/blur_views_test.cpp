// The blur behind a popup: the two-pass filter's properties, and a popup over a sharp table
// rendered offscreen at every size, blurred, faded out and blurred again.

#include <gtest/gtest.h>

#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <memory>
#include <string>

#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/ui/blur/blur_filter.h"
#include "kit/ui/blur/blurred_background_demo.h"
#include "kit/ui/blur/blurred_background_widget.h"
#include "kit/ui/blur/window_grab.h"
#include "kit/ui/testing/view_harness.h"

namespace kit::ui {
namespace {

using testing::ColourShare;
using testing::Render;
using testing::SaveScreenshot;
using testing::ScreenSizes;

// Both colours are painted and searched for through these constants, so drawing and checks cannot
// drift apart.
const QColor kTableRed(0xd0, 0x20, 0x30);
const QColor kCard(0xf4, 0xea, 0xd5);

// The largest difference between horizontal neighbours along the row: 255 for the sharp
// stripes, small once blurred.
int RowContrast(const QImage& image, int y, int x0, int x1) {
  // Both pixels of a pair lie in [x0, x1); a range narrower than two pixels gives 0.
  int most = 0;
  for (int x = x0; x + 1 < x1; ++x) {
    most = std::max(most, std::abs(qGray(image.pixel(x, y)) - qGray(image.pixel(x + 1, y))));
  }
  return most;
}

TEST(BlurFilter, KeepsFlatColoursAndSpreadsAnEdgeSymmetrically) {
  const auto kernel = GaussianKernel(3.0);
  // A centre weight and 9 on each side, which is three times the sigma of 3.
  ASSERT_EQ(kernel.size(), 19u);
  float sum = 0;
  for (float w : kernel) sum += w;
  // Weights adding up to 1 keep the brightness unchanged.
  EXPECT_NEAR(sum, 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(kernel.front(), kernel.back());

  QImage flat(64, 32, QImage::Format_ARGB32_Premultiplied);
  flat.fill(QColor(40, 120, 200));
  const QImage flat_blurred = BlurTwoPass(flat, {.downscale = 2, .sigma = 2.0});
  EXPECT_EQ(flat_blurred.size(), QSize(32, 16));
  // A share of exactly 1.0 covers the borders too: they must not darken where the kernel reaches
  // past the image. The tolerance of 1 allows for rounding.
  EXPECT_EQ(ColourShare(flat_blurred, QColor(40, 120, 200), 1), 1.0);

  // Left half black, right half white: the edge becomes a symmetric ramp.
  QImage edge(40, 4, QImage::Format_ARGB32_Premultiplied);
  edge.fill(Qt::black);
  // The temporary painter ends with this statement, so the image is complete before it is read.
  QPainter(&edge).fillRect(20, 0, 20, 4, Qt::white);
  const QImage ramp = BlurPass(edge, GaussianKernel(2.0), false);
  for (int x = 0; x + 1 < 40; ++x) EXPECT_LE(qGray(ramp.pixel(x, 1)), qGray(ramp.pixel(x + 1, 1)));
  for (int d = 0; d < 8; ++d) {
    // Pairs mirror each other about the edge between pixels 19 and 20: 19 with 20, then 18 with
    // 21, up to 12 with 27. What one side gains the other loses, so they add up to 255, give or
    // take rounding.
    EXPECT_NEAR(qGray(ramp.pixel(19 - d, 1)) + qGray(ramp.pixel(20 + d, 1)), 255, 2);
  }
  EXPECT_TRUE(BlurTwoPass(QImage()).isNull());
}

// A table of sharp black and white stripes with a red block, and a popup layer over it.
class StripedTable final : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // Stripes 8 logical pixels wide become 12 at ratio 1.5 and 16 at ratio 2. Their borders fall
    // on whole pixels, so the contrast is the full 255 at each screen size.
    for (int x = 0; x < width(); x += 16) {
      painter.fillRect(x, 0, 8, height(), Qt::black);
      painter.fillRect(x + 8, 0, 8, height(), Qt::white);
    }
    // Covers 10% to 30% of the width and height, 4% of the area, and ends above the middle row
    // that the popup test measures.
    painter.fillRect(width() / 10, height() / 10, width() / 5, height() / 5, kTableRed);
  }
};

class PopupStack final : public QWidget {
 public:
  explicit PopupStack(engine::TweenManager& tweens) {
    // Later children lie above earlier ones, so the popup covers the table; within the popup the
    // card is made last for the same reason.
    table = new StripedTable(this);
    popup = new QWidget(this);
    blur = new BlurredBackgroundWidget(tweens, popup);
    card = new QWidget(popup);
    card->setObjectName("Card");
    card->setStyleSheet(
        QString("#Card { background: %1; border-radius: 16px; }").arg(kCard.name()));
  }

 protected:
  void resizeEvent(QResizeEvent*) override {
    table->setGeometry(rect());
    popup->setGeometry(rect());
    // Spans 3/8 to 5/8 both ways, 1/16 or 6.25% of the area, slightly less for its round corners.
    card->setGeometry(width() * 3 / 8, height() * 3 / 8, width() / 4, height() / 4);
  }

 public:
  StripedTable* table;
  QWidget* popup;
  BlurredBackgroundWidget* blur;
  QWidget* card;
};

class BlurViewsTest : public ::testing::Test {
 protected:
  BlurViewsTest() { testing::EnsureApplication(); }
  // Declared first because the clock and the tweens are built on it, and destroyed after them.
  engine::FrameLoop loop_;
  engine::VirtualClock clock_{loop_};
  engine::TweenManager tweens_{loop_};
};

TEST_F(BlurViewsTest, PopupShowsTheTableBehindItBlurredAndFadesItOut) {
  PopupStack stack(tweens_);
  core::BlurredBackground& background = stack.blur->Background();
  for (const auto& size : ScreenSizes()) {
    SCOPED_TRACE(std::string(size.name));
    // Also lays the stack out at this size, which the blur below needs for its picture.
    const QImage sharp = Render(stack, size);
    // The sample must cross stripes only. At 1920 x 1080 it is row 540 from x 8 to 480: below the
    // red block, which ends at 324, and left of the card, which starts at 720.
    const int row = size.device.height() / 2;
    const int x0 = 8;
    const int x1 = size.device.width() / 4;
    EXPECT_EQ(RowContrast(sharp, row, x0, x1), 255);

    bool shown = false;
    background.Show([&shown] { shown = true; });
    // The callback has to come within Show(), as the clock has not moved yet.
    EXPECT_TRUE(shown);
    // Holds in later rounds too, so a new picture must replace the last one instead of adding to
    // it.
    EXPECT_EQ(BlurredBackgroundWidget::LivePictureCount(), 1);
    const QImage picture = stack.blur->ShownPicture();
    EXPECT_EQ(ColourShare(picture, kCard, 6), 0.0) << "the popup itself is not in its background";
    // The wide tolerance allows for red mixed with its neighbours; 1% is well below the 4% the
    // sharp block covers.
    EXPECT_GT(ColourShare(picture, kTableRed, 40), 0.01);

    const QImage blurred = Render(stack, size);
    EXPECT_FALSE(SaveScreenshot(blurred, "blurred_popup", size.name).empty());
    EXPECT_LT(RowContrast(blurred, row, x0, x1), 40);
    // The card stays sharp above the blur: its 6.25% clears the 4% limit even at the narrow
    // tolerance of 2.
    EXPECT_GT(ColourShare(blurred, kCard, 2), 0.04);

    background.Hide({});
    // Stops part way through the fade: contrast above the blurred limit yet below the sharp 255
    // shows the two mixed. The next step, 0.15 seconds in all, must see the fade finished.
    clock_.Advance(engine::Seconds(0.05));
    const QImage fading = Render(stack, size);
    const int mid = RowContrast(fading, row, x0, x1);
    EXPECT_GT(mid, 40);
    EXPECT_LT(mid, 255);
    clock_.Advance(engine::Seconds(0.1));
    EXPECT_FALSE(stack.blur->IsImageActive());
    // Full contrast again means no trace of blur is left, and the next size starts from a sharp
    // table.
    EXPECT_EQ(RowContrast(Render(stack, size), row, x0, x1), 255);
  }
  EXPECT_EQ(BlurredBackgroundWidget::LivePictureCount(), 1);  // the last result, kept unseen
}

TEST_F(BlurViewsTest, DemoButtonsBlurAndUnblur) {
  QWidget window;
  auto* table = new StripedTable(&window);
  auto* demo = new BlurredBackgroundDemo(tweens_, &window);
  // Both fill the same area; the demo was made later, so it lies on top.
  table->setGeometry(0, 0, 640, 360);
  demo->setGeometry(0, 0, 640, 360);
  Render(window, {640, 360});
  // isHidden() asks about the button's own state, not whether its parents are on show.
  EXPECT_TRUE(demo->UnblurButton().isHidden());
  demo->BlurButton().click();
  EXPECT_FALSE(demo->UnblurButton().isHidden());
  EXPECT_TRUE(demo->BlurWidget().IsImageActive());
  const QImage shot = Render(window, {640, 360});
  // The name is itself a size, so saving fails unless the grab is exactly 640 x 360.
  EXPECT_FALSE(SaveScreenshot(shot, "blur_demo", "640x360").empty());
  // Row 100 also crosses the red block, which covers x 64 to 191 and y 36 to 107, so its edges
  // must be softened as well as the stripes.
  EXPECT_LT(RowContrast(shot, 100, 8, 300), 40);
  demo->UnblurButton().click();
  // The buttons swap at once, while the picture needs the time advanced below to fade away.
  EXPECT_TRUE(demo->UnblurButton().isHidden());
  clock_.Advance(engine::Seconds(0.2));
  EXPECT_FALSE(demo->BlurWidget().IsImageActive());
}

}  // namespace
}  // namespace kit::ui
