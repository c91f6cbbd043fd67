// The logo's intro and the crown's hop on the virtual clock: the order and overlap of the
// steps (negative pauses), the whole-sequence ease, the pivot moves that keep a part in place,
// the reset at any point, and the crown's heights and doubled plays.

#include "kit/logo/logo_animation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/frame_loop.h"
#include "engine/tween/ease.h"

namespace kit::logo {
namespace {

using engine::Seconds;
using engine::Vec3;

TEST(LogoPartTest, MovingThePivotKeepsThePartInPlace) {
  struct Row {
    Vec3 rotation;
    Vec3 scale;
    engine::Vec2 to;
    Vec3 position;  // after the move, from (100, 50) with pivot (0.5, 0.5) and size 20 x 40
  };
  const Row rows[] = {
      {{}, {1, 1, 1}, {1, 0}, {110, 30, 0}},
      {{}, {1, 0, 1}, {1, 0}, {110, 50, 0}},          // a flat part: no height to move by
      {{}, {2, 1, 1}, {0, 1}, {80, 70, 0}},           // the scale stretches the offset
      {{0, 0, 90}, {1, 1, 1}, {1, 0}, {120, 60, 0}},  // turned: the offset turns too
  };
  for (const Row& row : rows) {
    LogoPart part{{20, 40}, {0.5f, 0.5f}, {100, 50, 0}, row.rotation, row.scale};
    SetPivot(part, row.to);
    EXPECT_NEAR(part.local_position.x, row.position.x, 1e-4);
    EXPECT_NEAR(part.local_position.y, row.position.y, 1e-4);
    EXPECT_EQ(part.pivot.x, row.to.x);
    EXPECT_EQ(part.pivot.y, row.to.y);
  }
}

// Seven parts: head 0, middle letters 1 to 4, tail 5 and 6; every letter 10 x 20.
LogoLayout SevenParts() {
  LogoLayout layout;
  for (int k = 0; k < 7; ++k) {
    layout.sizes.push_back({10, 20});
    layout.start_positions.push_back({10.0f * k, 5, 0});
    layout.final_positions.push_back({10.0f * k + 100, 0, 0});
  }
  layout.final_rotations = {{0, 0, -5}, {0, 0, -10}, {0, 0, -15}};
  return layout;
}

class LogoAnimationTest : public ::testing::Test {
 protected:
  void ExpectAtStart() const {
    const auto& parts = logo_.Parts();
    for (std::size_t k = 0; k < parts.size(); ++k) {
      EXPECT_FLOAT_EQ(parts[k].local_position.x, 10.0f * k - 25) << k;
      EXPECT_FLOAT_EQ(parts[k].local_position.y, 5) << k;
      EXPECT_EQ(parts[k].local_rotation, Vec3{}) << k;
      const bool middle = k >= 1 && k <= 4;
      EXPECT_FLOAT_EQ(parts[k].local_scale.y, middle ? 0.0f : 1.0f) << k;
      if (middle) {
        EXPECT_FLOAT_EQ(parts[k].pivot.x, 0.5f) << k;
      }
    }
  }
  float ScaleY(std::size_t k) const { return logo_.Parts()[k].local_scale.y; }
  float X(std::size_t k) const { return logo_.Parts()[k].local_position.x; }
  float Z(std::size_t k) const { return logo_.Parts()[k].local_rotation.z; }

  engine::FrameLoop loop_;
  // 10 ms frames land exactly on the step boundaries of the default timings.
  engine::VirtualClock clock_{loop_, Seconds(0.01)};
  engine::TweenManager tweens_{loop_};
  int changes_ = 0;
  LogoAnimation logo_{tweens_, SevenParts(), {}, [this] { ++changes_; }};
};

TEST_F(LogoAnimationTest, LettersGrowLastFirstEachATenthAfterTheOneBefore) {
  int completions = 0;
  logo_.OnLogoAnimationComplete = [&] { ++completions; };
  logo_.StartLogoAnimation();
  ExpectAtStart();
  std::vector<std::size_t> grown_order;
  // Letters start 0.08 s apart on a timeline of 0.8 + 3 x 0.08 = 1.04 s, eased in-quad as a
  // whole: at 0.52 s real time the timeline is at 1.04 x 0.5² = 0.26 s.
  for (int frame = 0; frame < 52; ++frame) {
    clock_.Frame();
    for (std::size_t k = 4; k >= 1; --k) {
      if (ScaleY(k) > 0 &&
          std::find(grown_order.begin(), grown_order.end(), k) == grown_order.end()) {
        grown_order.push_back(k);
      }
    }
  }
  EXPECT_EQ(grown_order, (std::vector<std::size_t>{4, 3, 2, 1}));
  for (std::size_t k = 4, step = 0; k >= 1; --k, ++step) {
    const double own = (0.26 - 0.08 * step) / 0.8;
    EXPECT_NEAR(ScaleY(k), engine::Evaluate(engine::Ease::OutQuad, own), 1e-3) << k;
  }
  EXPECT_GT(changes_, 50);

  clock_.Advance(Seconds(0.52));  // 1.04 s: grown, pivots at the bottom right, not moved
  for (std::size_t k = 1; k <= 4; ++k) {
    EXPECT_FLOAT_EQ(ScaleY(k), 1.0f) << k;
    EXPECT_FLOAT_EQ(logo_.Parts()[k].pivot.x, 1.0f);
    EXPECT_FLOAT_EQ(logo_.Parts()[k].pivot.y, 0.0f);
    EXPECT_NEAR(X(k), 10.0f * k - 25 + 5, 1e-2) << "half a width to the right edge";
    EXPECT_FLOAT_EQ(logo_.Parts()[k].local_position.y, 5 - 10);
  }
  EXPECT_FLOAT_EQ(X(0), -25.0f) << "the head waits for the third sequence";
  EXPECT_EQ(completions, 0);
}

TEST_F(LogoAnimationTest, SlideThenHeadDropsAndTailRollsAndSettles) {
  int completions = 0;
  double completed_at = 0;
  double now = 0;
  logo_.OnLogoAnimationComplete = [&] {
    ++completions;
    completed_at = now;
  };
  logo_.StartLogoAnimation();
  // Each sequence starts in the frame the one before ends, so the run may end a frame or two
  // before the sum of its parts: 1.04 + (0.4 + 3 x 0.04) + (0.5 + 3 x 0.2 + 0.7 + 0.2) = 3.56 s.
  std::vector<std::size_t> tipped;
  double head_home = 0;
  float roll = 0, roll_end = 0, tilt = 0;
  bool slid = false;
  for (int frame = 0; frame < 400; ++frame) {
    clock_.Frame();
    now += 0.01;
    if (now > 1.505 && now < 1.53 && !slid) {
      // Sequence 2, eased in-quad as a whole: letter 4 has arrived, the rest are on the way.
      slid = true;
      EXPECT_NEAR(X(4), 140, 1e-3);
      EXPECT_LT(X(1), 110);
      EXPECT_FLOAT_EQ(X(0), -25.0f) << "the head waits for the slide";
    }
    if (head_home == 0 && std::abs(X(0) - 100) < 1e-3) head_home = now;
    for (std::size_t k = 1; k <= 4; ++k) {
      if (Z(k) != 0 && std::find(tipped.begin(), tipped.end(), k) == tipped.end()) {
        tipped.push_back(k);
        EXPECT_GT(head_home, 0) << "letters tip after the head has landed";
      }
    }
    roll = std::max(roll, X(5));
    roll_end = std::max(roll_end, X(6));
    tilt = std::max(tilt, Z(5));
  }
  EXPECT_TRUE(slid);
  EXPECT_NEAR(head_home, 1.56 + 0.5, 0.04);
  EXPECT_EQ(tipped, (std::vector<std::size_t>{1, 2, 3})) << "the last middle letter stays";
  EXPECT_NEAR(Z(1), -5, 1e-3);
  EXPECT_NEAR(Z(2), -10, 1e-3);
  EXPECT_NEAR(Z(3), -15, 1e-3);
  EXPECT_FLOAT_EQ(Z(4), 0);
  // The tail rolled 11 past its place with part 5 tilted to 12 degrees, and settled back.
  EXPECT_NEAR(roll, 150 + 11, 0.1);
  EXPECT_NEAR(roll_end, 160 + 11, 0.1);
  EXPECT_NEAR(tilt, 12, 0.3);
  EXPECT_NEAR(X(5), 150, 1e-3);
  EXPECT_NEAR(X(6), 160, 1e-3);
  EXPECT_NEAR(Z(5), 0, 1e-3);
  for (std::size_t k = 0; k < 7; ++k) EXPECT_NEAR(X(k), 10.0f * k + 100, 1e-3) << k;
  EXPECT_EQ(completions, 1);
  EXPECT_NEAR(completed_at, 3.56, 0.04);
  EXPECT_EQ(tweens_.ActiveCount(), 0u);
}

TEST_F(LogoAnimationTest, ResetAtAnyPointLeavesEveryPartAtItsStart) {
  for (double at : {0.0, 0.5, 1.2, 2.3, 3.4, 5.0}) {
    SCOPED_TRACE(at);
    logo_.StartLogoAnimation();
    clock_.Advance(Seconds(at));
    logo_.ResetLogoAnimation();
    ExpectAtStart();
    clock_.Advance(Seconds(1));
    ExpectAtStart();
    EXPECT_EQ(tweens_.ActiveCount(), 0u);
  }
  logo_.ResetLogoAnimation();  // nothing running: only the transforms
  ExpectAtStart();
}

TEST_F(LogoAnimationTest, StartingAgainStopsTheRunningIntro) {
  int completions = 0;
  logo_.OnLogoAnimationComplete = [&] { ++completions; };
  logo_.StartLogoAnimation();
  clock_.Advance(Seconds(1.3));
  logo_.StartLogoAnimation();
  ExpectAtStart();
  clock_.Advance(Seconds(3.56));
  EXPECT_EQ(completions, 1);
  for (std::size_t k = 0; k < 7; ++k) EXPECT_NEAR(X(k), 10.0f * k + 100, 1e-3) << k;
}

TEST(CrownAnimationTest, ThreeShrinkingHopsAndASecondPlayMovesTheCrownToo) {
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop, Seconds(0.01)};
  engine::TweenManager tweens{loop};
  CrownAnimation crown(tweens);
  crown.Play();
  std::vector<float> ends;
  for (int step = 0; step < 6; ++step) {
    clock.Advance(Seconds(0.17));
    ends.push_back(crown.CrownY());
  }
  const float expected[] = {16, 0, 9.6f, 0, 5.76f, 0};
  for (int step = 0; step < 6; ++step) EXPECT_NEAR(ends[step], expected[step], 1e-3) << step;
  EXPECT_EQ(crown.Running(), 0u);

  crown.Play();
  clock.Advance(Seconds(0.1));
  crown.Play();
  EXPECT_EQ(crown.Running(), 2u);
  clock.Advance(Seconds(0.92));  // the first has ended, the second is in its last hop
  EXPECT_EQ(crown.Running(), 1u);
  EXPECT_GT(crown.CrownY(), 0.0f);
  clock.Advance(Seconds(0.1));
  EXPECT_EQ(crown.Running(), 0u);
  EXPECT_NEAR(crown.CrownY(), 0.0f, 1e-4);
}

}  // namespace
}  // namespace kit::logo
