// The seat panel's timer repaints only when its picture changes: the presenter sends a face
// every frame, and a repaint of the panel redraws the whole table.

#include <gtest/gtest.h>

#include "table/ui/panel_item.h"

namespace game::ui {
namespace {

TEST(PanelTimer, RepaintsOnlyWhenTheDrawnFaceChanges) {
  const views::TimerFace running{true, 12, 0.400f, false};
  struct Case {
    const char* what;
    views::TimerFace next;
    bool repaint;
  };
  const Case cases[] = {
      {"the same face", running, false},
      {"the bar moved less than a step", {true, 12, 0.4005f, false}, false},
      {"the bar moved a step", {true, 12, 0.4030f, false}, true},
      {"the number changed", {true, 11, 0.4005f, false}, true},
      {"the warning began", {true, 12, 0.400f, true}, true},
      {"the timer hid", {false, 0, 0, false}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(TimerLooksDifferent(running, c.next, 400), c.repaint);
  }
  // A hidden timer is hidden whatever it carries.
  EXPECT_FALSE(TimerLooksDifferent({false, 3, 0.5f, false}, {false, 2, 0.1f, true}, 400));
  EXPECT_TRUE(TimerLooksDifferent({false, 0, 0, false}, running, 400));
}

}  // namespace
}  // namespace game::ui
