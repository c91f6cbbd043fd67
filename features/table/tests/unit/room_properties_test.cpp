// Seating and the room's and players' properties: the local join, reserved seats, partial room
// updates, score lists, relations, avatars and readiness, from the wire tables onwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/commands/command_executor.h"
#include "core/commands/execution_guard.h"
#include "core/models/player_global_data.h"
#include "core/records/game_creation.h"
#include "core/startup/application_state.h"
#include "engine/signal_bus.h"
#include "ostrin/hashtable.h"
#include "table/protocol/property_reader.h"
#include "table/room/player_network_proxy.h"
#include "table/testing/fake_game_room.h"
#include "wire/connection/connection_signals.h"

namespace game {
namespace {

using ostrin::OstrinHashtable;
using ostrin::Value;
using testing::FakeGameRoom;

// Shape of an occupied "slots" entry. The address carries the name, so a test can tell whose entry
// reached a seat, and the level is a byte while the id is an int, so both widths get read.
OstrinHashtable Profile(const std::string& name, int id) {
  return {{"name", name},
          {"ava", "https://img.example/" + name},
          {"frame", "gold"},
          {"level", Value::Byte(7)},
          {"id", id}};
}

// Wires the real seating models, commands and proxy around one FakeGameRoom. A test fills the
// room's fields, raises an event through Enter, Join, Leave or a Change call, and reads the result
// from players_, room_data_, creation_ or profile_.
class SeatingTest : public ::testing::Test {
 protected:
  SeatingTest() {
    // The executor shares this guard, so the Game context is active before a command can run.
    guard_->ActivateContext(core::ExecutionContext::Game);
    bus_->DeclareSignal<core::JoinedRoomSignal>();
    joined_ = bus_->Subscribe<core::JoinedRoomSignal>([this] { ++joined_signals_; });
    // The commands are built without an executor. Each gets one before proxy_ is initialized,
    // because the proxy runs them in response to room events.
    for (core::RunnableCommand* c :
         std::initializer_list<core::RunnableCommand*>{apply_.get(), copy_.get(), ready_.get()}) {
      c->SetExecutor(executor_);
    }
    proxy_.Initialize();
  }

  // A room of `max` seats where the local player is `local` and the others are already in.
  void Enter(int max, int local, std::vector<int> others) {
    // The fields are all in place before JoinLocal, the last step, raises the join that reads
    // them. room_properties is left alone, so a test sets it before Enter. The local player's
    // properties start empty again on each call.
    room_->max_players = max;
    room_->local = {local, true, true, PlayerProperties{}};
    room_->others.clear();
    // Actor 4 enters inactive whenever it is listed, which gives the tests a seat with a lost
    // connection.
    for (int actor : others)
      room_->others.push_back({actor, false, actor != 4, PlayerProperties{}});
    // The local player is counted as well as the others, so an empty list still means one player.
    room_->player_count = 1 + static_cast<int>(others.size());
    room_->JoinLocal();
  }

  // A refused table is recorded as a failure without ending the test, which then goes on with an
  // empty property set.
  RoomProperties Read(const OstrinHashtable& table) {
    auto read = protocol::ReadRoomProperties(table);
    EXPECT_TRUE(read) << read.ErrorText();
    return read ? read.Value() : RoomProperties{};
  }

  std::shared_ptr<core::ExecutionGuard> guard_ = std::make_shared<core::ExecutionGuard>();
  std::shared_ptr<core::CommandExecutor> executor_ =
      std::make_shared<core::CommandExecutor>(guard_);
  std::shared_ptr<FakeGameRoom> room_ = std::make_shared<FakeGameRoom>();
  std::shared_ptr<Players> players_ = std::make_shared<Players>();
  std::shared_ptr<RoomData> room_data_ = std::make_shared<RoomData>(room_);
  std::shared_ptr<core::PlayerGlobalData> profile_ = std::make_shared<core::PlayerGlobalData>();
  std::shared_ptr<core::GameCreation> creation_ = std::make_shared<core::GameCreation>();
  std::shared_ptr<core::ApplicationState> app_ = std::make_shared<core::ApplicationState>();
  // Read at call time by the lambda given to ready_, so a test may change the list between joins
  // without rebuilding the command.
  std::vector<std::string> active_scenes_;
  std::shared_ptr<engine::SignalBus> bus_ = std::make_shared<engine::SignalBus>();
  std::shared_ptr<HandlePlayerPropertiesChangeCommand> apply_ =
      std::make_shared<HandlePlayerPropertiesChangeCommand>(players_, profile_);
  std::shared_ptr<CopyRoomPropsToCreationSettingsCommand> copy_ =
      std::make_shared<CopyRoomPropsToCreationSettingsCommand>(room_, creation_);
  std::shared_ptr<SetReadyForGameStartCommand> ready_ =
      std::make_shared<SetReadyForGameStartCommand>(room_, app_, [this](std::string_view name) {
        return std::find(active_scenes_.begin(), active_scenes_.end(), name) !=
               active_scenes_.end();
      });
  // Declared after the objects it is given, since members are initialized in declaration order and
  // these pointers would otherwise still be unset.
  PlayerNetworkProxy proxy_{players_, room_data_, room_, apply_, copy_, ready_, bus_};
  engine::Disposable joined_;
  int joined_signals_ = 0;
};

// Seats count on from the local actor and wrap round: seat = (actor - local - 1 + max) % max. With
// max 4 and local 2, actor 3 gets (3 - 2 - 1 + 4) % 4 = 0, actor 4 gets 1 and actor 1 gets 2.
TEST_F(SeatingTest, LocalJoinSeatsEveryActorByTheFormula) {
  Enter(4, 2, {1, 3, 4});
  EXPECT_EQ(players_->PlayerCount(), 4);
  EXPECT_EQ(players_->Local().ID(), 2);
  EXPECT_EQ(players_->Local().ConnectionState(), ConnectionState::Connected);
  EXPECT_EQ(players_->Seat(0).ID(), 3);
  EXPECT_EQ(players_->Seat(1).ID(), 4);
  EXPECT_EQ(players_->Seat(2).ID(), 1);
  EXPECT_EQ(players_->Seat(1).ConnectionState(), ConnectionState::LostConnection);  // inactive
  // One join raises one signal, however many seats it fills.
  EXPECT_EQ(joined_signals_, 1);

  // Leaving and being suspended end in different states. Actor 3 sits at seat 0 and actor 1 at
  // seat 2, by the same formula as the join.
  room_->Leave(3);
  room_->Suspend(1);
  room_->Leave(9);  // unknown: ignored
  EXPECT_EQ(players_->Seat(0).ConnectionState(), ConnectionState::LeftRoom);
  EXPECT_EQ(players_->Seat(2).ConnectionState(), ConnectionState::LostConnection);
}

// Entry i of the slots stands for actor i + 2, because actor 1 has no entry. With local actor 3,
// entry 0 is actor 2 at seat 2, entry 1 is the local player and is skipped, and entry 2 is actor 4
// at seat 0.
TEST_F(SeatingTest, ReservedSeatsFollowTheSlotsTable) {
  // Four-player private room, local actor 3, slots = [nil, A, B].
  OstrinHashtable props{{"C3", "draw"}, {"C2", 4}};
  props.Set(Value("slots"),
            Value::Array({Value(), Value(Profile("A", 11)), Value(Profile("B", 12))}));
  room_->room_properties = Read(props);
  // Reserved beforehand, so finding it opened later proves that the nil entry acted on the slot
  // rather than that it kept an initial state.
  room_data_->OtherPlayerSlots()[2]->SetState(SlotState::Reserved);
  Enter(4, 3, {});
  EXPECT_EQ(room_data_->OtherPlayerSlots()[2]->State(), SlotState::Opened);    // actor 2
  EXPECT_EQ(room_data_->OtherPlayerSlots()[0]->State(), SlotState::Reserved);  // actor 4
  EXPECT_EQ(room_data_->OtherPlayerSlots()[1]->State(), SlotState::Opened);    // untouched
  EXPECT_EQ(players_->Seat(0).Username(), "B");
  EXPECT_EQ(players_->Seat(0).GlobalId(), 12);
  EXPECT_EQ(players_->Seat(0).Level(), 7);
  EXPECT_EQ(players_->Seat(0).AvatarUrl(), "https://img.example/B");
  EXPECT_EQ(players_->Seat(0).AvatarFrameName(), "gold");
  EXPECT_EQ(players_->Seat(1).Username(), "");  // entry 1 was the local player's own seat
}

// The single entry belongs to actor 2. For local actor 1 that is the opponent, whose slot the nil
// opens; for local actor 2 it is the player's own seat, so the opponent's slot keeps its state.
TEST_F(SeatingTest, TwoPlayerSlotsOpenOrSkipTheOnlySeat) {
  OstrinHashtable props;
  props.Set(Value("slots"), Value::Array({Value()}));
  room_->room_properties = Read(props);
  for (int local : {1, 2}) {
    SCOPED_TRACE(local);
    // Set again in each pass, since the first pass leaves the slot opened and the second expects
    // to find it reserved.
    room_data_->OtherPlayerSlots()[0]->SetState(SlotState::Reserved);
    Enter(2, local, {});
    EXPECT_EQ(room_data_->OtherPlayerSlots()[0]->State(),
              local == 1 ? SlotState::Opened : SlotState::Reserved);
  }
}

TEST_F(SeatingTest, PartialRoomUpdateRefreshesTheRecordFromEveryKey) {
  room_->room_properties = Read({{"C0", 500},
                                 {"C1", true},
                                 {"C2", Value::Byte(2)},
                                 {"C3", "block"},
                                 {"C4", 100},
                                 {"currency", 1},
                                 {"C5", "cup"}});
  Enter(2, 1, {});
  EXPECT_EQ(room_data_->GameMode(), "block");
  EXPECT_EQ(room_data_->BetCurrency(), core::RewardType::Tickets);
  EXPECT_EQ(room_data_->TournamentKey(), "cup");
  EXPECT_EQ(creation_->Bet(), 500);

  // The room's record changes beside the update. The bet of 750 is not in the update below, which
  // carries only "C3", so seeing it in creation_ shows that the copy reads the whole record.
  room_->room_properties->mode = "muggins";
  room_->room_properties->bet = 750;
  room_->ChangeRoom(Read({{"C3", "muggins"}}));
  EXPECT_EQ(room_data_->GameMode(), "muggins");
  EXPECT_EQ(room_data_->FinalScore(), 100);
  EXPECT_EQ(room_data_->TournamentKey(), "cup");  // "C5" missing: kept
  EXPECT_EQ(creation_->Mode(), "muggins");
  EXPECT_EQ(creation_->Bet(), 750);
  EXPECT_TRUE(creation_->VsFriends());
  EXPECT_EQ(creation_->Players(), 2);

  // A tournament room's bet is the local player's own.
  room_->local.properties->tournament_bet = 40;
  // The update names only the score, yet it runs the copy again, and that run picks up the
  // tournament bet set above instead of the room's 750.
  room_->ChangeRoom(Read({{"C4", 150}}));
  EXPECT_EQ(creation_->Bet(), 40);

  // The next local join clears the tournament key before applying the room.
  room_->room_properties->tournament_key.reset();
  Enter(2, 1, {});
  EXPECT_EQ(room_data_->TournamentKey(), std::nullopt);
}

// A full room alone is not enough: a running game, an active Game scene or an active GameOver
// scene each blocks readiness by itself.
TEST_F(SeatingTest, ReadinessIsSetOnAFullRoomOnlyOutsideAGame) {
  struct Case {
    bool game_running;
    const char* active_scene;
    int ready_sets;
  };
  const Case cases[] = {{false, "", 1}, {true, "", 0}, {false, "Game", 0}, {false, "GameOver", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.active_scene);
    // The fake counts across cases, so the count starts again from zero in each one.
    room_->ready_sets = 0;
    app_->SetIsGameRunning(c.game_running);
    active_scenes_ = {c.active_scene};
    Enter(2, 1, {});  // not full: never
    // Actor 2 takes the last of the two seats, and this join is what may set the local player
    // ready.
    room_->Join({2, false, true, PlayerProperties{}});
    EXPECT_EQ(room_->ready_sets, c.ready_sets);
    room_->ChangeRoom(RoomProperties{});  // property changes never set it
    room_->ChangeProperties(2, PlayerProperties{});
    EXPECT_EQ(room_->ready_sets, c.ready_sets);
  }
}

// An update writes its keys by index, fills gaps with 0, then cuts the list after the highest
// index it named. Entries below that index which it did not name keep their values.
TEST_F(SeatingTest, ScoreListsGrowAndAreCutAfterTheHighestRound) {
  Enter(2, 1, {2});
  auto read = [](const OstrinHashtable& t) { return protocol::ReadPlayerProperties(t).Value(); };
  room_->ChangeProperties(2, read({{"round_3", 9}, {"memory_0", Value::Short(2)}}));
  Player& seat = players_->Seat(0);
  EXPECT_EQ(seat.RoundScores().Items(), (std::vector<int>{0, 0, 0, 9}));
  EXPECT_EQ(seat.MemoryScores().Items(), (std::vector<int>{2}));
  // The highest index is 4, so the list has five entries. Index 2 keeps its filler 0 and index 3
  // keeps the earlier 9, giving 1 + 2 + 0 + 9 + 5 = 17.
  room_->ChangeProperties(2, read({{"round_0", 1}, {"round_1", 2}, {"round_4", 5}}));
  EXPECT_EQ(seat.RoundScores().Items(), (std::vector<int>{1, 2, 0, 9, 5}));
  EXPECT_EQ(seat.TotalScore().Get(), 17);
  // Naming only index 2 cuts the entries 9 and 5 after it. The current round's score is then the
  // last one left, 4.
  room_->ChangeProperties(2, read({{"round_2", 4}}));
  EXPECT_EQ(seat.RoundScores().Items(), (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(seat.CurrentRoundScore().Get(), 4);
  room_->ChangeProperties(2, read({{"username", "x"}}));  // no score key: lists unchanged
  EXPECT_EQ(seat.RoundScores().Count(), 3u);
}

// Entry i of the relations describes actor i + 1, and -1 makes that player eligible for a friend
// request. In [0, -1, 3] the second entry is actor 2 at seat 0 and the third is actor 3 at seat 1.
TEST_F(SeatingTest, ProfileRelationsAndAvatarAddresses) {
  Enter(4, 1, {2, 3});
  auto read = [](const OstrinHashtable& t) { return protocol::ReadPlayerProperties(t).Value(); };
  OstrinHashtable local{{"level", 12}, {"ready", true}};
  local.Set(Value("relations"), Value::Array({Value(0), Value(-1), Value(3)}));
  room_->ChangeProperties(1, read(local));
  EXPECT_EQ(players_->Local().Level(), 12);
  // The local player's level is copied to the global profile as well as to the seat.
  EXPECT_EQ(profile_->Level(), 12);
  EXPECT_TRUE(players_->Local().IsReady());
  EXPECT_TRUE(players_->Seat(0).EligibleForFriendRequest());  // actor 2: -1
  EXPECT_FALSE(players_->Seat(1).EligibleForFriendRequest());

  // The first entry stands for actor 1, the local player, so the -1 would make that player
  // eligible if an opponent's set were applied.
  room_->ChangeProperties(3, read({{"relations", Value::Array({Value(-1)})}, {"level", 3}}));
  EXPECT_FALSE(players_->Local().EligibleForFriendRequest());  // only the local set counts
  EXPECT_EQ(profile_->Level(), 12);                            // an opponent's level stays its own

  room_->ChangeProperties(2, read({{"avatar", "http://a.example/p.png"}, {"frame", "f"}}));
  EXPECT_EQ(players_->Seat(0).AvatarUrl(), "http://a.example/p.png");
  room_->ChangeProperties(2, read({{"avatar", Value()}, {"frame", Value()}}));  // nil: kept
  EXPECT_EQ(players_->Seat(0).AvatarUrl(), "http://a.example/p.png");
  EXPECT_EQ(players_->Seat(0).AvatarFrameName(), "f");
  // Unlike nil, an address with this scheme is not ignored: it replaces the earlier avatar with an
  // empty one.
  room_->ChangeProperties(2, read({{"avatar", "file:///etc/passwd"}}));
  EXPECT_EQ(players_->Seat(0).AvatarUrl(), "");
  room_->ChangeProperties(7, read({{"level", 99}}));  // nobody at that actor
}

TEST_F(SeatingTest, ClearingOpponentsEmptiesEverySeatedOpponent) {
  Enter(3, 1, {2, 3});
  // Gives the command a name to clear, since the join brought none.
  players_->Seat(0).SetUsername("a");
  ClearOpponentsDataCommand clear(players_);
  // This command is local to the test, so the fixture's constructor has not given it an executor.
  clear.SetExecutor(executor_);
  clear.Run();
  for (int i : {0, 1}) {
    EXPECT_EQ(players_->Seat(i).ID(), -1);
    EXPECT_EQ(players_->Seat(i).GlobalId(), -1);
    EXPECT_EQ(players_->Seat(i).Username(), "");
    EXPECT_EQ(players_->Seat(i).ConnectionState(), ConnectionState::LeftRoom);
  }
}

// A known key with a value of the wrong type, or a malformed score index, makes the read return no
// value at all instead of skipping that key.
TEST(PropertyReaderTest, MalformedSetsAreRefusedWhole) {
  const OstrinHashtable room_cases[] = {
      {{"slots", 3}},
      {{"C3", 5}},
      {{"C1", 1}},
      {{"slots", Value::Array({Value(7)})}},
      {{"slots", Value::Array({Value(OstrinHashtable{{"name", "x"}})})}},  // no "ava"
  };
  for (const auto& props : room_cases) {
    SCOPED_TRACE(Value(props).ToString());
    EXPECT_FALSE(protocol::ReadRoomProperties(props));
  }
  // The part after "round_" must be a non-negative number within a bound. Score lists grow up to
  // the index named, so accepting 99999 would mean a list of 100,000 entries.
  const OstrinHashtable player_cases[] = {
      {{"round_x", 1}}, {{"round_", 1}},       {{"round_-1", 1}},  {{"round_99999", 1}},
      {{"ready", 1}},   {{"round_1", "text"}}, {{"relations", 5}}, {{"avatar", 3}},
  };
  for (const auto& props : player_cases) {
    SCOPED_TRACE(Value(props).ToString());
    EXPECT_FALSE(protocol::ReadPlayerProperties(props));
  }
  // Keys the table does not read are not looked at.
  EXPECT_TRUE(protocol::ReadPlayerProperties({{"boost", 1.5f}, {"uid", Value::Array({})}}));
}

}  // namespace
}  // namespace game
