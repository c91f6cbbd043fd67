// The opponent search's animation state stepped headless on a virtual clock: the intro brings
// every seat of the layout from off screen to its rest and reports once, the end counts the
// stakes into the pot and reports after the full hide time, and a reset mid-intro leaves the
// seats where they fly in from.

#include "matchmaking/views/search_animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"

namespace matchmaking::views {
namespace {

// One animation with its own loop, clock and tween manager, plus recorders for its sounds and
// completion callbacks. Nothing moves until Advance is called.
struct Stage {
  void Advance(double seconds) {
    // Rounds to whole frames at 60 per second: 0.2 s is 12 frames and 1.5 s is 90. Plain
    // truncation could lose a frame when the product lands just below a whole number.
    const int frames = static_cast<int>(std::lround(seconds * 60));
    for (int i = 0; i < frames; ++i) clock.Advance(engine::Seconds(1.0 / 60));
  }
  template <std::size_t N>
  static std::vector<PlayerViewAnimator*> Seats(std::array<PlayerViewAnimator, N>& seats) {
    // The two layouts are arrays of different sizes and so different types; a vector of pointers
    // lets the tests loop over either. The pointers lead to the live seats, so later reads see
    // them moved.
    std::vector<PlayerViewAnimator*> out;
    for (auto& seat : seats) out.push_back(&seat);
    return out;
  }
  std::vector<PlayerViewAnimator*> Seats(bool two) {
    return two ? Seats(animation.two_players) : Seats(animation.four_players);
  }
  void Intro(bool two) {
    // A stake of 50 a seat makes a pot of 2 * 50 = 100 or 4 * 50 = 200.
    animation.SetupBetValues(50, two ? 100 : 200);
    if (two) {
      animation.TwoPlayersAnimationSequence();
    } else {
      animation.FourPlayersAnimationSequence();
    }
  }

  // Order matters: the clock and the tween manager take the loop, and the animation takes the
  // tween manager, so each must be declared after what it uses.
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
  SearchingOpponentsAnimation animation{tweens};
  std::vector<int> sounds;
  // Counters rather than flags, so that a second report shows up as a failure.
  int intro_done = 0;
  int final_done = 0;
  Stage() {
    // The callbacks capture this, so a Stage must not be copied or moved once built.
    animation.SetOnSound([this](int cue) { sounds.push_back(cue); });
    animation.initial_enter_animation_complete.push_back([this] { ++intro_done; });
    animation.final_animation_complete.push_back([this] { ++final_done; });
  }
};

// The parameter is true for two players and false for four.
class SearchAnimationLayouts : public ::testing::TestWithParam<bool> {};

TEST_P(SearchAnimationLayouts, TheIntroBringsEverySeatToItsRestAndReportsOnce) {
  const bool two = GetParam();
  Stage s;
  s.Intro(two);
  // No frame has run yet, so the seats must already stand at their starting points.
  for (auto* seat : s.Seats(two)) EXPECT_EQ(seat->position, seat->initial);
  // The extra half second, 30 frames, absorbs frame rounding and leaves room for an unwanted
  // second report.
  s.Advance(s.animation.settings.InitialDuration() + 0.5);
  EXPECT_EQ(s.intro_done, 1);
  for (auto* seat : s.Seats(two)) {
    EXPECT_NEAR(seat->position.x, seat->Rest().x, 1e-6);
    EXPECT_NEAR(seat->position.y, seat->Rest().y, 1e-6);
  }
  EXPECT_NEAR(s.animation.vs_scale, 1.0, 1e-6);
  EXPECT_EQ(s.animation.separator_tr_bl, 1.0);
  EXPECT_EQ(s.animation.separator_tl_br, two ? 0.0 : 1.0);  // four players cross two
  EXPECT_EQ(s.sounds, std::vector<int>{SearchingOpponentsAnimation::kAvatarsSmash});
}

TEST_P(SearchAnimationLayouts, TheEndCountsTheStakesIntoThePotAndReportsAfterTheFullHideTime) {
  const bool two = GetParam();
  Stage s;
  s.Intro(two);
  // Long enough for the intro's smash to sound, which the expected list below starts with.
  s.Advance(1.5);
  if (two) {
    s.animation.TwoPlayersAnimationEndSequence();
  } else {
    s.animation.FourPlayersAnimationEndSequence();
  }
  const double full = s.animation.settings.FullHideDuration();
  // Brackets the end time: 0.1 s before it nothing is reported, though the seats' stakes already
  // read 0, and 0.2 s later the report has come.
  s.Advance(full - 0.1);
  EXPECT_EQ(s.final_done, 0);
  for (auto* seat : s.Seats(two)) EXPECT_EQ(seat->bet.shown, 0);
  s.Advance(0.2);
  EXPECT_EQ(s.final_done, 1);
  EXPECT_EQ(s.animation.pot.shown, two ? 100 : 200);
  EXPECT_EQ(s.animation.vs_scale, 0.0);
  EXPECT_EQ(s.sounds, (std::vector<int>{SearchingOpponentsAnimation::kAvatarsSmash,
                                        SearchingOpponentsAnimation::kChips,
                                        SearchingOpponentsAnimation::kAvatarsClose}));
}

INSTANTIATE_TEST_SUITE_P(TwoAndFourPlayers, SearchAnimationLayouts, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Two" : "Four"; });

TEST(SearchAnimation, AResetMidIntroLeavesTheSeatsWhereTheyFlyInFromAndNeverReports) {
  Stage s;
  s.Intro(false);
  // Twelve frames in, the intro is under way but has not yet reported.
  s.Advance(0.2);
  s.animation.ResetStartingAnimation();
  s.animation.PrepareTransformsFourPlayers();
  // Lets time run on after the reset: a tween that survived it would move a seat or raise
  // intro_done.
  s.Advance(1.5);
  EXPECT_EQ(s.intro_done, 0);
  for (auto* seat : s.Seats(false)) EXPECT_EQ(seat->position, seat->initial);
}

TEST(SearchAnimation, ThePoolReusesIdleCoinsAndGrowsOnlyWhenEveryCoinFlies) {
  CoinsObjectPool pool(2);
  Coin& first = pool.GetPooledObject();
  // The active flag is what marks a coin as taken, so the test sets it; otherwise the next request
  // could return the same coin.
  first.active = true;
  Coin& second = pool.GetPooledObject();
  EXPECT_NE(&first, &second);
  second.active = true;
  pool.SetTicketSprite(true);
  Coin& third = pool.GetPooledObject();
  // With both coins flying, the third request adds one: 2 becomes 3. The reference to the first
  // coin is used again below, so growth must not move existing coins.
  EXPECT_EQ(pool.PoolOfObjects().size(), 3u);
  EXPECT_TRUE(third.ticket);
  pool.ReturnObjectToPool(first);
  // The returned coin is handed out again, and the size stays at 3.
  EXPECT_EQ(&pool.GetPooledObject(), &first);
  EXPECT_EQ(pool.PoolOfObjects().size(), 3u);
}

}  // namespace
}  // namespace matchmaking::views
