// The wordmark's intro, a few frames of it on the virtual clock (flat letters, growing,
// sliding, the head's drop and the tail's roll, the crown's hop, at rest), in both themes at
// every screen size; the letters' gold fills more of the screen as they grow.

#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QImage>
#include <string>

#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/ui/logo/logo_view.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/widgets/card.h"

namespace kit::ui {
namespace {

using testing::Render;
using testing::SaveScreenshot;
using testing::ScreenSizes;

double GoldShare(const QImage& image) {
  int gold = 0;
  int all = 0;
  for (int y = 0; y < image.height(); y += 3) {
    for (int x = 0; x < image.width(); x += 3) {
      const QColor c = image.pixelColor(x, y);
      ++all;
      if (c.hue() >= 30 && c.hue() <= 55 && c.hsvSaturation() > 120 && c.value() > 180) ++gold;
    }
  }
  return static_cast<double>(gold) / all;
}

TEST(LogoViewsTest, IntroFramesInBothThemes) {
  testing::EnsureApplication();
  for (Theme theme : {Theme::White, Theme::Black}) {
    for (const auto& size : ScreenSizes()) {
      engine::FrameLoop loop;
      engine::VirtualClock clock{loop, engine::Seconds(0.01)};
      engine::TweenManager tweens{loop};
      Backdrop backdrop;
      auto* layout = new QVBoxLayout(&backdrop);
      auto* logo = new LogoView(tweens, &backdrop);
      layout->addWidget(logo);
      SetLookTheme(backdrop, theme);
      logo->StartLogoAnimation();
      const std::string name = std::string("logo_") + (theme == Theme::White ? "white" : "black");
      struct Frame {
        double until;  // seconds since the start
        const char* label;
      };
      const Frame frames[] = {{0.0, "0_flat"}, {0.75, "1_growing"}, {1.35, "2_sliding"},
                              {2.3, "3_head"}, {3.45, "4_tail"},    {4.2, "5_crown"},
                              {5.5, "6_rest"}};
      double now = 0;
      double flat_gold = 0;
      double rest_gold = 0;
      for (const Frame& frame : frames) {
        clock.Advance(engine::Seconds(frame.until - now));
        now = frame.until;
        const QImage shot = Render(backdrop, size);
        EXPECT_FALSE(SaveScreenshot(shot, name + "_" + frame.label, size.name).empty());
        if (frame.until == 0.0) flat_gold = GoldShare(shot);
        if (frame.until == 5.5) rest_gold = GoldShare(shot);
        if (frame.until == 4.2) {
          EXPECT_EQ(logo->Crown().Running(), 1u) << "the crown hops";
        }
      }
      EXPECT_GT(rest_gold, flat_gold + 0.02) << size.name;
      EXPECT_EQ(logo->Crown().Running(), 0u);
      logo->ResetLogoAnimation();
      EXPECT_EQ(logo->Crown().Running(), 0u) << "a reset does not hop the crown";
    }
  }
}

}  // namespace
}  // namespace kit::ui
