// The round scoreboard (the root of its scene) at every screen size in both themes: a four-player
// kozel match long enough to scroll (memory scores in brackets, the newest round in view and
// marked) and a short two-player match; a late opponent score refreshes its row in place; the rows
// are recycled.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>
#include <string>
#include <vector>

#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/scroll/recycled_list_widget.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/widgets/card.h"
#include "table/ui/round_finished_screen.h"
#include "table/ui/table_hud_widgets.h"

namespace game::ui {
namespace {

using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;
using kit::ui::testing::ScreenSizes;

// Scores per column, per round; a shorter column has not scored that round yet.
struct Match final : views::IScoreboardViewDelegate {
  views::ScoreRow RowAt(int index) override {
    ++asked;
    views::ScoreRow row;
    const int count = static_cast<int>(scores[0].size());
    for (const auto& column : scores) {
      views::ScoreCell cell;
      const auto i = static_cast<std::size_t>(index);
      cell.score = i < column.size() ? column[i] : 0;
      cell.with_memory = kozel;
      cell.memory = kozel ? (index * 3) % 7 : 0;
      row.cells.push_back(cell);
    }
    row.round = index + 1;
    row.highlighted = index + 1 == count;
    row.line_below = index < count - 2;
    return row;
  }
  std::vector<std::vector<int>> scores;
  bool kozel = false;
  int asked = 0;
};

struct Screen {
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
  QWidget root;
  kit::ui::Backdrop* backdrop = new kit::ui::Backdrop(&root);
  // The scene's root layer over a stand-in for the table.
  RoundFinishedScreen* layer = new RoundFinishedScreen(tweens, {}, &root);
  ScoreboardWidget* board = &layer->Scoreboard();
  Match match;
  Screen(int players, int rounds, bool kozel) {
    match.kozel = kozel;
    for (int c = 0; c < players; ++c) {
      std::vector<int> column;
      for (int r = 0; r < rounds; ++r) column.push_back((r * 7 + c * 11) % 25);
      match.scores.push_back(column);
    }
    board->SetDelegate(&match);
    board->SetPlayersCount(players);
    const char* names[] = {"Guest 6771", "Mira", "Oleg", "Petra"};
    for (int c = 0; c < 4; ++c) board->SetColumnName(c, names[c]);
    board->SetWinLine(kozel ? "Reaching 101 points loses" : "Reaching 101 points wins");
    board->SetLabels("Scoreboard", "Continue");
    for (int c = 0; c < players; ++c) {
      int total = 0;
      for (int s : match.scores[static_cast<std::size_t>(c)]) total += s;
      board->SetTotalScore(c, total);
    }
  }
  void Fit(QSize size) {
    root.resize(size);
    backdrop->setGeometry(QRect(QPoint(), size));
    layer->setGeometry(QRect(QPoint(), size));
  }
};

TEST(ScoreboardViewsTest, LongAndShortMatchesAtEverySize) {
  kit::ui::testing::EnsureApplication();
  struct Variant {
    const char* name;
    int players, rounds;
    bool kozel;
  };
  for (const Variant& v :
       {Variant{"scoreboard_kozel", 4, 16, true}, Variant{"scoreboard_two_players", 2, 3, false}}) {
    for (kit::ui::Theme theme : {kit::ui::Theme::White, kit::ui::Theme::Black}) {
      const std::string suffix = theme == kit::ui::Theme::White ? "_white" : "_black";
      for (const auto& size : ScreenSizes()) {
        SCOPED_TRACE(std::string(v.name) + suffix + " " + std::string(size.name));
        Screen screen(v.players, v.rounds, v.kozel);
        kit::ui::SetLookTheme(screen.root, theme);
        screen.Fit(size.window);
        Render(screen.root, size);
        screen.board->ToggleVisibility();
        screen.board->SetRowCount(v.rounds);
        screen.clock.Advance(engine::Seconds(1.2));  // the opening ends
        // The newest round is in view and marked; the list holds only the rows it can show.
        const auto newest = screen.board->ShownRow(v.rounds - 1);
        ASSERT_TRUE(newest.has_value());
        EXPECT_TRUE(newest->highlighted);
        EXPECT_EQ(newest->cells.size(), static_cast<std::size_t>(v.players));
        EXPECT_EQ(newest->cells[0].with_memory, v.kozel);
        if (v.rounds > screen.board->List().RowCount()) {
          EXPECT_FALSE(screen.board->ShownRow(0).has_value());
          EXPECT_GT(screen.board->List().ScrollOffset(), 0);
        }
        EXPECT_FALSE(SaveScreenshot(Render(screen.root, size), v.name + suffix, size.name).empty());
      }
    }
  }
}

TEST(ScoreboardViewsTest, ALateOpponentScoreRefreshesItsRowInPlace) {
  kit::ui::testing::EnsureApplication();
  Screen screen(2, 12, false);
  screen.Fit(ScreenSizes()[3].window);
  Render(screen.root, ScreenSizes()[3]);
  screen.board->ToggleVisibility();
  screen.match.scores[1].pop_back();  // the opponent's newest round is not in yet
  screen.board->SetRowCount(12);
  ASSERT_TRUE(screen.board->ShownRow(11).has_value());
  EXPECT_EQ(screen.board->ShownRow(11)->cells[1].score, 0);
  const int asked = screen.match.asked;
  screen.match.scores[1].push_back(17);
  screen.board->ReloadRow(11);
  EXPECT_EQ(screen.board->ShownRow(11)->cells[1].score, 17);
  EXPECT_EQ(screen.match.asked - asked, 1);  // that row only
  // A row out of view is not asked for; it is built when it scrolls in.
  screen.board->ReloadRow(0);
  EXPECT_EQ(screen.match.asked - asked, 1);
  screen.board->List().SetScrollOffset(0);
  ASSERT_TRUE(screen.board->ShownRow(0).has_value());
  EXPECT_EQ(screen.board->ShownRow(0)->round, 1);
  screen.board->ToggleVisibility();
  EXPECT_FALSE(screen.board->IsShown());
}

TEST(ScoreboardViewsTest, EachShowingReplaysTheOpeningAndTheButtonOnlyHides) {
  kit::ui::testing::EnsureApplication();
  Screen screen(2, 3, false);
  screen.Fit(ScreenSizes()[3].window);
  Render(screen.root, ScreenSizes()[3]);
  screen.board->SetRowCount(3);
  struct Step {
    double at;  // seconds since the board was shown
    double ribbon, players, buttons;
  };
  // The ribbon unrolls in 0.3 s (quartic ease-in: slow first), then the rows fade in for
  // 0.5 s, then the totals and the button for 0.3 s (the fades ease out: 3/4 at half time).
  const Step steps[] = {{0.0, 0, 0, 0}, {0.15, 0.0625, 0, 0}, {0.3, 1, 0, 0}, {0.55, 1, 0.75, 0},
                        {0.8, 1, 1, 0}, {0.95, 1, 1, 0.75},   {1.1, 1, 1, 1}};
  for (int showing = 0; showing < 2; ++showing) {
    screen.board->ToggleVisibility();
    ASSERT_TRUE(screen.board->IsShown());
    double now = 0;
    for (const Step& step : steps) {
      SCOPED_TRACE("showing " + std::to_string(showing) + " at " + std::to_string(step.at));
      screen.clock.Advance(engine::Seconds(step.at - now));
      now = step.at;
      EXPECT_NEAR(screen.board->RibbonScale(), step.ribbon, 0.02);
      EXPECT_NEAR(screen.board->PlayersOpacity(), step.players, 0.02);
      EXPECT_NEAR(screen.board->ButtonsOpacity(), step.buttons, 0.02);
      // A button still fading in takes no press.
      EXPECT_EQ(screen.board->NextRoundButton().isEnabled(), step.buttons >= 0.99);
    }
    // The next-round button only hides; the top bar's button would show it again.
    QTest::mouseClick(&screen.board->NextRoundButton(), Qt::LeftButton);
    EXPECT_FALSE(screen.board->IsShown());
  }
  // Hidden mid-opening, the opening stops where it is and the next showing starts over.
  screen.board->ToggleVisibility();
  screen.clock.Advance(engine::Seconds(0.5));
  screen.board->Hide();
  screen.clock.Advance(engine::Seconds(1));
  EXPECT_LT(screen.board->ButtonsOpacity(), 0.01);
  screen.board->ToggleVisibility();
  EXPECT_EQ(screen.board->RibbonScale(), 0);
}

}  // namespace
}  // namespace game::ui
