// Seats, players, their derived scores and streams, and who is active.
#include "table/model/players.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "table/model/active_turn.h"
#include "table/model/player_activity_setter.h"
#include "table/model/players_mapping.h"

namespace game {
namespace {

// Opponents take seats 0 upwards, starting with the actor after the local player and wrapping
// round after the last actor.
TEST(SeatFormulaTest, OpponentsSitFromTheLocalPlayerOnwards) {
  // For each room size and local actor: the actor at seats 0, 1, 2 (-1 past the room).
  struct Case {
    int max, local;
    std::vector<int> actor_at_seat;
  };
  const Case cases[] = {
      {2, 1, {2}},       {2, 2, {1}},       {3, 1, {2, 3}},    {3, 2, {3, 1}},    {3, 3, {1, 2}},
      {4, 1, {2, 3, 4}}, {4, 2, {3, 4, 1}}, {4, 3, {4, 1, 2}}, {4, 4, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.max << " players, local " << c.local);
    for (std::size_t seat = 0; seat < c.actor_at_seat.size(); ++seat) {
      // With 4 players and local actor 3, actor 4 gets (3 + 4 - 3) % 4 = 0, actor 1 gets (0 + 4 -
      // 3) % 4 = 1 and actor 2 gets 2.
      EXPECT_EQ(PlayersMapping::SeatOf(c.actor_at_seat[seat], c.local, c.max),
                static_cast<int>(seat));
    }
    // The formula as the server text writes it gives the same seats.
    for (int actor = 1; actor <= c.max; ++actor) {
      EXPECT_EQ(PlayersMapping::SeatOf(actor, c.local, c.max),
                (actor - 1 + c.max - (c.local % c.max)) % c.max);
    }
    // The local player also gets a number, one past the last opponent in the room. Callers must
    // tell it apart before using the result as an opponent seat.
    EXPECT_EQ(PlayersMapping::SeatOf(c.local, c.local, c.max), c.max - 1);
  }
  // An empty room gives no seat instead of dividing by zero.
  EXPECT_FALSE(PlayersMapping::SeatOf(1, 1, 0));
  // Hostile actor numbers neither overflow nor give a negative seat.
  EXPECT_EQ(PlayersMapping::SeatOf(INT_MIN, 1, 4), 2);  // (-2^31 - 2) mod 4
  EXPECT_GE(*PlayersMapping::SeatOf(INT_MAX, INT_MIN, 3), 0);
  // List entries count from 0 and actors from 1. The table has four places, so entry 4 belongs to
  // nobody.
  EXPECT_EQ(PlayersMapping::ActorOfEntry(0), 1);
  EXPECT_FALSE(PlayersMapping::ActorOfEntry(4));
}

TEST(PlayersTest, PlayerCountFillsTheInRoomListAndLookupsFollowIt) {
  Players players;
  for (int i = 0; i < 3; ++i) players.Seat(i).SetID(i + 2);
  std::vector<std::size_t> in_room_seen_by_observer;
  // Changes() leaves out the current value, so the two counts set below are the two notifications
  // recorded.
  auto sub = players.PlayerCountReactive().Changes().Subscribe(
      [&](int) { in_room_seen_by_observer.push_back(players.OtherPlayers().size()); });
  players.SetPlayerCount(4);
  // The first observer call sees the list still empty and the second sees the three opponents of
  // the room of four. Code that reads OtherPlayers in this callback gets the previous room.
  players.SetPlayerCount(2);
  // Observers are told before the list is refilled.
  EXPECT_EQ(in_room_seen_by_observer, (std::vector<std::size_t>{0, 3}));
  ASSERT_EQ(players.OtherPlayers().size(), 1u);
  // The casts pick the overload. Id 3 sits at seat 1, outside a room of two: the lookup through
  // IPlayers stops at the room, while the one through IPlayersReactive still finds the seat.
  EXPECT_EQ(PlayerExtensions::GetPlayer(static_cast<IPlayers&>(players), 3), nullptr);
  EXPECT_EQ(PlayerExtensions::GetPlayer(static_cast<IPlayersReactive&>(players), 3),
            &players.Seat(1));
  EXPECT_EQ(PlayerExtensions::PlayerCappedByRoom(players).size(), 2u);
  // Zero players leaves an empty list and not minus one opponents. Five is more than the local
  // player and three seats can hold, so it throws.
  players.SetPlayerCount(0);
  EXPECT_TRUE(players.OtherPlayers().empty());
  EXPECT_THROW(players.SetPlayerCount(5), std::out_of_range);
}

TEST(PlayersTest, DisposeBonesEmptiesSeatsOutsideTheRoomToo) {
  Players players;
  players.SetPlayerCount(2);
  // In a room of two just seat 0 is taken, so seat 2 checks that clean-up does not stop at the
  // in-room list.
  players.Seat(2).AddFromInitialDraw({BoneOnHand::Dummy(), BoneOnHand::Dummy()});
  players.Local().RevealedBones().Add(BoneOnHand(3));
  players.DisposeBones();
  EXPECT_TRUE(players.Seat(2).BonesOnHand().Empty());
  EXPECT_TRUE(players.Local().RevealedBones().Empty());
}

TEST(PlayerScoresTest, DerivedScoresHoldTheirTrueValueFromTheFirstRead) {
  Player player;
  player.RoundScores().Add(5);
  player.RoundScores().Add(10);
  // Read after the scores arrived (a table built mid-game): no wait for the next change.
  std::vector<int> totals, currents;
  // Subscribing hands over the current value at once: the total is 5 + 10 = 15 and the current
  // round is the last entry, 10.
  auto a = player.TotalScore().Value().Subscribe([&](int v) { totals.push_back(v); });
  auto b = player.CurrentRoundScore().Value().Subscribe([&](int v) { currents.push_back(v); });
  EXPECT_EQ(totals, std::vector<int>{15});
  EXPECT_EQ(currents, std::vector<int>{10});
  // The total becomes 7 + 10 = 17. The last entry has not changed, so subscribers of the current
  // round are not told again.
  player.RoundScores().Replace(0, 7);  // an earlier round: only the total moves
  EXPECT_EQ(totals, (std::vector<int>{15, 17}));
  EXPECT_EQ(currents, std::vector<int>{10});
  player.RoundScores().Replace(1, 12);
  EXPECT_EQ(totals.back(), 19);
  EXPECT_EQ(currents.back(), 12);
  // The running total is 19, and one INT_MAX on top already exceeds an int, so the sum has to be
  // limited.
  player.RoundScores().Add(INT_MAX);
  player.RoundScores().Add(INT_MAX);
  EXPECT_EQ(player.TotalScore().Get(), INT_MAX);  // clamped, not wrapped
  player.RoundScores().Clear();
  EXPECT_EQ(player.TotalScore().Get(), 0);
  EXPECT_EQ(player.CurrentRoundScore().Get(), 0);
}

TEST(PlayerStreamsTest, TimerStartsAtZeroAndDrawsAppendBeforeTheyAreTold) {
  Player player;
  std::vector<int> timer;
  // The subscriber gets the resting value 0 at once, and StopTimer is seen as another 0. A zero
  // therefore means that no timer runs.
  auto a = player.TurnTimer().Subscribe([&](int v) { timer.push_back(v); });
  player.StartTimer(15);
  player.StopTimer();
  EXPECT_EQ(timer, (std::vector<int>{0, 15, 0}));

  std::size_t hand_when_told = 0;
  // The callback reads the hand itself: a count of 1 shows that the bone was stored before the
  // stream announced it.
  auto b = player.BonesFromBoneyard().Subscribe(
      [&](BoneOnHand) { hand_when_told = player.BonesOnHand().Count(); });
  player.AddFromBoneyard(BoneOnHand(4));
  EXPECT_EQ(hand_when_told, 1u);

  // The hand is now 4, 9, so swapping 0 and 1 gives 9, 4, and index 2 lies just past the end.
  player.AddFromBoneyard(BoneOnHand(9));
  player.SwapBones(0, 1);
  EXPECT_EQ(player.BonesOnHand().Items(), (std::vector<BoneOnHand>{BoneOnHand(9), BoneOnHand(4)}));
  EXPECT_THROW(player.SwapBones(0, 2), std::out_of_range);
  EXPECT_EQ(player.ConnectionState(), ConnectionState::LeftRoom);
}

TEST(PlayerActivitySetterTest, OnlyThePlayerWithTheActiveIdIsActive) {
  auto players = std::make_shared<Players>();
  auto turn = std::make_shared<ActiveTurn>();
  players->Local().SetID(1);
  players->Seat(0).SetID(2);
  // Two seats share the id -1. When the turn is later set to null, neither may be taken for the
  // active player.
  players->Seat(1).SetID(-1);
  players->Seat(2).SetID(-1);
  PlayerActivitySetter setter(players, turn);
  turn->SetActivePlayer(&players->Seat(0));
  setter.Initialize();  // the current value is applied at once
  EXPECT_FALSE(players->Local().IsActive());
  EXPECT_TRUE(players->Seat(0).IsActive());
  turn->SetActivePlayer(&players->Local());
  EXPECT_TRUE(players->Local().IsActive());
  EXPECT_FALSE(players->Seat(0).IsActive());
  turn->SetActivePlayer(nullptr);
  for (Player* p : players->GetAllPlayers()) EXPECT_FALSE(p->IsActive());
  // After Dispose the setter no longer follows the turn, so the local player keeps the inactive
  // state written before.
  setter.Dispose();
  turn->SetActivePlayer(&players->Local());
  EXPECT_FALSE(players->Local().IsActive());
}

}  // namespace
}  // namespace game
