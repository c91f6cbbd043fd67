// The touch detector frame by frame: a held finger fires once per pause, an ignored selection
// fires nothing and leaves the pause unstarted, and a detector switched off never fires.

#include <gtest/gtest.h>

#include <chrono>

#include "kit/scroll/touch_detector.h"

namespace kit::scroll {
namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(TouchDetectorTest, AHeldFingerFiresOncePerPause) {
  NonBlockingTouchDetector detector;
  int fired = 0;
  detector.SetOnPointerDown([&] { ++fired; });
  detector.Update(kFrame, false, nullptr);
  EXPECT_EQ(fired, 0);
  // One second held: the first frame, then once per 0.2 s pause (13 frames each: 12 to spend
  // the pause, one to fire).
  for (int frame = 0; frame < 60; ++frame) detector.Update(kFrame, true, nullptr);
  EXPECT_EQ(fired, 5);
  EXPECT_FALSE(detector.ReduceDelayAndReturnReady(kFrame) && detector.CurrentDelay() > 0);
}

TEST(TouchDetectorTest, IgnoredSelectionsAndTheSwitch) {
  const int button = 0, other = 0;
  NonBlockingTouchDetector detector(std::chrono::duration<double>(0.5));
  int fired = 0;
  detector.SetOnPointerDown([&] { ++fired; });
  detector.AddObjectToIgnoreList(&button);
  detector.AddObjectToIgnoreList(&button);
  detector.Update(kFrame, true, &button);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(detector.CurrentDelay(), 0);         // the next frame looks again
  detector.RemoveObjectFromIgnoreList(&other);   // not listed: nothing changes
  detector.RemoveObjectFromIgnoreList(&button);  // one of the two copies
  detector.Update(kFrame, true, &button);
  EXPECT_EQ(fired, 0);
  detector.RemoveObjectFromIgnoreList(&button);
  detector.Update(kFrame, true, &button);
  EXPECT_EQ(fired, 1);
  EXPECT_DOUBLE_EQ(detector.CurrentDelay(), 0.5);

  NonBlockingTouchDetector off;
  off.SetOnPointerDown([&] { ++fired; });
  off.SetInteractive(false);
  for (int frame = 0; frame < 30; ++frame) off.Update(kFrame, true, &other);
  EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace kit::scroll
