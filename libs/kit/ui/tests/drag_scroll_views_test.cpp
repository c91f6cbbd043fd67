// A plain list's scrolling: a wheel step moves it 80 units, a drag follows the pointer in
// units from where it was pressed, a move without a press is not taken, and any other event
// is left to the widget.

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QWheelEvent>
#include <vector>

#include "kit/ui/scroll/drag_scroll.h"
#include "kit/ui/testing/view_harness.h"

namespace kit::ui {
namespace {

QMouseEvent Mouse(QEvent::Type type, double y) {
  const QPointF at(10, y);
  return QMouseEvent(type, at, at, at, Qt::LeftButton,
                     type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                     Qt::NoModifier);
}

TEST(DragScroll, TheWheelStepsADragFollowsThePointerAndOtherEventsAreLeft) {
  testing::EnsureApplication();
  DragScroll scroll;
  std::vector<double> offsets;
  const auto to = [&offsets](double offset) { offsets.push_back(offset); };
  const double unit = 2;  // pixels a unit

  QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -240), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  EXPECT_EQ(scroll.Filter(&wheel, 100, unit, to), std::optional(true));
  QMouseEvent early = Mouse(QEvent::MouseMove, 50);
  EXPECT_EQ(scroll.Filter(&early, 260, unit, to), std::optional(false)) << "no press yet";
  QMouseEvent press = Mouse(QEvent::MouseButtonPress, 100);
  EXPECT_EQ(scroll.Filter(&press, 30, unit, to), std::optional(true));
  QMouseEvent up = Mouse(QEvent::MouseMove, 60);
  EXPECT_EQ(scroll.Filter(&up, 30, unit, to), std::optional(true));
  QMouseEvent down = Mouse(QEvent::MouseMove, 120);
  EXPECT_EQ(scroll.Filter(&down, 50, unit, to), std::optional(true));
  QMouseEvent release = Mouse(QEvent::MouseButtonRelease, 120);
  EXPECT_EQ(scroll.Filter(&release, 20, unit, to), std::optional(true));
  QMouseEvent after = Mouse(QEvent::MouseMove, 200);
  EXPECT_EQ(scroll.Filter(&after, 20, unit, to), std::optional(false)) << "released";
  QEvent other(QEvent::Resize);
  EXPECT_EQ(scroll.Filter(&other, 20, unit, to), std::nullopt);
  // Two wheel steps down; dragged 40 px up (20 units further), then 20 px below the press.
  EXPECT_EQ(offsets, (std::vector<double>{260, 50, 20}));
}

}  // namespace
}  // namespace kit::ui
