// The pregame screen at every screen size in both themes, for two and four players and each
// mode (kozel with four players also with its panel open and in pairs), the drop-down open, a
// game with friends and the connecting state; presses reach the delegate only where the
// screen offers them.

#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/widgets/request_button.h"
#include "kit/ui/widgets/text_label.h"
#include "matchmaking/ui/quick_game_widget.h"

namespace matchmaking::ui {
namespace {

using kit::ui::testing::ColourShare;
using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;
using kit::ui::testing::ScreenSizes;
using views::BetCardEntry;
using views::GameModeTile;

// Fills the pregame screen as a presenter would, on a hand-advanced clock, and checks its
// pictures, layout, animation and reported presses. ShowSetup is the common start: it writes the
// state for a player count, a mode and the friends flag, then fills the bet cards, so one widget
// can go from setup to setup. Tests make their own changes after it, because it would overwrite
// many of them. Presses collects the events of both the screen and its cards in one ordered log.
struct Presses final : views::IQuickGameViewDelegate, views::IBetItemsViewDelegate {
  std::vector<std::string> log;
  void OnModeTilePressed(GameModeTile tile) override {
    log.push_back("mode " + std::to_string(static_cast<int>(tile)));
  }
  void OnPlayersCountPressed(int count) override {
    log.push_back("players " + std::to_string(count));
  }
  void OnFinalScoreHeaderPressed() override { log.push_back("header"); }
  void OnFinalScoreOptionPressed(int index) override {
    log.push_back("score " + std::to_string(index));
  }
  void OnKozelChoicePressed(int choice) override {
    log.push_back("kozel " + std::to_string(choice));
  }
  void OnKozelSettingsPressed() override { log.push_back("kozel settings"); }
  void OnBackPressed() override { log.push_back("back"); }
  void OnPlayVsFriendsPressed() override { log.push_back("play friends"); }
  void OnBetPlayPressed(int index) override { log.push_back("bet " + std::to_string(index)); }
  void OnBetWatchAdPressed(int index) override { log.push_back("advert " + std::to_string(index)); }
};

// A base class because bases are constructed before members: the application must exist before
// Screen's widget member is built.
struct App {
  App() { kit::ui::testing::EnsureApplication(); }
};

// Member order matters: loop is passed to clock and tweens, and tweens to widget. Destruction runs
// in reverse, so the widget goes before the tween manager it was given.
struct Screen : App {
  Screen() : widget(tweens) {}
  void Advance(double seconds) {
    // Runs whole frames and cuts off the fraction: 0.25 s gives 15 frames, 0.1 s gives 6, and less
    // than 1/60 s gives none.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
      clock.Advance(engine::Seconds(1.0 / 60));
  }
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
  QuickGameWidget widget;
};

views::BetCardViewData Card(const std::string& title, int bet, bool logo, int coins, int xp,
                            std::vector<views::BetRewardViewData> chance) {
  views::BetCardViewData data;
  data.title = title;
  data.logo_asset = logo ? "Pregame/logo_1" : "";
  data.coins = views::BetRewardViewData{std::to_string(coins), "coins"};
  data.xp = views::BetRewardViewData{std::to_string(xp), "xp"};
  data.chance_to_win = std::move(chance);
  data.fee_text = bet > 0 ? std::to_string(bet) : "Free";
  data.chance_caption = "Chance to win";
  data.watch_ad_text = "Watch ad";
  return data;
}

// The five cards of the stand-in's settings, as the presenter fills them (values of a
// four-player game; a two-player game halves them).
void FillCards(QuickGameWidget& widget, int players) {
  // The division is in integers: for two players 5 tickets become 2, and 10 become 5. The bets
  // themselves are not divided.
  const int k = players == 2 ? 2 : 1;
  // Where there is a bet, the coins are 3.6 times it for four players and 1.8 times for two: 100
  // gives 360 or 180.
  const std::vector<views::BetCardViewData> cards = {
      Card("Beginner", 0, false, 100 / k, 10 / k, {}),
      Card("Amateur", 100, false, 360 / k, 20 / k, {{"1", "pack_common_s"}}),
      Card("Pro", 500, true, 1800 / k, 40 / k,
           {{"1", "pack_rare_s"}, {std::to_string(2 / k), "tickets"}}),
      Card("Master", 2000, false, 7200 / k, 80 / k,
           {{"1", "pack_epic_s"}, {std::to_string(5 / k), "tickets"}, {"1", "chest_gold"}}),
      Card("Legend", 10000, true, 36000 / k, 160 / k,
           {{"2", "pack_epic_s"}, {std::to_string(10 / k), "tickets"}, {"1", "chest_gold"}})};
  // Adds only the missing cards, since the same widget is filled again for later setups, which
  // then reuse the cards.
  auto& items = widget.BetItems();
  while (items.CardCount() < static_cast<int>(cards.size())) items.AddCard();
  for (int i = 0; i < items.CardCount(); ++i) {
    auto& card = items.Card(i);
    card.SetActive(true);
    card.Show(cards[static_cast<std::size_t>(i)]);
    card.SetEntry(BetCardEntry::Fee);
  }
  // The first bet is entered with an advert: its countdown runs.
  items.Card(0).SetEntry(BetCardEntry::Advert);
  items.Card(0).SetEnterForAdButtonActive(false);
  items.Card(0).SetAdCounterText("Free game in:\n1:30");
}

// What the presenter shows for a player count, a mode and the friends flag.
void ShowSetup(QuickGameWidget& widget, int players, GameModeTile mode, bool pairs,
               bool vs_friends = false) {
  widget.SetTexts({.title = "Quick game",
                   .draw = "Draw",
                   .block = "Block",
                   .muggins = "Muggins",
                   .two_players = "2 players",
                   .four_players = "4 players",
                   .kozel_each = "4 players",
                   .kozel_partners = "Partners",
                   .play_vs_friends = "Play"});
  // Pairs of index and score. A press reports the index, so choosing 101 arrives as 1.
  widget.SetFinalScoreOptions({{0, 51}, {1, 101}, {2, 151}});
  widget.SetFinalScoreHeader("101");
  views::PlayersCountViewData count;
  // The first flag shows the option, the second lets it be pressed; the chosen count is shown but
  // not pressable. For 4 players, two gets {true, true} and four {true, false}; with friends as
  // well, two becomes {false, false}.
  count.two = {!vs_friends || players == 2, players != 2 && !vs_friends};
  count.four = {!vs_friends || players == 4, players != 4 && !vs_friends};
  widget.SetPlayersCountOptions(count);
  for (auto tile :
       {GameModeTile::Draw, GameModeTile::Block, GameModeTile::AllFive, GameModeTile::Kozel}) {
    widget.SetModeActive(tile, tile == mode);
  }
  const bool four = players == 4;
  widget.SetKozelTileText(four ? std::string("Kozel \n(") + (pairs ? "partners" : "4 players") + ")"
                               : "Kozel");
  widget.SetKozelChoice(pairs ? 1 : 0);
  widget.SetKozelSettingsButtonVisible(four);
  // The second argument asks for no animation, so the panel has its final scale at once and can be
  // rendered without advancing frames.
  widget.ShowKozelPanel(mode == GameModeTile::Kozel && four, false);
  widget.SetKozelTouchCatcherActive(mode == GameModeTile::Kozel && four);
  widget.BetItems().SetActive(!vs_friends);
  widget.SetPlayVsFriendsVisible(vs_friends);
  // Turns the controls on, so a test that needs them off must switch them off after this call.
  widget.SetSetupInteractive(true);
  FillCards(widget, players);
}

std::string ModeName(GameModeTile mode) {
  switch (mode) {
    case GameModeTile::Draw:
      return "draw";
    case GameModeTile::Block:
      return "block";
    case GameModeTile::AllFive:
      return "muggins";
    case GameModeTile::Kozel:
      return "kozel";
  }
  return "";
}

TEST(QuickGameViews, EveryModeAndPlayerCountAtEverySizeInBothThemes) {
  for (const auto theme : {kit::ui::Theme::White, kit::ui::Theme::Black}) {
    const std::string theme_name = theme == kit::ui::Theme::White ? "white" : "black";
    const auto& palette = kit::ui::PaletteFor(theme);
    for (const auto& size : ScreenSizes()) {
      // New for each size and theme but kept across the eight setups, so state left over from one
      // would show up in the next picture.
      Screen s;
      kit::ui::SetLookTheme(s.widget, theme);
      for (int players : {2, 4}) {
        for (auto mode : {GameModeTile::Draw, GameModeTile::Block, GameModeTile::AllFive,
                          GameModeTile::Kozel}) {
          const std::string name =
              "pregame_" + std::to_string(players) + "p_" + ModeName(mode) + "_" + theme_name;
          SCOPED_TRACE(name + " " + std::string(size.name));
          ShowSetup(s.widget, players, mode, false);
          const QImage shot = Render(s.widget, size);
          SaveScreenshot(shot, name, size.name);
          EXPECT_EQ(shot.size(), size.device);
          // The chosen tile is green; the play buttons are green too.
          EXPECT_GT(ColourShare(shot, palette.tab_on.face, 16), 0.004);
          EXPECT_GT(ColourShare(shot, palette.green.face, 16), 0.01);
          // Every card and control stays inside the window, and the cards do not overlap.
          for (int i = 0; i < s.widget.BetItems().CardCount(); ++i) {
            auto& card = s.widget.BetItems().Card(i);
            // mapTo gives the card's corner in the screen's coordinates whatever widgets lie
            // between, so it can be compared with the screen's rect.
            const QRect at(card.mapTo(&s.widget, QPoint()), card.size());
            EXPECT_TRUE(s.widget.rect().contains(at)) << i;
            // Cards must run left to right in index order. Edges may touch: a card at 100 with
            // width 200 allows the next at 300.
            if (i > 0) {
              auto& before = s.widget.BetItems().Card(i - 1);
              EXPECT_LE(before.mapTo(&s.widget, QPoint()).x() + before.width(), at.x()) << i;
            }
          }
          // Touch targets: at least 48 logical pixels.
          const double min_touch = 48 - 1;
          EXPECT_GE(s.widget.Tile(mode).height(), min_touch);
          // Card 1 is measured because FillCards leaves card 0 on its advert countdown.
          EXPECT_GE(s.widget.BetItems().Card(1).PlayButton().height(), min_touch);
          EXPECT_GE(s.widget.BackButton().height(), min_touch);
          if (players == 4 && mode == GameModeTile::Kozel) {
            EXPECT_DOUBLE_EQ(s.widget.KozelPanelScale(), 1.0);
            EXPECT_TRUE(s.widget.KozelChoice(1).isVisible());
          }
        }
      }
      // Kozel in pairs with its panel closed, the drop-down open, a game with friends, and a
      // room request under way.
      ShowSetup(s.widget, 4, GameModeTile::Kozel, true);
      // ShowSetup has just opened the panel for this mode, so closing it must come second.
      s.widget.ShowKozelPanel(false, false);
      SaveScreenshot(Render(s.widget, size), "pregame_4p_pair_kozel_" + theme_name, size.name);
      ShowSetup(s.widget, 2, GameModeTile::Draw, false);
      s.widget.ShowFinalScoreList();
      s.Advance(0.3);
      EXPECT_TRUE(s.widget.FinalScoreOption(2).isVisible());
      SaveScreenshot(Render(s.widget, size), "pregame_final_score_open_" + theme_name, size.name);
      s.widget.HideFinalScoreList();
      s.Advance(0.2);
      ShowSetup(s.widget, 4, GameModeTile::Block, false, true);
      SaveScreenshot(Render(s.widget, size), "pregame_vs_friends_" + theme_name, size.name);
      EXPECT_FALSE(s.widget.PlayersOption(0).isVisible());
      EXPECT_TRUE(s.widget.PlayVsFriendsButton().isVisible());
      EXPECT_FALSE(s.widget.BetItems().isVisible());
      ShowSetup(s.widget, 2, GameModeTile::AllFive, false);
      s.widget.SetSetupInteractive(false);
      s.widget.BetItems().Card(2).SetPlayButtonState(views::RequestButtonState::Requesting);
      s.Advance(0.2);
      SaveScreenshot(Render(s.widget, size), "pregame_connecting_" + theme_name, size.name);
      s.widget.BetItems().Card(2).SetPlayButtonState(views::RequestButtonState::Idle);
    }
  }
}

TEST(QuickGameViews, PressesReachTheDelegateOnlyWhereTheScreenOffersThem) {
  Screen s;
  Presses presses;
  s.widget.SetDelegate(&presses);
  // The cards report to a delegate of their own; without this line the bet and advert entries
  // would be missing from the log.
  s.widget.BetItems().SetDelegate(&presses);
  ShowSetup(s.widget, 4, GameModeTile::Kozel, false);
  Render(s.widget, QSize(1280, 720));

  // The delegate only logs, so no press changes the setup: after mode 1 the Kozel panel is still
  // up for the clicks below. Of the nine clicks, the two on values already chosen add nothing,
  // which leaves seven entries.
  QTest::mouseClick(&s.widget.Tile(GameModeTile::Block), Qt::LeftButton);
  QTest::mouseClick(&s.widget.PlayersOption(0), Qt::LeftButton);  // offered
  QTest::mouseClick(&s.widget.PlayersOption(1), Qt::LeftButton);  // the chosen count
  QTest::mouseClick(&s.widget.KozelChoice(1), Qt::LeftButton);
  QTest::mouseClick(&s.widget.KozelChoice(0), Qt::LeftButton);  // already chosen
  QTest::mouseClick(&s.widget.KozelSettingsButton(), Qt::LeftButton);
  QTest::mouseClick(&s.widget.FinalScoreHeaderButton(), Qt::LeftButton);
  QTest::mouseClick(&s.widget.BetItems().Card(3).PlayButton(), Qt::LeftButton);
  QTest::mouseClick(&s.widget.BackButton(), Qt::LeftButton);
  EXPECT_EQ(presses.log, (std::vector<std::string>{"mode 1", "players 2", "kozel 1",
                                                   "kozel settings", "header", "bet 3", "back"}));

  // The drop-down's options take presses only once it has opened.
  presses.log.clear();
  s.widget.ShowFinalScoreList();
  // After one frame the list is still opening, so the press must be dropped; 18 frames later the
  // same press is accepted.
  s.Advance(1.0 / 60);
  QTest::mouseClick(&s.widget.FinalScoreOption(1), Qt::LeftButton);
  EXPECT_TRUE(presses.log.empty());
  s.Advance(0.3);
  QTest::mouseClick(&s.widget.FinalScoreOption(1), Qt::LeftButton);
  EXPECT_EQ(presses.log, std::vector<std::string>{"score 1"});
  s.widget.HideFinalScoreList();
  s.Advance(0.2);
  EXPECT_FALSE(s.widget.FinalScoreOption(1).isVisible());

  // While a room is requested the set-up controls take no presses; the cards' own buttons
  // follow their request state.
  presses.log.clear();
  s.widget.SetSetupInteractive(false);
  Render(s.widget, QSize(1280, 720));
  // A click sent straight to the tile would bypass whatever lies over it, so childAt finds the
  // child a pointer would hit. The point must lie over some child, because the result is
  // dereferenced.
  const QPoint tile = s.widget.Tile(GameModeTile::Draw).mapTo(&s.widget, QPoint(20, 20));
  QTest::mouseClick(s.widget.childAt(tile), Qt::LeftButton, {},
                    s.widget.childAt(tile)->mapFrom(&s.widget, tile));
  EXPECT_TRUE(presses.log.empty());
  s.widget.BetItems().Card(3).SetPlayButtonState(views::RequestButtonState::Requesting);
  // This click goes straight to the button, so the Requesting state itself must swallow it.
  QTest::mouseClick(&s.widget.BetItems().Card(3).PlayButton(), Qt::LeftButton);
  EXPECT_TRUE(presses.log.empty());

  // Advert entry: the watch button when ready, the countdown otherwise; hidden cards take no
  // presses.
  auto& first = s.widget.BetItems().Card(0);
  first.SetEnterForAdButtonActive(true);
  Render(s.widget, QSize(1280, 720));
  QTest::mouseClick(&first.WatchAdButton(), Qt::LeftButton);
  EXPECT_EQ(presses.log, std::vector<std::string>{"advert 0"});
  first.SetEnterForAdButtonActive(false);
  EXPECT_FALSE(first.WatchAdButton().isVisible());
  EXPECT_TRUE(first.Counter().isVisible());
  s.widget.BetItems().Card(4).SetActive(false);
  EXPECT_FALSE(s.widget.BetItems().Card(4).isVisible());
  // presses is declared after the screen and so destroyed before it; both pointers are cleared
  // while it still exists.
  s.widget.SetDelegate(nullptr);
  s.widget.BetItems().SetDelegate(nullptr);
}

TEST(QuickGameViews, KozelPanelGrowsOverItsAppearanceTime) {
  Screen s;
  // Draw keeps the panel closed, so the growth starts from there.
  ShowSetup(s.widget, 4, GameModeTile::Draw, false);
  Render(s.widget, QSize(1280, 720));
  s.widget.ShowKozelPanel(true, true);
  // These 6 frames end part way through the growth. The 9 that follow make 15, a quarter of a
  // second, by which the scale must have reached 1.
  s.Advance(0.1);
  EXPECT_GT(s.widget.KozelPanelScale(), 0.1);
  EXPECT_LT(s.widget.KozelPanelScale(), 0.9);
  s.Advance(0.15);
  EXPECT_DOUBLE_EQ(s.widget.KozelPanelScale(), 1.0);
  s.widget.ShowKozelPanel(false, true);
  s.Advance(0.25);
  // EXPECT_DOUBLE_EQ allows a few units in the last place, which next to zero is practically
  // nothing, so the tween must end on 0 itself.
  EXPECT_DOUBLE_EQ(s.widget.KozelPanelScale(), 0.0);
  EXPECT_FALSE(s.widget.KozelChoice(0).isVisible());
}

}  // namespace
}  // namespace matchmaking::ui
