// The touch detector frame by frame: a held finger fires once per pause, an ignored selection
// fires nothing and leaves the pause unstarted, and a detector switched off never fires.

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "kit/scroll/touch_detector.h"

namespace kit::scroll {
namespace {

// Frames and pauses of exact binary fractions, so the counts below are not at the mercy of
// rounding: a 0.25 s pause is 16 frames of 1/64 s.
constexpr double kFrame = 1.0 / 64.0;
constexpr std::chrono::duration<double> kPause(0.25);

TEST(TouchDetectorTest, AHeldFingerFiresOncePerPause) {
  NonBlockingTouchDetector detector(kPause);
  std::vector<int> fired_at;
  int frame = 0;
  detector.SetOnPointerDown([&] { fired_at.push_back(frame); });
  detector.Update(kFrame, false, nullptr);
  EXPECT_TRUE(fired_at.empty());
  // Held for 68 frames: it fires, spends 16 frames of pause, fires on the next, and so on.
  for (frame = 0; frame < 68; ++frame) detector.Update(kFrame, true, nullptr);
  EXPECT_EQ(fired_at, (std::vector<int>{0, 17, 34, 51}));
  // Frame 68 fires again; spending its pause frame by frame takes 16 frames to ready.
  detector.Update(kFrame, true, nullptr);
  EXPECT_EQ(fired_at.back(), 68);
  int frames = 0;
  while (!detector.ReduceDelayAndReturnReady(kFrame)) ++frames;
  EXPECT_EQ(frames, 16);
}

TEST(TouchDetectorTest, IgnoredSelectionsAndTheSwitch) {
  const int button = 0, other = 0;
  NonBlockingTouchDetector detector(kPause);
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
  EXPECT_DOUBLE_EQ(detector.CurrentDelay(), 0.25);

  NonBlockingTouchDetector off;
  off.SetOnPointerDown([&] { ++fired; });
  off.SetInteractive(false);
  for (int frame = 0; frame < 30; ++frame) off.Update(kFrame, true, &other);
  EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace kit::scroll
