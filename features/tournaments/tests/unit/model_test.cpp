/*
 * Exercises the tournament records and their collection directly, without scenes, signals or a
 * view. The tests build their own objects and share no state. Between them they pin what a clear
 * leaves in place, the defaults of new records, how the entries of a stake become an advert flag
 * and a ticket count, and that changes made through the writable accessors show through the
 * reactive ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tournaments/model/tournaments_collection.h"

namespace tournaments {
namespace {

using core::RewardType;

// Entries keep their order and repeated types are not merged, which the case with two ticket
// entries needs.
Rewards Bet(std::vector<std::pair<RewardType, int>> entries) {
  Rewards bet;
  for (auto [type, value] : entries) bet.push_back(std::make_shared<core::Reward>(type, "", value));
  return bet;
}

// Selections may outlive the lists: after the clear they still hold the same record objects, so
// code must not assume that a selected record can be found in a list.
TEST(TournamentsModel, ClearingTheListsKeepsBothSelectionsAndTheFlag) {
  TournamentsCollection model;
  auto ended = std::make_shared<EndedTournament>(1, "", "a", 1, 1, "a");
  auto ongoing = std::make_shared<OngoingTournament>("k", "n", "", "draw", 2, 101,
                                                     std::vector<RewardsTableRow>{}, WinBoosts{},
                                                     60, 3, PlayerTournamentPosition{});
  model.EndedTournaments().Add(ended);
  model.OngoingTournaments().Add(ongoing);
  model.UpcomingTournaments().Add(std::make_shared<UpcomingTournament>());
  model.SetSelectedEndedTournament(ended);
  model.SetSelectedOngoingTournament(ongoing);
  model.SetIsConnecting(true);

  model.ClearTournaments();

  // Read through the reactive accessors, while the records went in through the others, so the
  // clear has to be visible on that side too.
  EXPECT_TRUE(model.EndedTournamentsReactive().Empty());
  EXPECT_TRUE(model.OngoingTournamentsReactive().Empty());
  EXPECT_TRUE(model.UpcomingTournamentsReactive().Empty());
  EXPECT_EQ(model.SelectedEndedTournament(), ended);
  EXPECT_EQ(model.SelectedOngoingTournament(), ongoing);
  EXPECT_TRUE(model.IsConnecting());
}

TEST(TournamentsModel, NewRecordsStartEmptyAndAtTheFirstBoost) {
  EndedTournament ended(1, "", "a", 1, 1, "a");
  // These are absent, which is a different state from being present and empty.
  EXPECT_FALSE(ended.PlayerRewards().has_value());
  EXPECT_FALSE(ended.Winners().has_value());
  EXPECT_FALSE(ended.IsClaimingInProgress());

  OngoingTournament ongoing("k", "n", "", "kozel", 2, 101, {}, {}, 60, 3, {});
  // Index 0 does not promise a boost. With an empty boost list the index is still 0 and the
  // pointer is null, so callers have to check the pointer.
  EXPECT_EQ(ongoing.SelectedWinBoostIndex(), 0);
  EXPECT_EQ(ongoing.SelectedBoost(), nullptr);  // a tournament without boosts offers none
  EXPECT_EQ(ongoing.GameModeLocalized(), "Kozel");
}

TEST(TournamentsModel, StakesNeedAnAdvertAndTicketsByTheirEntries) {
  struct Case {
    std::vector<std::pair<RewardType, int>> bet;
    bool needs_ad;
    int tickets;
  };
  const std::vector<Case> cases = {
      {{}, false, 0},
      {{{RewardType::Coins, 100}}, false, 0},
      {{{RewardType::Coins, 100}, {RewardType::Tickets, 2}}, false, 2},
      {{{RewardType::Coins, 100}, {RewardType::RewardedAd, 1}}, true, 0},
      {{{RewardType::Coins, 100}, {RewardType::Tickets, 3}, {RewardType::Tickets, 5}}, false, 3},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    WinBoost boost(1.5F, Bet(cases[i].bet));
    // An advert entry adds no tickets: 100 coins with one advert gives true and 0. Two ticket
    // entries of 3 and 5 give 3, so they are not summed and the last one does not win.
    EXPECT_EQ(boost.DoesBetRequireAd(), cases[i].needs_ad) << "case " << i;
    EXPECT_EQ(boost.TicketStake(), cases[i].tickets) << "case " << i;
  }
}

TEST(TournamentsModel, ProgressAndLeaderboardShareTheirReactiveFaces) {
  TournamentRewardProgress progress;
  std::vector<ProgressPoints> seen;
  // The handle is held until the test ends, covering the SetProgress call below.
  auto sub = progress.CurrentProgressReactive().Value().Subscribe(
      [&](const ProgressPoints& p) { seen.push_back(p); });
  progress.SetProgress(120, false);
  EXPECT_EQ(progress.CurrentProgress(), 120);
  // Looks at the last value only, so one delivered on subscribing would not upset the check.
  EXPECT_EQ(seen.back(), (ProgressPoints{120, false}));

  TournamentLeaderboard board;
  board.Items().Add(std::make_shared<TournamentLeaderboardItem>(1, "", 10, "ann", false));
  board.Items().Clear();
  EXPECT_TRUE(board.ReactiveItems().Empty());
}

}  // namespace
}  // namespace tournaments
