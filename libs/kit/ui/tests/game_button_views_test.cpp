// The game button's label always fits its face: a long label shrinks, down to a readable size,
// and one still too long ends in an ellipsis rather than spilling over the face's edges.

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <string>

#include "kit/ui/look/metrics.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/widgets/game_button.h"

namespace kit::ui {
namespace {

TEST(GameButtonLabel, ShrinksToFitThenEndsInAnEllipsis) {
  testing::EnsureApplication();
  const QFont font = LookFont(20, true);
  const double whole = QFontMetricsF(font).horizontalAdvance("Пригласить");
  struct Case {
    const char* name;
    double room;
    bool smaller;
    bool elided;
  };
  for (const Case& c : {
           Case{"fits as it is", whole + 1, false, false},
           Case{"shrinks and stays whole", whole * 0.8, true, false},
           Case{"smallest size, then cut", whole * 0.3, true, true},
           Case{"no room at all", 0, true, true},
       }) {
    const FittedLabel fitted = FitLabel("Пригласить", font, c.room);
    const QFontMetricsF metrics(fitted.font);
    EXPECT_EQ(fitted.font.pixelSize() < font.pixelSize(), c.smaller) << c.name;
    EXPECT_GE(fitted.font.pixelSize(), 11) << c.name << ": below the readable size";
    EXPECT_LE(metrics.horizontalAdvance(fitted.text), std::max(c.room, 0.0)) << c.name;
    if (c.elided) {
      EXPECT_NE(fitted.text, "Пригласить") << c.name;
      if (!fitted.text.isEmpty()) {
        EXPECT_TRUE(fitted.text.endsWith(QChar(0x2026))) << c.name;
      }
    } else {
      EXPECT_EQ(fitted.text, "Пригласить") << c.name;
    }
  }
}

// A painted button keeps what it drew inside its face.
TEST(GameButtonLabel, APaintedButtonDrawsTheFittedLabel) {
  testing::EnsureApplication();
  GameButton button(ButtonKind::Green, "Пригласить в игру всех друзей сразу");
  button.resize(120, 48);
  button.grab();
  EXPECT_TRUE(button.ShownLabel().endsWith(QChar(0x2026))) << button.ShownLabel().toStdString();
  button.setText("OK");
  button.grab();
  EXPECT_EQ(button.ShownLabel(), "OK");
}

}  // namespace
}  // namespace kit::ui
