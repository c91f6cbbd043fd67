/*
 * Tests TournamentBook without a server, on a clock and a balance that the fixture owns. The book
 * is built from the tournaments.json data and reaches the fixture through hooks, so a test moves
 * time by changing `now` and reads credited prizes from `balance`. Replies are maps with integer
 * keys; in the info reply, key 1 lists current tournaments and key 0 ended ones. The expected
 * numbers depend on the data file, so a change there can require one here.
 */
#include "stand_in/tournaments.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace stand_in {
namespace {

using Clock = std::chrono::steady_clock;

// The key must exist and hold an array. The reference points into the map, so a reply has to be
// kept in a variable while it is used.
const Array& ArrayAt(const Map& map, int key) {
  return *map.Find(key)->AsArray();
}
const Map& MapOf(const Value& value) {
  return *value.AsMap();
}
int IntAt(const Map& map, int key) {
  return static_cast<int>(*map.Find(key)->AsInt());
}
std::string TextAt(const Map& map, int key) {
  return *map.Find(key)->AsString();
}

class Tournaments : public ::testing::Test {
 protected:
  // A constructor cannot use ASSERT, so a load failure is recorded and construction goes on.
  Tournaments() {
    std::string error;
    EXPECT_TRUE(
        LoadTournamentsData(std::string(STAND_IN_DATA_DIR) + "/tournaments.json", &data, &error))
        << error;
    TournamentBook::Hooks hooks;
    hooks.clock = [this] { return now; };
    // The user is ignored: amounts are summed per currency over whoever claims.
    hooks.balance = [this](const std::string&, int currency, int amount) {
      balance[currency] += amount;
    };
    hooks.name_of = [](const std::string&) { return std::string("Me"); };
    book = std::make_unique<TournamentBook>(data, hooks);
  }

  TournamentsData data;
  Clock::time_point now = Clock::time_point(std::chrono::hours(1));
  std::map<int, int> balance;
  // The hooks capture the fixture, and as the last member the book is destroyed before the clock
  // and balance they use.
  std::unique_ptr<TournamentBook> book;
};

TEST_F(Tournaments, ListsCountDownAndAnEndedCurrentMovesToTheEndedList) {
  Map info = book->InfoReply("u1");
  ASSERT_EQ(ArrayAt(info, 1).size(), 2u);
  // `now` stands still until the test moves it, so the countdown is exact: 43200 seconds are 12
  // hours.
  EXPECT_EQ(IntAt(MapOf(ArrayAt(info, 1)[1]), 7), 43200);
  EXPECT_EQ(ArrayAt(info, 0).size(), 2u);
  EXPECT_EQ(IntAt(MapOf(ArrayAt(info, 2)[0]), 4), 90061);
  // The advert flag adds an advert entry to the third boost's stake.
  const Map& weekly = MapOf(ArrayAt(info, 1)[0]);
  const Array& third_bet = ArrayAt(MapOf(ArrayAt(weekly, 5)[2]), 1);
  EXPECT_EQ(IntAt(MapOf(third_bet.back()), 0), 6);

  // The clock moves by exactly the time left, so a countdown of zero already counts as ended. The
  // tournament is added behind the two ended ones, at index 2.
  now += std::chrono::seconds(43200);
  info = book->InfoReply("u1");
  ASSERT_EQ(ArrayAt(info, 1).size(), 1u);
  EXPECT_EQ(TextAt(MapOf(ArrayAt(info, 1)[0]), 1), "weekly_block");
  ASSERT_EQ(ArrayAt(info, 0).size(), 3u);
  EXPECT_EQ(TextAt(MapOf(ArrayAt(info, 0)[2]), 5), "daily_draw");
}

TEST_F(Tournaments, GamesAddToTheLeaderboardAndThePlayersStanding) {
  book->AddScore("u1", "weekly_block", 300);
  book->AddScore("u1", "weekly_block", 150);
  const Map board = book->LeaderboardReply("weekly_block", "u1");
  const Array& rows = ArrayAt(board, 0);
  // Three rows come from the data and one is the player's. The scores add up, 300 + 150 = 450,
  // over 2 games.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(TextAt(MapOf(rows[1]), 0), "Me");
  EXPECT_EQ(IntAt(MapOf(rows[1]), 2), 450);
  EXPECT_EQ(IntAt(MapOf(rows[1]), 3), 2);
  const Map info = book->InfoReply("u1");
  EXPECT_EQ(IntAt(*MapOf(ArrayAt(info, 1)[0]).Find(9)->AsMap(), 1), 2);
  const Map other = book->LeaderboardReply("weekly_block", "u2");
  // u2 has not played and sees the three data rows, without the one of u1.
  EXPECT_EQ(ArrayAt(other, 0).size(), 3u);
}

TEST_F(Tournaments, AResultIsShownUntilTheClaimWhichHappensOnce) {
  // Asking for the result does not use it up: the claim below still succeeds.
  Map result = book->ResultReply("u1", 2001);
  EXPECT_EQ(*result.Find(0)->AsBool(), true);
  EXPECT_EQ(ArrayAt(result, 1).size(), 3u);
  EXPECT_EQ(*book->ResultReply("u1", 9999).Find(0)->AsBool(), false);

  Map claim = book->ClaimReply("u1", 2001);
  EXPECT_EQ(*claim.Find(0)->AsBool(), true);
  EXPECT_EQ(ArrayAt(claim, 1).size(), 1u);
  EXPECT_EQ(balance[0], 2500);
  // A second claim is refused, and the unchanged balance shows that it credits nothing.
  EXPECT_EQ(*book->ClaimReply("u1", 2001).Find(0)->AsBool(), false);
  EXPECT_EQ(balance[0], 2500);

  const Map info = book->InfoReply("u1");
  EXPECT_EQ(ArrayAt(info, 0).size(), 1u);
  EXPECT_EQ(IntAt(*info.Find(3)->AsMap(), 1), 55);  // 40 and the claimed 15 points
  const Map other = book->InfoReply("u2");
  EXPECT_EQ(ArrayAt(other, 0).size(), 2u);  // another person's list stays
}

}  // namespace
}  // namespace stand_in
