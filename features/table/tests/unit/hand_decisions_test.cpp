// The pure decisions of the local hand: lift or scroll, how a press ends, the latch slot, the
// adjacent swaps, the auto-scroll, and what a released bone means.

#include <gtest/gtest.h>

#include "table/presenters/released_bone_resolver.h"
#include "table/views/hand_gestures.h"

namespace game {
namespace {

using views::GestureKind;

// Feeds plain values to the gesture and release functions and compares the decision each returns,
// so no scene or clock is needed. The tests share no state, and each row or call stands alone, so
// cases can be added or reordered freely. Together they follow a bone through the hand: how the
// gesture starts, how the press ends, which slot and swaps a drag yields, and which parent a
// dropped bone picks.
TEST(HandGestures, LiftOrScroll) {
  struct Case {
    const char* name;
    views::GestureStart start;
    std::optional<GestureKind> expected;
  };
  const float min_angle = 30.0f;
  // The first row's flags allow a lift, and each later refusal row flips one of them, so a failing
  // name points to one condition. The angle rows keep those flags: 1.0 across and 0.57 up is about
  // 29.7 degrees, just under 30, and a zero horizontal part must still count as steep.
  const Case cases[] = {
      {"steep up lifts", {1, 5, true, true, false, true}, GestureKind::DragBone},
      {"straight up lifts", {0, 5, true, true, false, true}, GestureKind::DragBone},
      {"down scrolls even when steep", {0, -5, true, true, false, true}, GestureKind::ScrollHand},
      {"flat scrolls", {5, 1, true, true, false, true}, GestureKind::ScrollHand},
      {"just under the angle scrolls",
       {1.0f, 0.57f, true, true, false, true},
       GestureKind::ScrollHand},
      {"not draggable scrolls", {1, 5, true, false, false, true}, GestureKind::ScrollHand},
      {"second bone scrolls", {1, 5, true, true, true, true}, GestureKind::ScrollHand},
      {"not the pushed bone scrolls", {1, 5, true, true, false, false}, GestureKind::ScrollHand},
      {"already lifted: nothing", {1, 5, false, true, false, true}, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(views::DecideGesture(c.start, min_angle), c.expected) << c.name;
  }
}

TEST(HandGestures, PressEnds) {
  using views::PressEnd;
  struct Case {
    double held;
    bool dragged, eligible, selected;
    PressEnd expected;
  };
  // The rows sit on both sides of 0.3 seconds: 0.299 is still a tap and 0.300 is already a hold. A
  // drag overrides the time, so 0.100 with a drag ends as a release.
  const Case cases[] = {
      {0.299, false, true, true, PressEnd::Click},      // short tap on a playable bone
      {0.299, false, false, false, PressEnd::Nothing},  // the same on a dimmed one
      {0.300, false, true, true, PressEnd::Release},    // long enough to be a hold
      {0.300, false, false, false, PressEnd::Nothing},  // held but never selected
      {0.100, true, true, true, PressEnd::Release},     // a quick drag is no tap
  };
  for (const auto& c : cases) {
    EXPECT_EQ(views::EndOfPress(c.held, c.dragged, c.eligible, c.selected), c.expected)
        << c.held << " " << c.dragged;
  }
}

TEST(HandGestures, LatchSwapsAndAutoScroll) {
  const std::vector<float> slots{0, 50, 100, 150, 200};
  // 148 lies 2 from the slot at 150, well within the reach of 20, so index 3 is latched.
  EXPECT_EQ(views::LatchSlot(148, slots, 20), 3u);
  EXPECT_EQ(views::LatchSlot(25, slots, 30), 0u);  // a tie goes to the lower index
  // 75 is 25 away from both 50 and 100, beyond the reach of 20, so no slot is latched.
  EXPECT_EQ(views::LatchSlot(75, slots, 20), std::nullopt);
  // Dragging the first of five onto the fourth slot: three adjacent steps, in order.
  EXPECT_EQ(views::SwapSteps(0, 3), (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 3}}));
  // Going left, the pairs count down, and each step starts where the previous one ended.
  EXPECT_EQ(views::SwapSteps(3, 1), (std::vector<std::pair<int, int>>{{3, 2}, {2, 1}}));
  EXPECT_TRUE(views::SwapSteps(2, 2).empty());
  using views::AutoScroll;
  // 500 has not passed the limit of 600, so the first flag alone starts no scroll; at 900 the
  // flags choose the direction.
  EXPECT_EQ(views::DecideAutoScroll(500, 600, true, false), AutoScroll::None);
  EXPECT_EQ(views::DecideAutoScroll(900, 600, true, false), AutoScroll::ContentRight);
  EXPECT_EQ(views::DecideAutoScroll(900, 600, false, true), AutoScroll::ContentLeft);
  EXPECT_EQ(views::DecideAutoScroll(900, 600, false, false), AutoScroll::None);
}

TEST(ReleasedBone, NearestLegalParentTiesToTheFirstListed) {
  using Kind = ReleaseDecision::Kind;
  const std::map<int, float> distances{{5, 40.0f}, {9, 10.0f}, {12, 10.0f}};
  // An empty result means the desk has no such parent, which is different from a parent that is
  // far away.
  auto distance = [&](int parent) -> std::optional<float> {
    auto it = distances.find(parent);
    if (it == distances.end()) return std::nullopt;
    return it->second;
  };
  struct Case {
    const char* name;
    int bone;
    bool inside;
    std::vector<Move> moves;
    ReleaseDecision expected;
  };
  // Parents 9 and 12 are both at 10, so listing 12 first shows that order breaks the tie, not the
  // lower id. Parent -1 has no distance in the map and still beats parent 5. An empty expected
  // decision means no parent is selected.
  const Case cases[] = {
      {"nearer of two", 3, true, {Move(3, 5), Move(3, 9)}, {Kind::SelectParent, 9}},
      {"equal distance: first listed",
       3,
       true,
       {Move(3, 12), Move(3, 9)},
       {Kind::SelectParent, 12}},
      {"empty desk wins anywhere", 3, true, {Move(3, 5), Move(3, -1)}, {Kind::SelectParent, -1}},
      {"other bones' moves ignored", 3, true, {Move(4, 9), Move(3, 5)}, {Kind::SelectParent, 5}},
      {"outside the table", 3, false, {Move(3, 9)}, {}},
      {"no legal move for it", 3, true, {Move(4, 9)}, {}},
      {"parent the desk lacks is skipped",
       3,
       true,
       {Move(3, 20), Move(3, 5)},
       {Kind::SelectParent, 5}},
      {"only a missing parent: back to the hand", 3, true, {Move(3, 20)}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ResolveRelease(c.bone, c.inside, c.moves, distance), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace game
