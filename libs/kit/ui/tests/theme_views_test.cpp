// A themed demo screen rendered offscreen at every screen size, in the white and the black
// theme, switched while it runs; and the Qt elements the generic targets restyle.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <memory>
#include <string>

#include "engine/frame_loop.h"
#include "engine/preferences.h"
#include "kit/theme/theme_controller.h"
#include "kit/theme/theme_target_registry.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/theme/theme_elements.h"
#include "kit/ui/theme/themed_widget.h"

namespace kit::ui {
namespace {

namespace th = core::theming;
using testing::ColourShare;
using testing::Render;
using testing::SaveScreenshot;
using testing::ScreenSizes;

// Checks theming by the pixels it produces: a demo screen binds its background, labels and badge
// to one theme controller, and the test measures how much of each rendered image has a given
// colour. The fixture owns the controller with the loop and virtual clock that drive it; a test
// switches the theme, lets frames pass, then renders or reads a colour back. The other tests look
// at single labels, for when a hidden one is restyled and which material names give a graphics
// effect.
const QColor kPaper(0xf4, 0xee, 0xe1);
const QColor kInk(0x1b, 0x1d, 0x24);
const QColor kGold(0xe0, 0xa8, 0x2e);
const QColor kTeal(0x2e, 0xc4, 0xb6);

// A badge that restyles itself in code: its ring follows the theme, its fill is read from a
// colour holder of the screen.
class ThemedBadge final : public ThemedWidget {
 public:
  // Keeps a reference to the fill holder, not a copy of its colour, so the holder must outlive the
  // badge.
  ThemedBadge(th::ThemeController& controller, const th::ThemeColorTarget& fill, QWidget* parent)
      : ThemedWidget(controller, parent), fill_(fill) {
    setFixedSize(120, 120);
  }
  // Only the ring is stored here. The fill is read again at each paint, so the update() call is
  // what brings both colours to the screen.
  void SetTheme(th::Theme theme) override {
    ring_ = theme == th::Theme::Black ? QColor(Qt::white) : kInk;
    ++restyles;
    update();
  }
  int restyles = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ring_, 8));
    painter.setBrush(ToQColor(fill_.GetColor()));
    // The inset leaves room for the pen: the 120 px badge gets a 108 px ellipse, and half of the 8
    // px pen falls outside it, leaving 2 px to the edge.
    painter.drawEllipse(rect().adjusted(6, 6, -6, -6));
  }

 private:
  const th::ThemeColorTarget& fill_;
  QColor ring_ = kInk;
};

class ThemedDemo final : public QWidget {
 public:
  explicit ThemedDemo(th::ThemeController& controller) {
    auto* layout = new QVBoxLayout(this);
    title = new QLabel("Tessoria", this);
    subtitle = new QLabel("Dominoes, two themes", this);
    for (QLabel* label : {title, subtitle}) {
      label->setAlignment(Qt::AlignCenter);
      QFont font = label->font();
      font.setPixelSize(label == title ? 64 : 28);
      font.setBold(label == title);
      label->setFont(font);
    }
    // Attached before the badge is made, because the badge takes this holder in its constructor.
    auto& fill = AttachColorTheme(
        *this, controller, ToColor(kGold),
        {{th::Theme::White, {ToColor(kGold)}}, {th::Theme::Black, {ToColor(kTeal)}}});
    badge = new ThemedBadge(controller, fill, this);
    layout->addStretch();
    layout->addWidget(title);
    layout->addWidget(subtitle);
    layout->addWidget(badge, 0, Qt::AlignHCenter);
    layout->addStretch();
    AttachImageColorTheme(
        *this, controller,
        {{th::Theme::White, {ToColor(kPaper)}}, {th::Theme::Black, {ToColor(kInk)}}});
    AttachTextTheme(*title, controller,
                    {{th::Theme::White, {ToColor(kInk)}}, {th::Theme::Black, {ToColor(kPaper)}}});
    // Each theme pairs a colour with a font material, an effect name followed by its own colour.
    AttachRichTextTheme(*subtitle, controller,
                        {{th::Theme::White, {ToColor(QColor(0x5a, 0x4a, 0x3a)), "shadow #ffffff"}},
                         {th::Theme::Black, {ToColor(kTeal), "glow #2ec4b6"}}});
  }
  QLabel* title;
  QLabel* subtitle;
  ThemedBadge* badge;
};

class ThemeViewsTest : public ::testing::Test {
 protected:
  // Qt needs an application object before any widget exists; this body runs before the test body
  // creates its first one.
  ThemeViewsTest() { testing::EnsureApplication(); }

  // Runs two frames after the switch, so that restyling done on the frame loop can take place
  // before a test reads colours.
  void ChangeTo(th::Theme theme) {
    controller_.SetTheme(theme, false);
    clock_.Frames(2);
  }

  engine::Preferences preferences_{std::filesystem::temp_directory_path() /
                                   "tessoria_theme_views_unused.json"};
  engine::FrameLoop loop_;
  engine::VirtualClock clock_{loop_};
  // Declared last because it holds non-owning pointers to the loop and the preferences, which must
  // be built before it and destroyed after it.
  th::ThemeController controller_{engine::NonOwning(loop_), engine::NonOwning(preferences_),
                                  std::make_shared<th::ThemeTargetRegistry>()};
};

TEST_F(ThemeViewsTest, DemoFollowsTheThemeSwitchedWhileItRunsAtEverySize) {
  ThemedDemo demo(controller_);
  for (const auto& size : ScreenSizes()) {
    SCOPED_TRACE(std::string(size.name));
    // The demo lives through all sizes, so each later pass also tests the way back from black to
    // white.
    ChangeTo(th::Theme::White);
    // This image is replaced below; the render is needed because it shows the demo, which starts
    // the badge's styling.
    QImage white = Render(demo, size);
    clock_.Frame();  // the badge styles itself a frame after it is shown
    white = Render(demo, size);
    EXPECT_FALSE(SaveScreenshot(white, "theme_demo_white", size.name).empty());
    EXPECT_GT(ColourShare(white, kPaper, 4), 0.6);
    // Gold comes only from the badge's disc, whose radius inside the ring is 54 - 4 = 50 px, so
    // the share is small even when all is right.
    EXPECT_GT(ColourShare(white, kGold, 4), 0.005);
    // Exactly zero: a single pixel left in the other theme's colour fails the test.
    EXPECT_EQ(ColourShare(white, kTeal, 4), 0.0);

    ChangeTo(th::Theme::Black);
    const QImage black = Render(demo, size);
    EXPECT_FALSE(SaveScreenshot(black, "theme_demo_black", size.name).empty());
    EXPECT_GT(ColourShare(black, kInk, 4), 0.6);
    EXPECT_GT(ColourShare(black, kTeal, 4), 0.005);
    EXPECT_EQ(ColourShare(black, kGold, 4), 0.0);
    EXPECT_LT(ColourShare(black, kPaper, 4), 0.05);  // the title's letters only
  }
  // No colour share above measures the ring, so this count is the check that the badge's own
  // SetTheme was reached.
  EXPECT_GT(demo.badge->restyles, 0);
}

TEST_F(ThemeViewsTest, HiddenElementsAreRestyledAndShownOnesTakeTheThemeOnShow) {
  ChangeTo(th::Theme::Black);
  QWidget host;
  QLabel hidden_label("hidden", &host);
  // An explicit hide() keeps the label hidden when Render shows its host.
  hidden_label.hide();
  LabelElement label_colour(hidden_label);
  // Taken before the theme is attached, to prove below that attaching alone leaves a never shown
  // label as it was.
  const QRgb before = ToQColor(label_colour.GetColor()).rgb();
  AttachTextTheme(hidden_label, controller_,
                  {{th::Theme::White, {ToColor(kInk)}}, {th::Theme::Black, {ToColor(kPaper)}}});
  Render(host, {200, 100});
  EXPECT_EQ(ToQColor(label_colour.GetColor()).rgb(), before) << "never shown: untouched";
  ChangeTo(th::Theme::White);
  EXPECT_EQ(ToQColor(label_colour.GetColor()).rgb(), kInk.rgb());  // restyled while hidden

  // No frames are run from here on, so the paper colour expected below can't come from a later
  // frame; it has to be applied by show() itself.
  controller_.SetCurrentTheme(th::Theme::Black);
  hidden_label.show();
  EXPECT_EQ(ToQColor(label_colour.GetColor()).rgb(), kPaper.rgb());  // at once on show
}

TEST_F(ThemeViewsTest, FontMaterialsAreNamedEffects) {
  QLabel label("text");
  LabelElement element(label);
  element.SetFontMaterial("glow #2ec4b6");
  EXPECT_NE(label.graphicsEffect(), nullptr);
  element.SetFontMaterial("shadow #000000");
  EXPECT_NE(label.graphicsEffect(), nullptr);
  // The shadow set above is still in place when the loop starts, so the first name must remove an
  // effect, not just add none. A bare "shadow" has no colour and "notacolour" is not a valid one,
  // so neither makes an effect.
  for (const char* plain : {"", "outline", "shadow", "shadow notacolour"}) {
    element.SetFontMaterial(plain);
    EXPECT_EQ(label.graphicsEffect(), nullptr) << plain;
  }
}

}  // namespace
}  // namespace kit::ui
