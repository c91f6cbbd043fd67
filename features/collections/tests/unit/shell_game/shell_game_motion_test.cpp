// The shell game's choreography numbers: the swap curve, the shuffle's table, the lids' timing,
// what each state shows and the box art's index.

#include "collections/views/shell_game/shell_game_motion.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace collections::shell_game {
namespace {

TEST(ShellGameMotion, TheControlPointIsTheMidpointTurnedAQuarterLeftOfTheTravel) {
  struct Case {
    engine::Vec3 from, to;
    float offset;
    engine::Vec3 expected;
  };
  const Case cases[] = {
      {{0, 0, 0}, {10, 0, 0}, 0.2F, {5, 2, 0}},   // rightwards: shifted up
      {{10, 0, 0}, {0, 0, 0}, 0.2F, {5, -2, 0}},  // leftwards: shifted down
      {{0, 0, 0}, {0, 4, 0}, -0.5F, {2, 2, 0}},   // upwards with a negative offset: right
      {{3, 3, 0}, {3, 3, 0}, 0.2F, {3, 3, 0}},    // no travel: the point itself
  };
  for (const Case& c : cases) {
    const engine::Vec3 point = CurveControlPoint(c.from, c.to, c.offset);
    EXPECT_NEAR(point.x, c.expected.x, 1e-5);
    EXPECT_NEAR(point.y, c.expected.y, 1e-5);
    EXPECT_NEAR(point.z, c.expected.z, 1e-5);
  }
}

TEST(ShellGameMotion, TheShuffleSwapsTwentyTimesFasterAndFaster) {
  const auto& swaps = ShuffleSwaps();
  double moves = 0.0;
  double pauses = 0.0;
  for (std::size_t i = 0; i < swaps.size(); ++i) {
    moves += swaps[i].duration;
    pauses += swaps[i].pause_after;
    EXPECT_NE(swaps[i].a, swaps[i].b);
    if (i > 0) {
      EXPECT_LE(swaps[i].duration, swaps[i - 1].duration);
    }
  }
  EXPECT_NEAR(moves, 3.97, 1e-9);
  EXPECT_NEAR(pauses, 0.403, 1e-9);
  EXPECT_NEAR(ShuffleSwapsDuration(), 4.373, 1e-9);
  // The lids close one after another with the default timings.
  EXPECT_NEAR(LidCloseDelay(0, 0.3, 0.3), 0.9, 1e-9);
  EXPECT_NEAR(LidCloseDelay(2, 0.3, 0.3), 1.5, 1e-9);
}

TEST(ShellGameMotion, EachStateShowsItsPanelAndOnlyFinishKeepsThePrize) {
  using S = MiniGameState;
  struct Case {
    S state;
    MiddleInfo middle;
    bool reset, buttons, back, input;
  };
  const Case cases[] = {
      {S::IncompleteStars, MiddleInfo::Progress, true, false, true, true},
      {S::ReadyToShuffle, MiddleInfo::Disabled, true, false, false, false},
      {S::Shuffling, MiddleInfo::Disabled, true, false, false, false},
      {S::ReadyToPick, MiddleInfo::SelectReward, true, true, true, true},
      {S::Picking, MiddleInfo::Disabled, true, false, false, false},
      {S::Finish, MiddleInfo::Disabled, false, false, true, true},
  };
  for (const Case& c : cases) {
    const StateLook look = LookOf(c.state);
    SCOPED_TRACE(static_cast<int>(c.state));
    EXPECT_EQ(look.middle, c.middle);
    EXPECT_EQ(look.reset_view, c.reset);
    EXPECT_EQ(look.box_buttons_shown, c.buttons);
    EXPECT_EQ(look.back_shown, c.back);
    EXPECT_EQ(look.input, c.input);
  }
  EXPECT_TRUE(LookOf(S::IncompleteStars).locks_shown);
  EXPECT_TRUE(LookOf(S::ReadyToShuffle).show_contents);
  EXPECT_TRUE(LookOf(S::Shuffling).shuffle);
  EXPECT_FALSE(LookOf(S::Picking).stop_spinners);
}

TEST(ShellGameMotion, TheBoxArtIsIndexedByTheFirstCanonicalNameItsSpriteContains) {
  const std::vector<std::string> names = {"x_gift_big_front_1", "gift_big_top", "ribbon",
                                          "gift_big_front_2", "gift_big_locked_gift_big_top"};
  // The fifth sprite holds two canonical names: the lid comes before the lock in the order.
  EXPECT_EQ(IndexBoxArt(names), (std::vector<std::pair<std::string, int>>{
                                    {"gift_big_front", 3}, {"gift_big_top", 4}, {"ribbon", 2}}));
  EXPECT_TRUE(IndexBoxArt({}).empty());
}

}  // namespace
}  // namespace collections::shell_game
