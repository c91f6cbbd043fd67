// The progress bar's width rule, its fill on the virtual clock and when its completion runs;
// the cross-fader's touch rule and the narrow-screen scale.

#include "kit/widgets/progress_bar.h"

#include <gtest/gtest.h>

#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"

namespace kit {
namespace {

// Stands in for the drawn fill and keeps the last width and visibility the bar wrote, so the tests
// read results from here and not from the bar.
struct Fill final : IProgressFill {
  void SetFillWidth(double w) override { width = w; }
  double FillWidth() const override { return width; }
  void SetFillShown(bool s) override { shown = s; }
  double width = 0;
  bool shown = true;
};

class ProgressBarTest : public ::testing::Test {
 protected:
  engine::FrameLoop loop_;
  engine::VirtualClock clock_{loop_};
  engine::TweenManager tweens_{loop_};
  Fill fill_;
  // Built last because it works on the tweens and the fill above. A track of 500 less the spacing
  // of 20 leaves 480 for a full bar, the base of the widths expected below.
  ProgressBar bar_{
      tweens_, fill_, 500,
      ProgressBarLook{.spacing = 20, .minimal_fill_width = 30, .min_progress_to_show = 0.05}};
};

TEST_F(ProgressBarTest, WidthFollowsTheTrackWithAFloorAndHidesBelowTheLeastProgress) {
  struct Case {
    double progress;
    double width;
    bool shown;
  };
  // Progress 0.5 gives 0.5 x 480 = 240. At 0.05 the product is 24, raised to the floor of 30, and
  // the fill is shown because the limit itself counts as enough. At 0.01 the width is also 30 but
  // the fill is hidden.
  for (const Case c : {Case{0.5, 240, true}, Case{0.01, 30, false}, Case{0, 30, false},
                       Case{1, 480, true}, Case{0.05, 30, true}}) {
    bar_.SetProgress(c.progress, {}, false);
    EXPECT_DOUBLE_EQ(fill_.width, c.width) << c.progress;
    EXPECT_EQ(fill_.shown, c.shown) << c.progress;
  }
  bar_.SetProgress(1, {}, false);
  // A new track width is applied to the present progress without another SetProgress: 1020 - 20 =
  // 1000.
  bar_.SetWidth(1020);
  EXPECT_DOUBLE_EQ(fill_.width, 1000);
}

TEST_F(ProgressBarTest, CompletionRunsAtOnceOrAtTheFillsEndButNeverWhenStopped) {
  int done = 0;
  bar_.SetProgress(
      0.2, [&] { ++done; }, false);
  EXPECT_EQ(done, 1);
  // This fill starts at 0.2 x 480 = 96 and heads for 480, so halfway through it must lie strictly
  // between the two.
  bar_.SetProgress(1.0, [&] { done += 10; });
  clock_.Advance(engine::Seconds(0.5));
  EXPECT_GT(fill_.width, 96);
  EXPECT_LT(fill_.width, 480);
  bar_.SetProgress(0.5, [&] { done += 100; });  // stops the running fill first
  clock_.Advance(engine::Seconds(1.1));
  EXPECT_DOUBLE_EQ(fill_.width, 240);
  // 1 from the immediate call plus 100 from the last fill. The stopped fill would have added 10.
  EXPECT_EQ(done, 101);
  // The last argument drops the fill to the floor before animating. The reset that follows must
  // stop that animation, so the width is still 30 after its time has passed.
  bar_.SetProgress(0.9, {}, true, true);
  EXPECT_DOUBLE_EQ(fill_.width, 30) << "reset to the floor before filling";
  bar_.ResetProgress();
  clock_.Advance(engine::Seconds(1.1));
  EXPECT_DOUBLE_EQ(fill_.width, 30);
}

struct Group final : IFadeGroup {
  void SetOpacity(double o) override { opacity = o; }
  void SetTakesTouches(bool t) override { touches = t; }
  // Starts outside the range of opacities, so a group that was never written to cannot pass.
  double opacity = -1;
  bool touches = false;
};

TEST(GradualValueTest, EachGroupTakesTouchesOnlyAtItsEnd) {
  struct Case {
    float value;
    bool first;
    bool second;
  };
  // 0.9999 shows that the end must be reached exactly: a nearly finished fade still gives touches
  // to neither group.
  for (const Case c : {Case{1.0f, true, false}, Case{0.0f, false, true}, Case{0.5f, false, false},
                       Case{0.9999f, false, false}}) {
    Group a, b;
    SetGradualValue(a, b, c.value);
    EXPECT_NEAR(a.opacity, c.value, 1e-6);
    EXPECT_NEAR(b.opacity, 1.0 - c.value, 1e-6);
    EXPECT_EQ(a.touches, c.first) << c.value;
    EXPECT_EQ(b.touches, c.second) << c.value;
  }
}

TEST(NarrowScreenScaleTest, ShrinksOnlyNarrowerThanTheReference) {
  // 1080 / 2400 = 0.45 is narrower than 1536 / 2048 = 0.75, so the scale falls, though to 0.8 and
  // not to the plain ratio of 0.6. A height of zero must give 1 instead of a division by zero.
  EXPECT_NEAR(NarrowScreenScale(1080, 2400), 0.8, 1e-9);
  EXPECT_DOUBLE_EQ(NarrowScreenScale(1536, 2048), 1.0);
  EXPECT_DOUBLE_EQ(NarrowScreenScale(1080, 0), 1.0);
}

}  // namespace
}  // namespace kit
