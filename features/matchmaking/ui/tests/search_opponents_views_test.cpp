// The opponent-search screen at every screen size in both themes, for two and four players,
// while searching and once found (mid-final animation, the stakes flying to the pot), and in
// tickets; the animations' rules stepped frame by frame on a virtual clock: coins per stake,
// the coins' stagger, the ticket sprite on old and new coins, the carousel's final spin and
// fast reset, the final animation's length and its report to the delegate.

#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "../src/search/band_reach.h"
#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/testing/screen_buffer.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/widgets/game_button.h"
#include "matchmaking/ui/search/search_opponents_widget.h"

namespace matchmaking::ui {
namespace {

using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;
using kit::ui::testing::ScreenSizes;
using views::OpponentStatus;

struct Delegate final : views::ISearchOpponentsViewDelegate {
  int back = 0;
  int final_done = 0;
  void OnBackPressed() override { ++back; }
  void OnFinalAnimationComplete() override { ++final_done; }
};

struct Screen {
  Screen() : widget((kit::ui::testing::EnsureApplication(), tweens)) {
    widget.SetDelegate(&delegate);
  }
  void Advance(double seconds) {
    const int frames = static_cast<int>(std::lround(seconds * 60));
    for (int i = 0; i < frames; ++i) clock.Advance(engine::Seconds(1.0 / 60));
  }
  // What the presenter does at activation, then the seats as given.
  void Start(int players, int bet, core::RewardType currency = core::RewardType::Coins) {
    widget.LocalPlayer().SetName("Mira Kowalska");
    widget.LocalPlayer().SetLevel("7");
    widget.LocalPlayer().SetAvatar("https://pics.example/mira.png");
    widget.LocalPlayer().SetAvatarFrame("gold_frame");
    widget.SetBackButtonVisible(true);
    widget.SetupBet(bet, static_cast<std::int64_t>(bet) * players);
    widget.SetCurrency(currency);
    if (players == 2) {
      widget.SetupTwoPlayersSearching();
    } else {
      widget.SetupFourPlayersSearching();
    }
    for (int i = 0; i < 3; ++i) {
      widget.Opponent(i).SetAvatar("");
      widget.Opponent(i).SetName("");
      widget.Opponent(i).SetLevelVisible(false);
      widget.Opponent(i).SetStatus(OpponentStatus::Searching);
    }
    widget.StartInitialAnimation();
  }
  void Found(int seat, const std::string& name, int level) {
    auto& v = widget.Opponent(seat);
    v.SetStatus(OpponentStatus::Found);
    v.SetAvatar("https://pics.example/" + name + ".png");
    v.SetName(name);
    v.SetLevelVisible(true);
    v.SetLevel(std::to_string(level));
    v.SetAvatarFrame(seat == 1 ? "silver" : "");
  }
  int ActiveCoins() {
    int n = 0;
    for (const auto& coin : widget.Animator().coin_pool.PoolOfObjects()) n += coin->active;
    return n;
  }

  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
  Delegate delegate;
  SearchOpponentsWidget widget;
};

void ShootAllSizes(SearchOpponentsWidget& widget, const std::string& name) {
  for (kit::ui::Theme theme : {kit::ui::Theme::White, kit::ui::Theme::Black}) {
    kit::ui::SetLookTheme(widget, theme);
    for (const auto& size : ScreenSizes()) {
      const QImage shot = Render(widget, size);
      EXPECT_EQ(shot.size(), size.device);
      const std::string file =
          name + (theme == kit::ui::Theme::White ? "_white_" : "_black_") + std::string(size.name);
      EXPECT_FALSE(SaveScreenshot(shot, "search_opponents", file).empty());
    }
  }
}

TEST(SearchOpponentsViews, ScreenshotsOfTwoAndFourPlayersSearchingAndFound) {
  for (int players : {2, 4}) {
    const std::string n = std::to_string(players) + "p";
    {
      Screen s;
      s.Start(players, 250);
      s.Advance(1.5);  // the intro is over, the empty seats roll
      EXPECT_EQ(s.widget.Animator().vs_scale, 1.0);
      EXPECT_TRUE(s.widget.Seat(0).carousel.IsLooping());
      if (players == 4) s.Found(1, "Ada Lovelace", 12);
      s.Advance(0.1);
      ShootAllSizes(s.widget, n + "_searching");
    }
    {
      Screen s;
      s.Start(players, 250, players == 4 ? core::RewardType::Tickets : core::RewardType::Coins);
      s.Advance(0.5);
      s.Found(0, "Olek Brzeski", 23);
      if (players == 4) {
        s.Found(1, "Ada Lovelace", 12);
        s.Found(2, "Bo Tanaka", 5);
      }
      s.Advance(3.0);  // the final spins come to rest
      s.widget.StartFinalAnimation();
      s.widget.SetBackButtonVisible(false);
      s.Advance(0.9);  // the stakes shown, the coins on their way to the pot
      EXPECT_GT(s.ActiveCoins(), 0);
      ShootAllSizes(s.widget, n + (players == 4 ? "_found_tickets" : "_found"));
    }
  }
}

// The screen repaints only what moves (a rolling seat its square): a whole search shown the
// way a window's backing store shows it must end equal to a fresh render.
TEST(SearchOpponentsViews, ASearchToTheFinalAnimationLeavesNothingStaleOnScreen) {
  const auto sizes = ScreenSizes();
  for (const auto& size : {sizes[1], sizes[3]}) {
    for (int players : {2, 4}) {
      SCOPED_TRACE(std::string(size.name) + " " + std::to_string(players) + " players");
      Screen s;
      Render(s.widget, size);
      kit::ui::testing::ScreenBuffer screen(s.widget, size);
      const auto play = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
          s.Advance(1.0 / 60);
          screen.Flush();
        }
      };
      const auto expect_clean = [&](const std::string& moment) {
        const QImage shown = screen.Image();
        const QImage fresh = Render(s.widget, size);
        ASSERT_EQ(shown.size(), fresh.size());
        QImage diff;
        const int stale = kit::ui::testing::DifferingPixels(shown, fresh, &diff);
        const std::string name = std::to_string(players) + "p_" + moment + "_";
        if (stale > 0) {
          SaveScreenshot(shown, "search_repaint", name + "shown_" + std::string(size.name));
          SaveScreenshot(diff, "search_repaint", name + "stale_" + std::string(size.name));
        }
        EXPECT_EQ(stale, 0) << moment;
      };
      s.Start(players, 250);
      play(1.5);
      s.Found(0, "Olek Brzeski", 23);
      if (players == 4) s.Found(2, "Bo Tanaka", 5);
      play(1.0);
      expect_clean("rolling");  // in four, seat 1 still rolls; only its square repaints
      if (players == 4) s.Found(1, "Ada Lovelace", 12);
      play(3.0);
      s.widget.StartFinalAnimation();
      s.widget.SetBackButtonVisible(false);
      play(3.0);
      expect_clean("final");
    }
  }
}

// A rolling seat's strip moves by whole device pixels: a step that shows the same pictures at
// the same place asks for no repaint, a step of a pixel asks for one.
TEST(SearchOpponentsViews, ARollingSeatRepaintsOnlyWhenItsStripMovesAWholePixel) {
  struct PaintCount final : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      paints += event->type() == QEvent::Paint;
      return false;
    }
  };
  const auto size = ScreenSizes()[3];
  Screen s;
  Render(s.widget, size);
  kit::ui::testing::ScreenBuffer screen(s.widget, size);
  s.Start(2, 250);
  s.Advance(1.5);
  screen.Flush();
  PaintCount count;
  s.widget.installEventFilter(&count);
  OpponentSeatView& seat = s.widget.Seat(0);
  const double side = s.widget.OpponentAvatarRect(0).height() * size.ratio;  // device pixels
  struct Step {
    double strip;
    bool repaints;
  };
  for (const Step& step : {Step{0.3, true}, Step{0.3 + 0.3 / side, false},
                           Step{0.3 + 1.0 / side, true}, Step{0.3 + 1.2 / side, false}}) {
    SCOPED_TRACE(step.strip);
    const int before = count.paints;
    seat.carousel.strip = step.strip;
    s.widget.StripChanged(seat);
    screen.Flush();
    EXPECT_EQ(count.paints > before, step.repaints);
  }
  s.widget.removeEventFilter(&count);
}

// A repaint leaves a separator out only when its band stays clear of the repainted area.
TEST(SearchOpponentsViews, ASeparatorIsLeftOutOnlyWhereItsBandCannotReach) {
  const QRectF area(100, 100, 50, 50);
  const double half = 8;
  struct Case {
    QPointF a, b;
    bool reaches;
  };
  const Case cases[] = {
      {{0, 0}, {300, 300}, true},      // through the area
      {{0, 95}, {300, 95}, true},      // above it, within the half width
      {{0, 90}, {300, 90}, false},     // above it, beyond the half width
      {{125, 300}, {125, 0}, true},    // upwards through it
      {{0, 125}, {80, 125}, false},    // ends short of it
      {{0, 125}, {95, 125}, true},     // ends within the half width
      {{0, 200}, {200, 0}, true},      // touches its corner
      {{0, 160}, {160, 0}, false},     // passes the corner beyond the half width
      {{120, 120}, {120, 120}, true},  // a point inside
      {{60, 60}, {60, 60}, false},     // a point outside
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.a.x() << "," << c.a.y() << " to " << c.b.x() << "," << c.b.y());
    EXPECT_EQ(BandReaches(c.a, c.b, half, area), c.reaches);
    EXPECT_EQ(BandReaches(c.b, c.a, half, area), c.reaches);  // either way along it
  }
}

TEST(SearchOpponentsViews, CoinsPerStakeTheirStaggerAndTheCurrencySprite) {
  struct Case {
    int players;
    int bet;
    int coins_per_seat;
  };
  for (const Case& c : {Case{4, 3, 3}, Case{4, 250, 10}, Case{2, 250, 5}, Case{2, 1, 5}}) {
    Screen s;
    s.Start(c.players, c.bet);
    s.Advance(1.5);
    s.widget.StartFinalAnimation();
    // The pot pops up over the stakes' show time, then every seat throws at once.
    s.Advance(0.25);
    EXPECT_EQ(s.ActiveCoins(), c.players * c.coins_per_seat) << c.players << " " << c.bet;
    EXPECT_GE(static_cast<int>(s.widget.Animator().coin_pool.PoolOfObjects().size()),
              c.players * c.coins_per_seat);
    s.Advance(2.0);
    EXPECT_EQ(s.ActiveCoins(), 0);  // all back in the pool
  }

  // Coin i leaves 0.05 s after coin i - 1: the last of ten is still at its seat 0.4 s in.
  Screen s;
  s.Start(4, 250);
  s.Advance(1.5);
  s.widget.StartFinalAnimation();
  s.Advance(0.22);
  s.Advance(0.4);
  const auto& pool = s.widget.Animator().coin_pool.PoolOfObjects();
  const Point start = s.widget.Animator().coins_four_players[0].initial;
  EXPECT_NE(pool[0]->position, start);
  EXPECT_EQ(pool[9]->position, start);
  s.Advance(0.1);
  EXPECT_NE(pool[9]->position, start);

  // Tickets: on the coins made before and after the change.
  Screen t;
  t.Start(4, 250, core::RewardType::Coins);
  t.widget.SetCurrency(core::RewardType::Tickets);
  for (const auto& coin : t.widget.Animator().coin_pool.PoolOfObjects()) EXPECT_TRUE(coin->ticket);
  auto& extra = t.widget.Animator().coin_pool;
  for (int i = 0; i < 12; ++i) extra.GetPooledObject().active = true;
  EXPECT_GT(extra.PoolOfObjects().size(), 10u);
  EXPECT_TRUE(extra.PoolOfObjects().back()->ticket);
}

TEST(SearchOpponentsViews, TheCarouselFinishesItsMoveThenSpinsFourTimesAndFastResetSwapsOnce) {
  Screen s;
  s.Start(2, 100);
  auto& carousel = s.widget.Seat(0).carousel;
  s.Advance(0.3);  // mid-move
  ASSERT_TRUE(carousel.IsLooping());
  EXPECT_GT(carousel.strip, 0.0);
  const int before = carousel.moves_done;
  s.Found(0, "Olek", 3);
  // The running move ends (one step), then four slowing moves; the last is 1.6 s longer.
  s.Advance(0.2);
  EXPECT_EQ(carousel.moves_done, before + 1);
  EXPECT_TRUE(carousel.IsSpinning());
  s.Advance(0.3 + 0.35 + 0.4 + 1.9 + 0.1);
  EXPECT_FALSE(carousel.IsSpinning());
  EXPECT_EQ(carousel.moves_done, before + 5);
  EXPECT_EQ(carousel.avatar.address, "https://pics.example/Olek.png");
  EXPECT_EQ(carousel.avatar_next.address, "https://pics.example/Olek.png");
  EXPECT_EQ(carousel.strip, 0.0);

  // Idle: a fast reset swaps the two pictures once and puts the strip back.
  FindOpponentCarousel idle(s.tweens);
  idle.avatar = CarouselImage{false, 0, "a"};
  idle.avatar_next = CarouselImage{false, 0, "b"};
  idle.strip = 0.5;
  idle.StopCarousel(false);
  EXPECT_EQ(idle.avatar.address, "b");
  EXPECT_EQ(idle.avatar_next.address, "a");
  EXPECT_EQ(idle.strip, 0.0);
  EXPECT_EQ(idle.moves_done, 1);
}

TEST(SearchOpponentsViews,
     TheFinalAnimationReportsItsEndAfterTheFullHideTimeAndResetKillsTheIntro) {
  Screen s;
  s.Start(4, 50);
  s.Advance(1.5);
  s.widget.StartFinalAnimation();
  const double full = FindOpponentAnimationSettings{}.FullHideDuration();
  EXPECT_DOUBLE_EQ(full, 2.2);
  s.Advance(full - 0.1);
  EXPECT_EQ(s.delegate.final_done, 0);
  EXPECT_EQ(s.widget.Animator().four_players[0].bet.shown, 0);  // the stakes counted down
  s.Advance(0.2);
  EXPECT_EQ(s.delegate.final_done, 1);
  EXPECT_EQ(s.widget.Animator().pot.shown, 200);  // and the pot up
  EXPECT_EQ(s.widget.Animator().vs_scale, 0.0);

  // A reset mid-intro puts every seat back where it flies in from.
  s.Start(2, 50);
  s.Advance(0.2);
  s.widget.ResetView();
  s.Advance(0.5);
  for (const auto& seat : s.widget.Animator().two_players) EXPECT_EQ(seat.position, seat.initial);
  EXPECT_EQ(s.widget.Animator().separator_tr_bl, 0.0);

  // The back button reports to the delegate.
  s.widget.resize(1280, 720);
  QTest::mouseClick(&s.widget.BackButton(), Qt::LeftButton);
  EXPECT_EQ(s.delegate.back, 1);
}

}  // namespace
}  // namespace matchmaking::ui
