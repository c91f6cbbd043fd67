/*
 * Drives the tournaments list presenter through its model, its view delegate and a virtual clock,
 * and checks the cards that come out. Records added to or removed from the model's three lists
 * become cards in the matching sections of a fake view, and presses on those cards come back as
 * signals that the fixture writes to a text log. The countdowns run on a frame loop that moves
 * only when a test advances the clock, so their texts are exact. Each test calls Start once,
 * before or after filling the model, depending on whether early or late records matter to it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/signals/app_signals.h"
#include "engine/frame_loop.h"
#include "fake_tournaments_view.h"
#include "tournaments/presenters/tournaments_collection_presenter.h"
#include "tournaments/signals/tournament_signals.h"

namespace tournaments {
namespace {

using testing::FakeTournamentsView;
using views::Section;

// The key also serves as the name, and the time left in seconds is the only other value a test
// chooses; boosts, reward rows and the player's position stay empty.
std::shared_ptr<OngoingTournament> Ongoing(const std::string& key, int time_left) {
  return std::make_shared<OngoingTournament>(key, key, "", "block", 2, 101,
                                             std::vector<RewardsTableRow>{}, WinBoosts{}, time_left,
                                             3, PlayerTournamentPosition{});
}
// The id is used as the player's rank too, so record 1 shows "Place 1" on its card.
std::shared_ptr<EndedTournament> Ended(int id) {
  return std::make_shared<EndedTournament>(id, "", "cup" + std::to_string(id), id, 10, "");
}

class ListPresenter : public ::testing::Test {
 protected:
  ListPresenter() {
    bus->DeclareSignal<DetailsClickSignal>({.may_have_no_subscriber = true});
    bus->DeclareSignal<GetRewardClickSignal>({.may_have_no_subscriber = true});
    bus->DeclareSignal<ShowTournamentsInfoSignal>({.may_have_no_subscriber = true});
    bus->DeclareSignal<core::HardwareBackPressSignal>({.may_have_no_subscriber = true});
    subs.Add(bus->Subscribe<DetailsClickSignal>(
        [this](DetailsClickSignal& s) { log.push_back("details " + std::to_string(s.index)); }));
    subs.Add(bus->Subscribe<GetRewardClickSignal>(
        [this](GetRewardClickSignal& s) { log.push_back("reward " + std::to_string(s.index)); }));
    subs.Add(bus->Subscribe<ShowTournamentsInfoSignal>(
        [this](ShowTournamentsInfoSignal&) { log.push_back("info"); }));
    // The handler writes "back" only if nobody has marked the signal as handled; an "x" in the log
    // would fail the comparison in the press test.
    subs.Add(bus->Subscribe<core::HardwareBackPressSignal>(
        [this](core::HardwareBackPressSignal& s) { log.push_back(s.did_handle ? "x" : "back"); }));
  }
  // Kept apart from the constructor so that a test can put records in the model first and see them
  // picked up at the start.
  void Start() { presenter.Initialize(); }
  FakeTournamentsView& View() { return *view; }
  std::vector<std::unique_ptr<testing::FakeCard>>& Cards(Section s) { return view->Section(s); }

  std::shared_ptr<engine::FrameLoop> loop = std::make_shared<engine::FrameLoop>();
  // Holds a reference to the loop, so the loop must be declared above it and outlive it.
  engine::VirtualClock clock{*loop};
  std::shared_ptr<engine::SignalBus> bus = std::make_shared<engine::SignalBus>();
  std::shared_ptr<FakeTournamentsView> view = std::make_shared<FakeTournamentsView>();
  std::shared_ptr<TournamentsCollection> model = std::make_shared<TournamentsCollection>();
  TournamentsCollectionPresenter presenter{bus, view, model, loop};
  std::vector<std::string> log;
  engine::CompositeDisposable subs;
};

// The reply's records, already there or arriving later, become cards; a section shows while
// its list is not empty, and hides when the lists are emptied.
TEST_F(ListPresenter, SectionsFollowTheirListsAndAnEmptyListShowsNone) {
  model->OngoingTournaments().Add(Ongoing("a", 60));
  Start();
  EXPECT_TRUE(View().Visible(Section::Current));
  EXPECT_FALSE(View().Visible(Section::Future));
  EXPECT_FALSE(View().Visible(Section::Past));
  model->UpcomingTournaments().Add(
      std::make_shared<UpcomingTournament>(UpcomingTournament{"soon", "draw", 101, 90061, ""}));
  model->EndedTournaments().Add(Ended(1));
  EXPECT_TRUE(View().Visible(Section::Future));
  EXPECT_TRUE(View().Visible(Section::Past));
  EXPECT_EQ(Cards(Section::Current).size(), 1u);
  // 90061 seconds are 1 day, 1 hour, 1 minute and 1 second; with days present the text stops at
  // the hours.
  EXPECT_EQ(Cards(Section::Future)[0]->timer, "1d 1h");
  EXPECT_EQ(Cards(Section::Past)[0]->data.place, "Place 1");

  // One call empties all three lists, and each section has to lose both its cards and its
  // visibility.
  model->ClearTournaments();
  for (auto s : {Section::Current, Section::Future, Section::Past}) {
    EXPECT_FALSE(View().Visible(s));
    EXPECT_TRUE(Cards(s).empty());
  }
}

// One ended card is not folded; from two on the view folds from the second card.
TEST_F(ListPresenter, EndedCardsFoldFromTheSecondOne) {
  Start();
  model->EndedTournaments().Add(Ended(1));
  // In the fake, -1 means that no folding is set.
  EXPECT_EQ(View().folded_from, -1);
  model->EndedTournaments().Add(Ended(2));
  EXPECT_EQ(View().folded_from, TournamentsCollectionPresenter::kCollapseEndedFrom);
}

// A countdown ticks once a second on the frame clock and stops at zero.
TEST_F(ListPresenter, OngoingCountdownsTickOnceASecond) {
  model->OngoingTournaments().Add(Ongoing("a", 3601));
  model->OngoingTournaments().Add(Ongoing("b", 2));
  Start();
  // These references are kept across the ticks, so a tick has to change the text of the existing
  // card; replacing the card would leave them dangling.
  auto& hour = *Cards(Section::Current)[0];
  auto& short_one = *Cards(Section::Current)[1];
  // 3601 seconds are one hour and one second, and the hour form leaves the seconds out. Below an
  // hour the form is minutes and two-digit seconds.
  EXPECT_EQ(hour.timer, "1h 0m");
  EXPECT_EQ(short_one.timer, "0:02");
  clock.Advance(engine::Seconds(1.0));
  // 3600 seconds are left, which still reads as a full hour, so the text does not change on this
  // tick.
  EXPECT_EQ(hour.timer, "1h 0m");
  EXPECT_EQ(short_one.timer, "0:01");
  clock.Advance(engine::Seconds(5.0));
  // One second was left and five have passed, so the countdown is held at zero instead of going to
  // -4. The other card goes from 3600 to 3595 seconds and changes to the minute form, "59:55".
  EXPECT_EQ(short_one.timer, "0:00");
  EXPECT_EQ(hour.timer, "59:55");
}

// The presses carry the card's place in its list, also after a claimed record is removed.
TEST_F(ListPresenter, PressesCarryTheIndexAlsoAfterARemoval) {
  model->OngoingTournaments().Add(Ongoing("a", 60));
  model->OngoingTournaments().Add(Ongoing("b", 60));
  // Kept in a variable because Remove needs this very record later.
  const auto first = Ended(1);
  model->EndedTournaments().Add(first);
  model->EndedTournaments().Add(Ended(2));
  model->EndedTournaments().Add(Ended(3));
  Start();
  Cards(Section::Current)[1]->Press();
  // Takes away the first of three cards, so the records with ids 2 and 3 move from places 1 and 2
  // to places 0 and 1.
  model->EndedTournaments().Remove(first);
  ASSERT_EQ(Cards(Section::Past).size(), 2u);
  // Two cards are left, so the fold still begins at the second one.
  EXPECT_EQ(View().folded_from, 1);
  // An index stored when the card was made would log "reward 1" and "reward 2"; the expected log
  // has 0 and 1, the places after the removal.
  Cards(Section::Past)[0]->Press();
  Cards(Section::Past)[1]->Press();
  View().delegate->OnInfoPressed();
  View().delegate->OnBackPressed();
  EXPECT_EQ(log, (std::vector<std::string>{"details 1", "reward 0", "reward 1", "info", "back"}));
}

// The prize button spins exactly while its record's claim is under way.
TEST_F(ListPresenter, ThePrizeButtonFollowsTheClaimFlag) {
  const auto ended = Ended(1);
  model->EndedTournaments().Add(ended);
  Start();
  auto& card = *Cards(Section::Past)[0];
  EXPECT_FALSE(card.requesting);
  // The flag is set on the record itself and no list changes, so the presenter must be listening
  // to the record to update its card.
  ended->SetIsClaimingInProgress(true);
  EXPECT_TRUE(card.requesting);
  ended->SetIsClaimingInProgress(false);
  EXPECT_FALSE(card.requesting);
}

}  // namespace
}  // namespace tournaments
