// The debug overlay's show-and-hide gesture: the pure rule as a table, and the per-frame
// mechanism with single, short, late and two-finger touches.

#include "kit/debug_tools/debug_gesture.h"

#include <gtest/gtest.h>

#include <vector>

namespace core::debug_tools {
namespace {

constexpr float kHeight = 1000.0f;  // y grows upwards: the top band is y > 900
const DebugGestureSettings kSettings{0.1f, 0.2f};

TEST(DebugGestureRule, SwipeMustStartInTheTopBandAndBeLongerThanTheThreshold) {
  struct Case {
    const char* name;
    engine::Vec2 down;
    engine::Vec2 up;
    bool toggles;
  };
  const Case cases[] = {
      {"down from the top, long", {500, 990}, {500, 700}, true},
      {"sideways from the top, long", {100, 950}, {400, 950}, true},
      {"just inside the band", {500, 900.5f}, {500, 600}, true},
      {"on the band's edge", {500, 900}, {500, 600}, false},
      {"below the band", {500, 850}, {500, 400}, false},
      {"exactly the threshold", {500, 990}, {500, 790}, false},
      {"short", {500, 990}, {500, 850}, false},
      {"diagonal, long only as a whole", {500, 990}, {640, 850}, false},  // 198 px
      {"diagonal, long enough", {500, 990}, {650, 840}, true},            // 212 px
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsShowHideGesture(c.down, c.up, kHeight, kSettings), c.toggles) << c.name;
  }
  EXPECT_FALSE(IsShowHideGesture({500, 990}, {500, 100}, 0.0f, kSettings)) << "no screen";
}

struct FakeOverlay final : IDebugOverlay {
  void SetContentEnabled(bool on) override { enabled = on; }
  bool IsContentEnabled() const override { return enabled; }
  bool enabled = true;
};

class DebugGestureTest : public ::testing::Test {
 protected:
  DebugGestureTest() { mechanism_.Start(); }
  bool Frame(std::vector<Touch> touches) { return mechanism_.Update(touches, kHeight); }
  void Swipe(std::int64_t id, engine::Vec2 from, engine::Vec2 to) {
    Frame({{id, TouchPhase::Began, from}});
    Frame({{id, TouchPhase::Moved, {(from.x + to.x) / 2, (from.y + to.y) / 2}}});
    Frame({{id, TouchPhase::Ended, to}});
  }

  FakeOverlay overlay_;
  DebugToolsShowHideMechanism mechanism_{overlay_, kSettings};
};

TEST_F(DebugGestureTest, StartsHiddenAndEachSwipeFromTheTopToggles) {
  EXPECT_FALSE(overlay_.enabled);
  Swipe(1, {500, 980}, {500, 500});
  EXPECT_TRUE(overlay_.enabled);
  Swipe(2, {500, 980}, {500, 500});
  EXPECT_FALSE(overlay_.enabled);
  Swipe(3, {500, 980}, {500, 900});  // too short
  Swipe(4, {500, 500}, {500, 10});   // below the band
  EXPECT_FALSE(overlay_.enabled);
}

TEST_F(DebugGestureTest, TwoFingerTouchNeverToggles) {
  // Both fingers down from the top; they lift one after the other.
  Frame({{1, TouchPhase::Began, {400, 990}}});
  Frame({{1, TouchPhase::Moved, {400, 800}}, {2, TouchPhase::Began, {600, 990}}});
  Frame({{1, TouchPhase::Ended, {400, 500}}, {2, TouchPhase::Moved, {600, 700}}});
  EXPECT_FALSE(Frame({{2, TouchPhase::Ended, {600, 500}}}));
  EXPECT_FALSE(overlay_.enabled);

  // A finger that lands while another is down and lifts alone has no start of its own.
  Frame({{3, TouchPhase::Began, {400, 990}}});
  Frame({{3, TouchPhase::Ended, {400, 980}}});
  Frame({{5, TouchPhase::Stationary, {100, 100}}, {4, TouchPhase::Began, {500, 990}}});
  EXPECT_FALSE(Frame({{4, TouchPhase::Ended, {500, 400}}}));
  EXPECT_FALSE(overlay_.enabled);
}

TEST_F(DebugGestureTest, CancelledTouchDoesNotCount) {
  Frame({{1, TouchPhase::Began, {500, 990}}});
  Frame({{1, TouchPhase::Canceled, {500, 400}}});
  EXPECT_FALSE(Frame({{1, TouchPhase::Ended, {500, 400}}}));
  EXPECT_FALSE(overlay_.enabled);
}

}  // namespace
}  // namespace core::debug_tools
