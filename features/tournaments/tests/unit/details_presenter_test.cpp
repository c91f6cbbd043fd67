// The details screen's presenter over a recording view: the prize table's backgrounds, the
// player's standing, the boost list (order, labels in a comma culture, advert icons, waiting),
// the stake on the play button, and a tournament without boosts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/models/player_global_data.h"
#include "core/scenes/scene_names.h"
#include "core/signals/app_signals.h"
#include "core/signals/scene_signals.h"
#include "core/utils/number_text.h"
#include "fake_details_view.h"
#include "tournaments/presenters/tournament_info_presenter.h"
#include "tournaments/signals/tournament_signals.h"

namespace tournaments {
namespace {

using core::RewardType;
using views::RankBackground;

// Takes the value before the name, the reverse of the Reward constructor, so that the name can be
// omitted.
std::shared_ptr<core::IReward> R(RewardType type, int value, std::string name = "") {
  return std::make_shared<core::Reward>(type, std::move(name), value);
}

// Rows fall by rank: the first has 500 coins and a score of 250, the second 400 and 200. The fifth
// has no rewards, to cover an empty cell. The count 1240 is what the tests expect as participants.
std::shared_ptr<OngoingTournament> Tournament(WinBoosts boosts, PlayerTournamentPosition position,
                                              int rows = 5) {
  std::vector<RewardsTableRow> table;
  for (int i = 0; i < rows; ++i)
    table.push_back({"Place " + std::to_string(i + 1),
                     i == 4 ? Rewards{} : Rewards{R(RewardType::Coins, 100 * (5 - i))},
                     50 * (5 - i)});
  return std::make_shared<OngoingTournament>("k", "tourn_weekly", "", "block", 2, 101,
                                             std::move(table), std::move(boosts), 60, 1240,
                                             std::move(position));
}

// Covers three kinds of price: an advert alone, an advert with coins, and two currencies without
// an advert. The tests rely on this order for their indices.
WinBoosts ThreeBoosts() {
  WinBoosts boosts;
  boosts.push_back(std::make_shared<WinBoost>(1.0f, Rewards{R(RewardType::RewardedAd, 1)}));
  boosts.push_back(std::make_shared<WinBoost>(
      1.5f, Rewards{R(RewardType::RewardedAd, 1), R(RewardType::Coins, 100, "coins")}));
  boosts.push_back(std::make_shared<WinBoost>(
      2.0f, Rewards{R(RewardType::Tickets, 2, "tickets"), R(RewardType::Coins, 300, "coins")}));
  return boosts;
}

// Connects the real presenter and models to a recording view. The subscriptions stand in for the
// rest of the app and log which signals a press produces.
class DetailsPresenter : public ::testing::Test {
 protected:
  DetailsPresenter() {
    bus->DeclareSignal<core::SceneActivatedSignal>({.may_have_no_subscriber = true});
    bus->DeclareSignal<BoostItemClickedSignal>({.may_have_no_subscriber = true});
    bus->DeclareSignal<PlayClickedSignal>({.may_have_no_subscriber = true});
    bus->DeclareSignal<LeaderboardClickedSignal>({.may_have_no_subscriber = true});
    bus->DeclareSignal<core::HardwareBackPressSignal>({.may_have_no_subscriber = true});
    subs.Add(bus->Subscribe<BoostItemClickedSignal>(
        [this](BoostItemClickedSignal& s) { log.push_back("boost " + std::to_string(s.index)); }));
    subs.Add(
        bus->Subscribe<PlayClickedSignal>([this](PlayClickedSignal&) { log.push_back("play"); }));
    subs.Add(bus->Subscribe<core::HardwareBackPressSignal>(
        [this](core::HardwareBackPressSignal&) { log.push_back("back"); }));
    presenter.Initialize();
  }
  // The number culture is shared beyond the fixture, so it is restored here; otherwise the decimal
  // comma set by one test would reach those that run later.
  ~DetailsPresenter() override { core::utils::SetCurrentNumberCulture({}); }
  // Activating the scene is what makes the presenter fill the view. Another name can be passed to
  // check that foreign scenes are ignored.
  void ShowScene(std::string_view name = core::SceneNames::TournamentDetails) {
    core::SceneActivatedSignal shown{std::string(name)};
    bus->Fire(shown);
  }
  void Select(std::shared_ptr<OngoingTournament> t) { model->SetSelectedOngoingTournament(t); }

  std::shared_ptr<engine::SignalBus> bus = std::make_shared<engine::SignalBus>();
  std::shared_ptr<testing::FakeDetailsView> view = std::make_shared<testing::FakeDetailsView>();
  std::shared_ptr<TournamentsCollection> model = std::make_shared<TournamentsCollection>();
  std::shared_ptr<core::PlayerGlobalData> player = std::make_shared<core::PlayerGlobalData>();
  TournamentInfoPresenter presenter{bus, view, model, player};
  std::vector<std::string> log;
  // Last member, so it is destroyed first and no callback can write to a log that is already gone.
  engine::CompositeDisposable subs;
};

TEST_F(DetailsPresenter, TableRowsGetRankBackgroundsAndThePlayerHisStanding) {
  struct Case {
    PlayerTournamentPosition position;
    std::string rank, score;
    std::size_t rewards;
  };
  // A position lists score, then rank. Rank 4 is shown as "#4", while ranks 0 and -1 mean
  // unranked: both texts become a dash, even with a score of 30.
  const std::vector<Case> cases = {
      {{120, 4, {R(RewardType::Coins, 50)}}, "#4", "120", 1},
      {{0, 0, {}}, "-", "-", 0},
      {{30, -1, {}}, "-", "-", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rank);
    Select(Tournament(ThreeBoosts(), c.position));
    ShowScene();
    // One presenter serves all the cases, so appending would give 10 rows in the second case and
    // 15 in the third.
    ASSERT_EQ(view->rows.size(), 5u) << "rebuilt, not appended";
    std::vector<RankBackground> backgrounds;
    for (const auto& row : view->rows) backgrounds.push_back(row.background);
    EXPECT_EQ(backgrounds, (std::vector<RankBackground>{
                               RankBackground::Gold, RankBackground::Silver, RankBackground::Bronze,
                               RankBackground::Default, RankBackground::Default}));
    EXPECT_EQ(view->rows[0].score, "250");
    EXPECT_EQ(view->rows[0].rewards[0].value, "x500");
    EXPECT_TRUE(view->rows[4].rewards.empty());
    EXPECT_EQ(view->mine.rank, c.rank);
    EXPECT_EQ(view->mine.score, c.score);
    EXPECT_EQ(view->mine.rewards.size(), c.rewards);
  }
  EXPECT_EQ(view->details.name, "Weekly Block Cup");
  EXPECT_EQ(view->details.participants, "1240");
  // Activation of a different scene must leave the five rows in place.
  ShowScene("Tournaments");
  EXPECT_EQ(view->rows.size(), 5u);
}

TEST_F(DetailsPresenter, BoostsShowLastFirstWithCultureMarksAndPressesSendTheirIndex) {
  // This culture writes a decimal comma, so the multiplier 1.5 has to appear as "x1,5".
  core::utils::SetCurrentNumberCulture(core::utils::NumberCulture::ForName("ru-RU"));
  Select(Tournament(ThreeBoosts(), {}));
  view->list_open = true;
  ShowScene();
  // The model holds 1, 1.5 and 2, and the screen lists them from the last to the first. The
  // advert-only boost carries the word for free beneath its multiplier.
  EXPECT_EQ(view->ShownBoosts(),
            (std::vector<std::string>{"x2", "x1,5", "x1\n" + std::string("free")}));
  EXPECT_FALSE(view->list_open) << "the list starts folded";
  view->list_open = true;
  // Entries in boosts are indexed in model order, not in display order. The press must send that
  // index and also fold the list.
  view->boosts[1]->press();
  EXPECT_EQ(log, (std::vector<std::string>{"boost 1"}));
  EXPECT_FALSE(view->list_open);
}

TEST_F(DetailsPresenter, TheStakeFollowsTheSelectedBoost) {
  auto tournament = Tournament(ThreeBoosts(), {});
  Select(tournament);
  ShowScene();
  struct Case {
    int index;
    views::BetData bet;
    std::string value;
  };
  // An advert is not shown as an amount: the first boost reads "Free", the second shows just its
  // 100 coins, and the third shows both currencies.
  const std::vector<Case> cases = {
      {0, {std::nullopt, std::nullopt, "Free"}, "x1"},
      {1, {views::BetAmount{0, "coins", "100"}, std::nullopt, std::nullopt}, "x1.5"},
      {2,
       {views::BetAmount{1, "tickets", "2"}, views::BetAmount{0, "coins", "300"}, std::nullopt},
       "x2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    // The scene is not activated again, so the checks prove that a changed index alone refreshes
    // the stake, the selection and the multiplier.
    tournament->SetSelectedWinBoostIndex(c.index);
    EXPECT_EQ(view->bet, c.bet);
    EXPECT_EQ(view->selected, c.index);
    EXPECT_EQ(view->booster_value, c.value);
  }
  // With three boosts the valid indices are 0 to 2, so the selection from the last case must
  // survive.
  tournament->SetSelectedWinBoostIndex(7);
  EXPECT_EQ(view->selected, 2) << "an index beyond the boosts changes nothing";
}

TEST_F(DetailsPresenter, AdvertIconsHideOnceWatchedAndWaitingSpinsTheEntry) {
  auto boosts = ThreeBoosts();
  // Copied out before the list is moved into the tournament; both then share the same boost, and
  // the change below reaches the presenter.
  auto advert = boosts[1];
  Select(Tournament(std::move(boosts), {}));
  ShowScene();
  // The icon follows the price: the first two boosts include an advert, the third does not.
  EXPECT_TRUE(view->boosts[0]->video);
  EXPECT_TRUE(view->boosts[1]->video);
  EXPECT_FALSE(view->boosts[2]->video);
  advert->SetIsWaiting(true);
  EXPECT_TRUE(view->boosts[1]->waiting);
  // One flag on the player covers every advert boost, so both icons disappear at once without a
  // new activation.
  player->SetWatchedAdForTournamentBoost(true);
  EXPECT_FALSE(view->boosts[0]->video);
  EXPECT_FALSE(view->boosts[1]->video);
}

TEST_F(DetailsPresenter, NoBoostsOrNoSelectionLeaveASaneScreen) {
  ShowScene();
  EXPECT_TRUE(view->rows.empty()) << "no tournament: the view is left as it was";
  // The connecting state reaches the view even though no tournament is selected.
  model->SetIsConnecting(true);
  EXPECT_TRUE(view->requesting);
  Select(Tournament({}, {}));
  // Planted so that the comparison below proves the stake was cleared, not merely never written.
  view->bet.text = "stale";
  ShowScene();
  EXPECT_TRUE(view->boosts.empty());
  EXPECT_EQ(view->bet, views::BetData{});
  EXPECT_EQ(view->booster_value, "");
  // The presenter passes on the play press even without boosts; whether a game can start is left
  // to the signal's subscribers.
  view->delegate->OnPlayPressed();
  view->delegate->OnBackPressed();
  EXPECT_EQ(log, (std::vector<std::string>{"play", "back"}));
}

}  // namespace
}  // namespace tournaments
