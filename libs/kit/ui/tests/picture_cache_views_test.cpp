// A cached picture is drawn again exactly when what it shows may have changed: its key, the
// widget's size or its pixel ratio; otherwise a repaint only shows the kept picture. A game
// button's picture follows each state that changes its face.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <string>
#include <vector>

#include "kit/ui/look/palette.h"
#include "kit/ui/look/picture_cache.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/widgets/game_button.h"

namespace kit::ui {
namespace {

// Fills itself with its key's colour through the cache, counting the real drawings.
class Swatch final : public QWidget {
 public:
  QRgb colour = qRgb(200, 30, 30);
  int drawn = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    cache_.Draw(*this, colour, [this](QPainter& painter) {
      ++drawn;
      painter.fillRect(rect(), QColor(colour));
    });
  }

 private:
  PictureCache<QRgb> cache_;
};

TEST(PictureCache, DrawsAgainOnlyWhenKeySizeOrRatioChange) {
  testing::EnsureApplication();
  Swatch swatch;
  swatch.resize(40, 30);
  struct Step {
    const char* name;
    std::function<void()> change;
    int drawn;
  };
  const std::vector<Step> steps = {
      {"first paint", [] {}, 1},
      {"nothing changed", [] {}, 1},
      {"new key", [&] { swatch.colour = qRgb(20, 90, 200); }, 2},
      {"same key again", [] {}, 2},
      {"new size", [&] { swatch.resize(50, 30); }, 3},
  };
  for (const Step& step : steps) {
    step.change();
    const QImage shown = swatch.grab().toImage();
    EXPECT_EQ(swatch.drawn, step.drawn) << step.name;
    EXPECT_EQ(shown.size(), swatch.size()) << step.name;
    EXPECT_EQ(shown.pixel(shown.width() - 1, shown.height() - 1), swatch.colour) << step.name;
  }
}

// Each change of state shows a different face than the button at rest.
TEST(PictureCache, AGameButtonRedrawsForEachStateOfItsFace) {
  testing::EnsureApplication();
  QWidget root;
  root.resize(200, 80);
  auto* button = new GameButton(ButtonKind::Green, "Play", &root);
  button->setGeometry(0, 0, 160, 60);
  button->SetIconPath(":/kit/icons/leave.svg");
  struct Case {
    const char* name;
    std::function<void(bool)> set;  // true: the changed state, false: back at rest
  };
  const std::vector<Case> cases = {
      {"kind", [&](bool on) { button->SetKind(on ? ButtonKind::Red : ButtonKind::Green); }},
      {"text", [&](bool on) { button->setText(on ? "Stop" : "Play"); }},
      {"icon", [&](bool on) { button->SetIconPath(on ? "" : ":/kit/icons/leave.svg"); }},
      {"pressed", [&](bool on) { button->setDown(on); }},
      {"press scale", [&](bool on) { button->SetPressScale(on ? 0.9 : 1.0); }},
      {"label hidden", [&](bool on) { button->SetLabelShown(!on); }},
      {"label style",
       [&](bool on) { button->SetLabelStyle(on ? TextStyle::Display : TextStyle::Label); }},
      {"disabled", [&](bool on) { button->setEnabled(!on); }},
      {"theme", [&](bool on) { SetLookTheme(root, on ? Theme::Black : Theme::White); }},
  };
  for (const Case& c : cases) {
    const QImage rest = button->grab().toImage();
    c.set(true);
    EXPECT_NE(button->grab().toImage(), rest) << c.name;
    c.set(false);
  }
}

}  // namespace
}  // namespace kit::ui
