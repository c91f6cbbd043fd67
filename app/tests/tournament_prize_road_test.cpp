// The tournament screens in the running client against the whole stand-in: a guest opens the
// weekly cup's details and its leaderboard, then claims the spring cup's prize: the end popup
// shows the winners, claim opens the reward cards one by one, and the list drops the cup.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "client_road.h"
#include "core/signals/app_signals.h"
#include "kit/cards/card_opening_area.h"
#include "kit/ui/widgets/text_label.h"
#include "platform_stand_ins/desktop_adverts.h"
#include "results/ui/game_over_widget.h"
#include "table_player.h"
#include "tournaments/ui/cards_opening_widget.h"
#include "tournaments/ui/details_parts.h"
#include "tournaments/ui/rewards_block_widget.h"
#include "tournaments/ui/tournament_details_widget.h"
#include "tournaments/ui/tournament_popups_widgets.h"
#include "tournaments/ui/tournaments_widget.h"

namespace app {
namespace {

using tournaments::views::Section;

// Drives the real screens by pressing named buttons and clicking widgets. After a press that
// changes the screen, PumpUntil runs frames until the scene is active and, where needed, its data
// has arrived; only then are the widgets read. The first test goes through details, leaderboard
// and prize, and the second takes an advert boost into a game and checks the resulting score.
class TournamentPrizeRoad : public testing::ClientRoad {
 protected:
  // Returns 0 while the list widget does not exist, so it can be polled before the scene is up. A
  // wait for zero cards would therefore also pass with no list at all.
  std::size_t Shown(Section section) {
    auto* list = Find<tournaments::ui::TournamentsWidget>();
    return list == nullptr ? 0 : list->Cards(section).size();
  }
  // Fires the back signal straight on the project's bus, without a key event through the window.
  // Callers then wait for the popup to close.
  void Back() {
    auto press = core::HardwareBackPressSignal::Instance();
    Project().Resolve<engine::SignalBus>()->Fire(press);
  }
};

TEST_F(TournamentPrizeRoad, DetailsLeaderboardThenTheSpringCupsPrizeCardByCard) {
  StartServers(QuickBots());
  // ASSERT in a helper leaves only that helper; without this check the test would go on with no
  // servers running.
  if (HasFatalFailure()) return;
  StartClient();
  SignInAsGuest();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Press("TournamentButton"));
  ASSERT_TRUE(PumpUntil([&] { return Active("Rules_Popup"); })) << ActiveScenes();
  Back();
  ASSERT_TRUE(PumpUntil([&] {
    // Two ended cups are the starting count; the last wait of this test expects one after the
    // claim.
    return !Active("Rules_Popup") && Active("Tournaments") && Shown(Section::Past) == 2;
  })) << ActiveScenes();

  // The weekly cup's details: its three prize rows, then its leaderboard.
  ASSERT_TRUE(Press("TournamentDetails"));
  // The scene can be active before its rows are filled, so the wait asks for both. The pointer
  // inside the lambda is local to each poll, hence the second lookup below.
  ASSERT_TRUE(PumpUntil([&] {
    auto* details = Find<tournaments::ui::TournamentDetailsWidget>();
    return Active("Tournaments Info") && details != nullptr && details->Rows().size() == 3;
  })) << ActiveScenes();
  auto* details = Find<tournaments::ui::TournamentDetailsWidget>();
  EXPECT_EQ(details->BoostEntriesTopDown().size(), 3u);
  Shoot("tournament_details_road");
  ASSERT_TRUE(Press("DetailsLeaderboard"));
  ASSERT_TRUE(PumpUntil([&] {
    auto* board = Find<tournaments::ui::TournamentLeaderboardWidget>();
    return Active("Tournament Leaderboard Popup") && board != nullptr && board->Rows().size() >= 3;
  })) << ActiveScenes();
  EXPECT_EQ(Find<tournaments::ui::TournamentLeaderboardWidget>()->Rows()[0]->Row().name, "Marta");
  ASSERT_TRUE(Press("LeaderboardBack"));
  ASSERT_TRUE(PumpUntil([&] { return !Active("Tournament Leaderboard Popup"); }));
  ASSERT_TRUE(Press("DetailsBack"));
  // Details must be gone, not just the list active, before the next press is aimed at the list.
  ASSERT_TRUE(PumpUntil([&] { return Active("Tournaments") && !Active("Tournaments Info"); }));

  // The spring cup's prize: the winners, then the cards.
  ASSERT_TRUE(Press("TournamentPrize"));
  // Waits for the first winner's name, not just for the popup, so the checks below read filled
  // slots. It indexes the podium as soon as the popup exists, so the slots must be there before
  // their names.
  ASSERT_TRUE(PumpUntil([&] {
    auto* popup = Find<tournaments::ui::TournamentEndPopupWidget>();
    return Active("Tournament End Popup") && popup != nullptr &&
           popup->Podium()[0]->Slot().name == "Olga";
  })) << ActiveScenes();
  auto* popup = Find<tournaments::ui::TournamentEndPopupWidget>();
  EXPECT_EQ(popup->Podium()[2]->Slot().name, "Ilya");
  EXPECT_EQ(popup->MyRewards()->Data().rank, "2");
  Shoot("tournament_end_popup_road");
  ASSERT_TRUE(Press("EndPopupClaim"));
  // Logic() is dereferenced right after this wait, so a null one must keep the wait going.
  ASSERT_TRUE(PumpUntil([&] {
    auto* opening = Find<tournaments::ui::CardsOpeningWidget>();
    return Active("Empty_Opening") && opening != nullptr && opening->Logic() != nullptr &&
           !opening->BottomText()->Text().isEmpty();
  })) << ActiveScenes();
  auto* opening = Find<tournaments::ui::CardsOpeningWidget>();
  EXPECT_EQ(opening->Logic()->CardViewCount(), 1u) << "the spring cup gives one card";
  Shoot("tournament_cards_road");
  // A click near the widget's top left corner, in its own coordinates. With the single card
  // checked above, this one click has to lead back to the list.
  QTest::mouseClick(opening, Qt::LeftButton, {}, QPoint(20, 20));
  ASSERT_TRUE(PumpUntil([&] {
    // The claimed cup has left the ended section, which takes the count from 2 to 1.
    return Active("Tournaments") && !Active("Empty_Opening") && Shown(Section::Past) == 1;
  })) << ActiveScenes();
}

// The advert boost of the weekly cup: the stand-in advert is watched, the game is played to the
// results, and back at the tournament the leaderboard holds the player's score times three.
TEST_F(TournamentPrizeRoad, AnAdvertBoostedGameScoresThreeTimesOnTheLeaderboard) {
  StartServers(QuickBots());
  if (HasFatalFailure()) return;
  // Set before StartClient, so the answer is in place from the client's first frame.
  adverts_->consent = "allow";
  StartClient();
  SignInAsGuest();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Press("TournamentButton"));
  ASSERT_TRUE(PumpUntil([&] { return Active("Rules_Popup"); })) << ActiveScenes();
  Back();
  ASSERT_TRUE(PumpUntil([&] { return !Active("Rules_Popup") && Active("Tournaments"); }));
  ASSERT_TRUE(Press("TournamentDetails"));
  ASSERT_TRUE(PumpUntil([&] {
    auto* details = Find<tournaments::ui::TournamentDetailsWidget>();
    // This test needs the boosts rather than the prize rows, so it waits for those.
    return Active("Tournaments Info") && details != nullptr &&
           details->BoostEntriesTopDown().size() == 3;
  })) << ActiveScenes();
  auto* details = Find<tournaments::ui::TournamentDetailsWidget>();
  ASSERT_TRUE(Press("DetailsBoost"));
  auto* advert_boost = details->BoostEntriesTopDown()[0];  // x3, the last boost on top
  // The entry already exists, as the count of three showed, but it has to become visible before it
  // is clicked.
  ASSERT_TRUE(PumpUntil([&] { return advert_boost->isVisible(); }));
  EXPECT_TRUE(advert_boost->VideoIconShown());
  QTest::mouseClick(advert_boost, Qt::LeftButton, {}, advert_boost->rect().center());
  ASSERT_TRUE(PumpUntil([&] { return Find<stand_ins::AdvertScreen>() != nullptr; }))
      << "no advert on screen";
  ASSERT_TRUE(Press("advert_earn_reward"));
  ASSERT_TRUE(Press("advert_close"));
  // Closing the advert and choosing the boost are both awaited, so the game is not started before
  // the boost is selected.
  ASSERT_TRUE(PumpUntil([&] {
    return Find<stand_ins::AdvertScreen>() == nullptr && advert_boost->Selected();
  })) << "the advert boost was not chosen";
  Shoot("tournament_details_boosted_road");
  ASSERT_TRUE(Press("DetailsPlay"));
  ASSERT_TRUE(PumpUntil([&] { return TableShown(); }, std::chrono::milliseconds(60000)))
      << "no table; shown: " << ActiveScenes();
  ASSERT_TRUE(PlayLocalTurnsToResults()) << "no results; shown: " << ActiveScenes();
  // This button leads back to the cup's details instead of the lobby. The earlier details pointer
  // is not used again after the game.
  ASSERT_TRUE(Press(results::ui::kTournamentButtonName));
  ASSERT_TRUE(PumpUntil([&] { return Active("Tournaments Info"); })) << ActiveScenes();
  ASSERT_TRUE(Press("DetailsLeaderboard"));
  // The stand-in's three players and the player's own row, whose score is a multiple of three.
  ASSERT_TRUE(PumpUntil([&] {
    auto* board = Find<tournaments::ui::TournamentLeaderboardWidget>();
    return Active("Tournament Leaderboard Popup") && board != nullptr && board->Rows().size() == 4;
  })) << ActiveScenes();
  // The player's row is found by elimination: a score other than 640, 410 and 220 is taken as the
  // player's own. None of those three divides by 3 (remainders 1, 2 and 1), so a correctly tripled
  // score cannot be mistaken for one of them.
  int own = -1;
  for (auto* row : Find<tournaments::ui::TournamentLeaderboardWidget>()->Rows()) {
    std::string score = row->Row().score;
    // std::stoi stops at the first character that is not a digit: "1,230" would read as 1, and
    // without the comma it gives 1230.
    std::erase(score, ',');
    const int value = std::stoi(score);
    if (value != 640 && value != 410 && value != 220) own = value;
  }
  // Needed beside the remainder check, because a score of 0 would pass that one. If no own row was
  // found, the -1 fails here.
  EXPECT_GT(own, 0);
  EXPECT_EQ(own % 3, 0) << own;
  Shoot("tournament_leaderboard_road");
}

}  // namespace
}  // namespace app
