// The results screen and the cashback popup at every screen size in both themes: a win, a
// loss and a draw for two and four players (the play-again, tournament and rematch buttons,
// boosts, packs, rematch marks, the cashback won), the entry animation and the coin count on
// the virtual clock, and the presses reaching the delegates.

#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/request_button.h"
#include "results/ui/cashback_widget.h"
#include "results/ui/game_over_widget.h"
#include "results/ui/player_row_widget.h"

namespace results::ui {
namespace {

using kit::ui::testing::ColourShare;
using kit::ui::testing::ForEachThemeAndSize;
using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;
using kit::ui::testing::ScreenSize;
using kit::ui::testing::ScreenSizes;
using views::RematchBackground;
using views::RematchState;

// The loop comes first because the clock and the tweens are built on it. Tests declare Screen
// before their widgets: the application then exists when a widget is made, and the widgets are
// destroyed before the tween manager they use.
struct Screen {
  Screen() { kit::ui::testing::EnsureApplication(); }
  // Moves virtual time only, so a two-second animation costs the test no real wait.
  void Advance(double seconds) { clock.Advance(engine::Seconds(seconds)); }
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
};

// Listens to both views and writes to a single log, so a test can check the order of presses as
// well as their number. A friend press also records its row, as in "friend 1".
struct Presses final : views::IGameOverViewDelegate, views::ICashbackViewDelegate {
  std::vector<std::string> log;
  void OnMoveToLobbyPressed() override { log.push_back("lobby"); }
  void OnPlayAgainPressed() override { log.push_back("play again"); }
  void OnTournamentPressed() override { log.push_back("tournament"); }
  void OnRematchPressed() override { log.push_back("rematch"); }
  void OnAddFriendPressed(int row) override { log.push_back("friend " + std::to_string(row)); }
  void OnClaimPressed() override { log.push_back("claim"); }
  void OnCancelPressed() override { log.push_back("cancel"); }
};

// Filled by position in Scenarios, so a new field belongs at the end; one put in the middle would
// shift the values after it, often without a compile error.
struct RowSpec {
  std::string name;
  int place;
  int score;
  bool local = false;
  int coins = 0;
  int xp = 0;
  bool pack = false;
  int boost = 0;
  bool friend_button = false;
  RematchState rematch = RematchState::Hidden;
};

// The view data the presenter gives for such a row.
views::PlayerRow MakeRow(const RowSpec& s) {
  views::PlayerRow row;
  row.name = s.name;
  row.is_local = s.local;
  row.place = s.place;
  row.place_text = std::to_string(s.place);
  row.score = std::to_string(s.score);
  const bool first = s.place == 1;
  // First place outranks being local: a local winner gets 0, a local player further down gets 2,
  // and anyone else gets 1.
  row.background = first ? 0 : (s.local ? 2 : 1);
  row.sub_background = first ? 0 : 1;
  row.sign = first ? 0 : 1;
  // A zero amount hides the coins; the text "0" is still filled in. XP follows the same rule.
  row.coins_shown = s.coins > 0;
  row.coins = std::to_string(s.coins);
  row.xp_shown = s.xp > 0;
  row.xp = std::to_string(s.xp);
  row.pack_shown = s.pack;
  row.pack_preview = s.pack ? "pack_gold_s" : "";
  row.tournament.shown = s.boost > 0;
  // Boosts 0 and 1 give style 0, 2 gives style 1, and 3 or more gives style 2. With no boost the
  // badge is hidden, so its "x0" is not seen.
  row.tournament.style = s.boost <= 1 ? 0 : (s.boost == 2 ? 1 : 2);
  row.tournament.modifier = "x" + std::to_string(s.boost);
  // A score of 160 with boost 3 reads "480" beside the "x3" badge.
  row.tournament.result = std::to_string(s.score * s.boost);
  row.add_friend = s.friend_button;
  row.add_friend_text = "+ Friend";
  if (!s.name.empty() && s.name == "Avery Stone") row.avatar_frame = "gold_frame";
  return row;
}

// The fields after the buttons have defaults, so a scenario may stop there and gets no message, no
// pending request and no cashback.
struct Scenario {
  std::string name;
  int result;
  std::vector<RowSpec> rows;
  views::NewGameButtons buttons;
  views::RematchMessage message = views::RematchMessage::Hidden;
  bool rematch_requesting = false;
  int cashback = 0;
};

// Only 0 is a win and 1 a loss; any other value is a draw, which is how the four-player draw can
// pass 5. A draw shares the losing sound.
views::GameOverHeader HeaderOf(int result) {
  views::GameOverHeader h;
  h.icon = result == 0 ? views::ResultIcon::Win
                       : (result == 1 ? views::ResultIcon::Lost : views::ResultIcon::Draw);
  h.ribbon = result == 0 ? 0 : (result == 1 ? 1 : 2);
  h.text = result == 0 ? "You won!" : (result == 1 ? "You lost" : "Draw game");
  h.sound = result == 0 ? views::ResultSound::GameWin : views::ResultSound::GameLose;
  return h;
}

// The order matters to other tests: they take entry 0, the two-player win, and rely on its second
// row having a friend button. In the draws the tied players share place 1, and the four-player one
// then goes on with 3 and 4.
std::vector<Scenario> Scenarios() {
  const views::NewGameButtons play_again{
      views::NewGameButton::NewGame, true, false, false, true, 200};
  const views::NewGameButtons rematch{
      views::NewGameButton::RematchVsFriend, false, true, false, true, 0};
  const views::NewGameButtons tournament{
      views::NewGameButton::MoveToTournaments, false, false, true, true, 100};
  const views::NewGameButtons none{views::NewGameButton::NewGame, false, false, false, false, 0};
  return {
      {"win_2p",
       0,
       {{"Avery Stone", 1, 124, true, 400, 35, true},
        {"Mira Kovalenko", 2, 87, false, 0, 12, false, 0, true}},
       play_again,
       views::RematchMessage::Hidden,
       false,
       25},
      {"loss_2p",
       1,
       {{"Jonas Berg", 1, 150, false, 380, 30, false, 0, true},
        {"Avery Stone", 2, 96, true, 0, 10}},
       none},
      {"draw_2p",
       2,
       {{"Avery Stone", 1, 101, true, 0, 20, false, 0, false, RematchState::Ready},
        {"Lena Ortiz", 1, 101, false, 0, 20, false, 0, false, RematchState::Hidden}},
       rematch,
       views::RematchMessage::WaitingForOthers,
       true},
      {"win_4p",
       0,
       {{"Avery Stone", 1, 160, true, 1200, 60, true, 3},
        {"Sam Okafor", 2, 110, false, 0, 20, false, 2, true},
        {"Noor Haddad", 3, 75, false, 0, 12, false, 1, true},
        {"Pia Lindqvist", 4, 40, false, 0, 5, false, 1}},
       tournament},
      {"loss_4p",
       1,
       {{"Kai Moreno", 1, 150, false, 900, 45, false, 0, false, RematchState::Ready},
        {"Ines Duarte", 2, 120, false, 0, 25, false, 0, true, RematchState::Declined},
        {"Avery Stone", 3, 70, true, 0, 15, false, 0, false, RematchState::Ready},
        {"Theo Brandt", 4, 20, false, 0, 5, false, 0, true, RematchState::Hidden}},
       rematch,
       views::RematchMessage::RematchDeclined},
      {"draw_4p",
       5,
       {{"Avery Stone", 1, 130, true, 150, 25, false},
        {"Ruth Nakamura", 1, 130, false, 150, 25, false, 0, true},
        {"Omar Sayed", 3, 90, false, 0, 10, false, 0, true},
        {"Ella Fontaine", 4, 60, false, 0, 5}},
       play_again},
  };
}

// Brings a widget to the start of its entry animation with the buttons inactive. The caller has to
// advance the clock and then call SetButtonsActive(true) before it can press anything.
void Apply(GameOverWidget& w, const Scenario& s) {
  w.ShowResult(HeaderOf(s.result));
  // Clears every row first, so a two-player scenario leaves no other rows on view.
  for (int i = 0; i < w.RowCount(); ++i) w.HideRow(i);
  for (std::size_t i = 0; i < s.rows.size(); ++i) {
    const int row = static_cast<int>(i);
    w.ShowRow(row, MakeRow(s.rows[i]));
    const bool local_first = s.rows[i].local && s.rows[i].place == 1;
    // The local player's mark is red in first place and purple below it; everyone else's is grey.
    w.SetRowRematch(row, s.rows[i].rematch,
                    !s.rows[i].local
                        ? RematchBackground::Grey
                        : (local_first ? RematchBackground::Red : RematchBackground::Purple));
  }
  w.ShowNewGameButtons(s.buttons);
  w.SetRematchMessage(s.message);
  w.SetRematchRequesting(s.rematch_requesting);
  // A declined rematch is the one message that blocks the rematch button.
  w.SetRematchPressable(s.message != views::RematchMessage::RematchDeclined);
  w.SetCashbackActive(s.cashback > 0);
  if (s.cashback > 0) {
    w.SetCashbackValueWithAnimation(0, s.cashback);
  } else {
    w.SetCashbackValue(s.cashback);
  }
  // Resetting comes before playing, so the animation starts from its zero values and not from
  // where an earlier run ended.
  w.ResetAnimatedValues();
  w.PlayEntryAnimation();
  w.SetButtonsActive(false);
}

// Builds a fresh widget for each mix of theme, size and scenario, so no state carries over from
// one picture to the next.
TEST(ResultsViews, WinLossAndDrawForTwoAndFourPlayersAtEverySizeInBothThemes) {
  ForEachThemeAndSize([](kit::ui::Theme theme, const std::string& theme_name,
                         const ScreenSize& size) {
    const auto& palette = kit::ui::PaletteFor(theme);
    for (const auto& scenario : Scenarios()) {
      // Names the scenario, theme and size in a failure, which the loops would otherwise hide.
      SCOPED_TRACE(scenario.name + " " + theme_name + " " + std::string(size.name));
      Screen s;
      GameOverWidget widget(s.tweens);
      kit::ui::SetLookTheme(widget, theme);
      Apply(widget, scenario);
      s.Advance(2.0);  // the model's animation time
      widget.SetButtonsActive(true);
      EXPECT_DOUBLE_EQ(widget.RibbonScale(), 1.0);
      const QImage shot = Render(widget, size);
      SaveScreenshot(shot, "results_" + scenario.name + "_" + theme_name, size.name);
      // Result 0 expects green, 1 red, and both draw values, 2 and 5, white.
      const QColor ribbon = scenario.result == 0   ? palette.green.face
                            : scenario.result == 1 ? palette.red.face
                                                   : palette.white.face;
      // A small share is enough, as the ribbon fills little of the window; the check is that the
      // colour for this result was drawn at all.
      EXPECT_GT(ColourShare(shot, ribbon, 14), 0.004);
      // Every shown row and button lies inside the window with room to the edges.
      const double unit = kit::ui::UnitOf(&widget);
      for (int i = 0; i < static_cast<int>(scenario.rows.size()); ++i) {
        // Row positions are relative to their parent, so they are mapped to the window before the
        // comparison.
        const QRect r(widget.Row(i).mapTo(&widget, QPoint()), widget.Row(i).size());
        EXPECT_TRUE(QRect(QPoint(), widget.size()).contains(r)) << i;
        if (scenario.rows[i].friend_button) {
          // The button must be 48 pixels high from unit 0.8 up, and less in proportion below it:
          // unit 0.6 asks for 48 * 0.75 = 36. The 1 taken off allows for rounding down to whole
          // pixels.
          EXPECT_GE(widget.Row(i).AddFriendButton().height(), 48 * std::min(1.0, unit / 0.8) - 1);
        }
      }
      EXPECT_GE(widget.LobbyButton().height(), 48 * std::min(1.0, unit / 0.8) - 1);
      const QRect lobby(widget.LobbyButton().mapTo(&widget, QPoint()), widget.LobbyButton().size());
      EXPECT_GT(lobby.top(), 0);
      EXPECT_LT(lobby.bottom(), widget.height() - 8);
    }
  });
}

TEST(ResultsViews, EntryAnimationAndButtonsContainer) {
  Screen s;
  GameOverWidget widget(s.tweens);
  // Gives the widget a real size before the clicks, which aim at the middle of a button.
  Render(widget, {1280, 720});
  widget.ShowResult(HeaderOf(0));
  widget.ResetAnimatedValues();
  EXPECT_DOUBLE_EQ(widget.RibbonScale(), 0.0);
  Presses presses;
  widget.SetDelegate(&presses);
  widget.PlayEntryAnimation();
  // The sound follows from the result shown earlier, so ShowResult has to come before the
  // animation is played.
  EXPECT_EQ(widget.LastSound(), static_cast<int>(views::ResultSound::GameWin));
  QTest::mouseClick(&widget.LobbyButton(), Qt::LeftButton);
  EXPECT_TRUE(presses.log.empty());  // not seen yet: not pressable
  s.Advance(0.15);
  EXPECT_GT(widget.RibbonScale(), 0.0);
  EXPECT_LT(widget.RibbonScale(), 0.5);  // quartic ease-in: slow at first
  // Brings the total to 1.55 s, just past the end of the animation.
  s.Advance(1.4);
  EXPECT_DOUBLE_EQ(widget.RibbonScale(), 1.0);
  EXPECT_DOUBLE_EQ(widget.PlayersAlpha(), 1.0);
  EXPECT_DOUBLE_EQ(widget.ButtonsAlpha(), 1.0);  // 1.5 s in all
  QTest::mouseClick(&widget.LobbyButton(), Qt::LeftButton);
  // Exactly one entry: the early click was dropped, not kept for later.
  EXPECT_EQ(presses.log.size(), 1u);
  // The delegate is declared after the widget and so is destroyed first; clearing it leaves the
  // widget no dangling pointer.
  widget.SetDelegate(nullptr);
  widget.SetButtonsActive(false);
  EXPECT_FALSE(widget.ButtonsShown());
  widget.SetButtonsActive(true);
  EXPECT_TRUE(widget.ButtonsShown());
}

// Each pulse adds the whole part of 25 / 10, which is 2, so nine pulses reach 18 and the tenth
// jumps to the exact 25. The remainder must not be lost.
TEST(ResultsViews, CashbackCountsUpInTenPulses) {
  Screen s;
  GameOverWidget widget(s.tweens);
  Render(widget, {1280, 720});
  widget.SetCashbackActive(true);
  widget.SetCashbackValueWithAnimation(0, 25);
  EXPECT_EQ(widget.CashbackText(), "+0");
  std::vector<QString> shown;
  // Two virtual seconds at 60 frames each. A text is kept only when it differs from the last one,
  // so the list holds the steps and not the frames.
  for (int frame = 0; frame < 120; ++frame) {
    s.Advance(1.0 / 60);
    if (shown.empty() || shown.back() != widget.CashbackText())
      shown.push_back(widget.CashbackText());
  }
  // The leading "+0" means the first frame still shows the starting value.
  const std::vector<QString> expected = {"+0",  "+2",  "+4",  "+6",  "+8", "+10",
                                         "+12", "+14", "+16", "+18", "+25"};
  EXPECT_EQ(shown, expected);
}

TEST(ResultsViews, PressesReachTheDelegate) {
  Screen s;
  GameOverWidget widget(s.tweens);
  Presses presses;
  widget.SetDelegate(&presses);
  // This scenario shows the lobby, play-again and friend buttons that are clicked below.
  Apply(widget, Scenarios()[0]);
  s.Advance(2.0);
  widget.SetButtonsActive(true);
  Render(widget, {1280, 720});
  QTest::mouseClick(&widget.LobbyButton(), Qt::LeftButton);
  QTest::mouseClick(&widget.PlayAgainButton(), Qt::LeftButton);
  QTest::mouseClick(&widget.Row(1).AddFriendButton(), Qt::LeftButton);
  EXPECT_EQ(presses.log, (std::vector<std::string>{"lobby", "play again", "friend 1"}));
  // Requesting: no presses.
  widget.SetPlayAgainRequesting(true);
  QTest::mouseClick(&widget.PlayAgainButton(), Qt::LeftButton);
  // Still the three presses from before: the click during the request added nothing.
  EXPECT_EQ(presses.log.size(), 3u);
  widget.SetDelegate(nullptr);
}

TEST(CashbackViews, SectorsPointerAndButtonsAtEverySizeInBothThemes) {
  ForEachThemeAndSize(
      [](kit::ui::Theme theme, const std::string& theme_name, const ScreenSize& size) {
        SCOPED_TRACE(theme_name + " " + std::string(size.name));
        Screen s;
        // Over the results it pops up on.
        QWidget stage;
        kit::ui::SetLookTheme(stage, theme);
        // The results and the popup are children of the stage but live on the stack. Declared
        // after it, they are destroyed first and detach themselves, so the stage does not delete
        // them.
        GameOverWidget results(s.tweens, {}, &stage);
        Scenario behind = Scenarios()[0];
        behind.cashback = 0;  // nothing won yet while the wheel is up
        Apply(results, behind);
        s.Advance(2.0);
        // Created after the results, so it is stacked above them.
        CashbackWidget popup(s.tweens, {}, &stage);
        const auto widths = popup.Setup({10, 20, 50, 20, 10});
        ASSERT_EQ(widths.size(), 5u);
        // Five sectors share the whole evenly, 0.2 each, although their prizes differ.
        EXPECT_FLOAT_EQ(widths[0] * 5, 1.0f);
        popup.SetPointer(0.5f);
        popup.SetSectorSelected(2);
        stage.resize(size.window);
        // The stage has no layout, so both children are sized by hand to cover it before the
        // rendering.
        results.setGeometry(QRect(QPoint(), size.window));
        popup.setGeometry(QRect(QPoint(), size.window));
        const QImage shot = Render(stage, size);
        SaveScreenshot(shot, "cashback_" + theme_name, size.name);
        EXPECT_GT(ColourShare(shot, kit::ui::PaletteFor(theme).accent, 16), 0.004);
        const double unit = kit::ui::UnitOf(&popup);
        EXPECT_GE(popup.ClaimButton().height(), 48 * std::min(1.0, unit / 0.8) - 1);
      });
}

TEST(CashbackViews, TheSweepMovesThePointerAndThePressesReachTheDelegate) {
  Screen s;
  CashbackWidget popup(s.tweens);
  Presses presses;
  popup.SetDelegate(&presses);
  Render(popup, {1280, 720});
  popup.Setup({1, 2, 3, 4, 5});
  popup.StartPointerAnimation();
  // Stops the clock part-way through the sweep, so the pointer should be at neither end.
  s.Advance(0.45);
  const float moving = popup.PointerState().Get();
  EXPECT_GT(moving, 0.0f);
  EXPECT_LT(moving, 1.0f);
  popup.StopPointerAnimation();
  s.Advance(0.3);
  // The time after the stop must not move the pointer, which shows that the animation has ended
  // and not merely slowed.
  EXPECT_FLOAT_EQ(popup.PointerState().Get(), moving);
  QTest::mouseClick(&popup.ClaimButton(), Qt::LeftButton);
  QTest::mouseClick(&popup.CancelButton(), Qt::LeftButton);
  // Both buttons still answer once the pointer has stopped, each with one press and in the order
  // clicked.
  EXPECT_EQ(presses.log, (std::vector<std::string>{"claim", "cancel"}));
  popup.SetDelegate(nullptr);
}

}  // namespace
}  // namespace results::ui
