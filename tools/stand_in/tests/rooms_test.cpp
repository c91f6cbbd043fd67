// The master-to-game-server road and life in a room, through raw sockets.

#include <gtest/gtest.h>

#include "server_fixture.h"

namespace stand_in::testing {
namespace {

using RoomsTest = ServerFixture;

// The name the master gives the room is the thread through this test: A learns it from the create
// reply, B from the random match, and both use it on the game server. A enters first and gets
// actor number 1, B gets 2, and later checks tell the two apart by those numbers.
TEST_F(RoomsTest, TwoClientsMeetInOneRoomThroughTheMasterAndExchangeAnEvent) {
  RawClient master_a(server_.MasterPort());
  RawClient master_b(server_.MasterPort());
  EnterLobby(master_a, "ua");
  EnterLobby(master_b, "ub");

  // The "C0" value is what B's random join matches on, since B sends no room name. Both sides must
  // carry 100 for the match to succeed.
  master_a.Request(op::kCreateRoom, CreateRequest("", 2, "default", Map{{"C0", 100}}));
  std::optional<Value> created = master_a.NextOf(op::kCreateRoom);
  ASSERT_TRUE(created);
  EXPECT_EQ(ReturnCodeOf(*created), 200);
  EXPECT_EQ(*created->Get(2), Value(server_.GameAddress()));
  const Map room = ParamsOf(*created);
  // The name is dereferenced on the next line, so a missing or non-string key 0 has to end the
  // test here.
  ASSERT_TRUE(room.Find(0) && room.Find(0)->IsString());
  const std::string name = *room.Find(0)->AsString();
  EXPECT_FALSE(name.empty());  // the server names an unnamed room
  // The whole map is compared, so an extra or missing key fails too. The plugin name travels under
  // key 7 in the request but comes back under key 5, where the request holds the lobby name.
  EXPECT_EQ(room,
            (Map{{0, name}, {1, 2}, {2, true}, {3, true}, {4, Map{{"C0", 100}}}, {5, "default"}}));

  master_b.Request(op::kJoinRandomRoom, Map{{"C0", 100}});
  std::optional<Value> matched = master_b.NextOf(op::kJoinRandomRoom);
  ASSERT_TRUE(matched);
  EXPECT_EQ(ReturnCodeOf(*matched), 200);
  EXPECT_EQ(*ParamsOf(*matched).Find(0), Value(name));
  EXPECT_EQ(*matched->Get(2), Value(server_.GameAddress()));

  // Both drop the master and take the room on the game server.
  master_a.Close();
  master_b.Close();
  RawClient game_a(server_.GamePort());
  RawClient game_b(server_.GamePort());
  SignIn(game_a, "ua");
  SignIn(game_b, "ub");
  // The game server is asked for the name the master handed out, not an empty one, so that B's
  // join by name finds the same room.
  game_a.Request(op::kCreateGame, CreateRequest(name, 2, "default", Map{{"C0", 100}}));
  std::optional<Value> a_in = game_a.NextOf(op::kCreateGame);
  ASSERT_TRUE(a_in);
  // Key 1 holds the actor list under 0 and A's own number under 1. The "uid" property comes from
  // A's sign-in, as CreateRequest sends an empty player property map under key 9.
  EXPECT_EQ(*a_in,
            Value(Map{{0, op::kCreateGame},
                      {1, Map{{0, Array{Map{{0, 1}, {1, true}, {2, Map{{"uid", "ua"}}}}}}, {1, 1}}},
                      {3, 200}}));
  game_b.Request(op::kJoinGame, JoinRequest(name, JoinType::kJoinOnly, Map{{"ready", false}}));
  std::optional<Value> b_in = game_b.NextOf(op::kJoinGame);
  ASSERT_TRUE(b_in);
  EXPECT_EQ(ReturnCodeOf(*b_in), 200);
  const Map b_params = ParamsOf(*b_in);
  EXPECT_EQ(*b_params.Find(1), Value(2));
  // The list in a join reply includes the joiner, so B sees A and itself.
  EXPECT_EQ(b_params.Find(0)->AsArray()->size(), 2U);

  std::optional<Value> joined = game_a.NextOf(op::kActorJoined);
  ASSERT_TRUE(joined);
  // B's join sent just "ready"; the "uid" from its sign-in is merged in before A is told.
  EXPECT_EQ(ParamsOf(*joined), (Map{{0, 2}, {1, true}, {2, Map{{"ready", false}, {"uid", "ub"}}}}));

  // An event to everyone else reaches B with A's actor number, and is not echoed to A.
  game_a.Request(op::kRaiseEvent, ClientParams({{0, Value::U8(42)},
                                                {1, ClientParams({{0, "hi"}})},
                                                {2, Array{Value::I16(-1)}}}));
  std::optional<Value> event = game_b.NextOf(op::kRaiseEvent);
  ASSERT_TRUE(event);
  // Key 4 is the sender's actor number, 1 for A. The content under key 1 arrives as it was raised.
  EXPECT_EQ(
      *event,
      Value(Map{{0, op::kRaiseEvent}, {1, Map{{0, 42}, {1, Map{{0, "hi"}}}}}, {3, 200}, {4, 1}}));
  // B already holds the event at this point, so the server has handled it before A is checked for
  // an echo.
  EXPECT_TRUE(game_a.NothingPendingBeforePong());

  // A player property reaches every actor, B's own client included, with B's number.
  game_b.Request(op::kSetPlayerProperties, Map{{"ready", true}});
  for (RawClient* client : {&game_a, &game_b}) {
    std::optional<Value> changed = client->NextOf(op::kSetPlayerProperties);
    ASSERT_TRUE(changed);
    EXPECT_EQ(ParamsOf(*changed), (Map{{"ready", true}}));
    // The number under key 4 is that of the actor whose properties changed, so it is 2 in B's own
    // copy as well as in A's.
    EXPECT_EQ(*changed->Get(4), Value(2));
  }

  // A leaves: the leave is answered, then the connection is reset; B hears that A left.
  Map leave;
  // The key is written as a 32-bit integer, which ClientParams cannot do because it makes byte
  // keys.
  leave.Set(Value::I32(0), "LeaveRequest");
  game_a.Request(op::kLeaveRoom, leave);
  std::optional<Value> left = game_a.NextOf(op::kLeaveRoom);
  ASSERT_TRUE(left);
  EXPECT_EQ(ReturnCodeOf(*left), 200);
  // The reply is read before the wait for the end, which checks the order: answer first, reset
  // second.
  EXPECT_EQ(game_a.WaitForEnd(), RawClient::End::kReset);
  std::optional<Value> gone = game_b.NextOf(op::kActorLeft);
  ASSERT_TRUE(gone);
  EXPECT_EQ(ParamsOf(*gone), (Map{{0, 1}}));
  // The room outlives its creator while B is still in it. The state is read after B has heard of
  // the leave, so the removal has been made by then.
  EXPECT_EQ(server_.Room(name)->actors.size(), 1U);
}

// The refusals in the table run over one connection, so each one must also leave that connection
// usable for the next case.
TEST_F(RoomsTest, MasterRefusesWhatCannotBeServed) {
  RawClient early(server_.MasterPort());
  // No sign-in comes before this request, and that is the reason for the refusal.
  early.Request(op::kJoinLobby, ClientParams({{0, "tessoria"}}));
  EXPECT_EQ(ReturnCodeOf(*early.NextOf(op::kJoinLobby)), return_code::kNotAuthenticated);

  RawClient owner(server_.MasterPort());
  RawClient other(server_.MasterPort());
  EnterLobby(owner, "owner");
  EnterLobby(other, "other");
  // One seat, taken by the owner's create alone: the owner does not go on to the game server, yet
  // a join is answered as full.
  owner.Request(op::kCreateRoom, CreateRequest("solo", 1, "default"));
  ASSERT_EQ(ReturnCodeOf(*owner.NextOf(op::kCreateRoom)), 200);

  struct Case {
    const char* name;
    std::uint8_t op;
    Map params;
    std::int16_t code;
  };
  // "solo" serves the taken name, the full room and the rejoin. It has no properties, so a search
  // for "C0" 999 finds nothing, and EnterLobby has already joined the lobby once.
  const Case cases[] = {
      {"a taken name", op::kCreateRoom, CreateRequest("solo", 2, "default"),
       return_code::kGameAlreadyExists},
      {"a room that does not exist", op::kJoinRoom, JoinRequest("missing", JoinType::kJoinOnly),
       return_code::kGameIdDoesNotExist},
      {"a room whose one seat is promised", op::kJoinRoom, JoinRequest("solo", JoinType::kJoinOnly),
       return_code::kGameIsFull},
      {"a rejoin without a suspended actor", op::kJoinRoom,
       JoinRequest("solo", JoinType::kRejoinOnly), return_code::kRejoinerNotFound},
      {"a random join nothing matches", op::kJoinRandomRoom, Map{{"C0", 999}},
       return_code::kGameNotFound},
      {"the lobby twice", op::kJoinLobby, ClientParams({{0, "tessoria"}}),
       return_code::kJoinedOrJoiningToLobby},
      {"a game-server operation", op::kRaiseEvent, Map{}, return_code::kNonImplementedLobbyCmd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    other.Request(c.op, c.params);
    std::optional<Value> reply = other.NextOf(c.op);
    ASSERT_TRUE(reply);
    EXPECT_EQ(ReturnCodeOf(*reply), c.code);
    // A refusal may come without parameters, in which case Get(1) is null and the check passes.
    // Key 0 is where a successful create or match puts the room name.
    EXPECT_FALSE(reply->Get(1) && ParamsOf(*reply).Contains(0)) << "a refusal names no room";
  }
}

TEST_F(RoomsTest, ADroppedActorIsSuspendedAndRejoinsWithItsNumber) {
  RawClient a(server_.GamePort());
  ASSERT_EQ(EnterGame(a, "ua", "table", true), 1);
  {
    RawClient b(server_.GamePort());
    ASSERT_EQ(EnterGame(b, "ub", "table", false), 2);
    // The first join and the later rejoin both announce number 2, so this one is taken here and
    // cannot pass for the rejoin.
    ASSERT_TRUE(a.NextOf(op::kActorJoined));
  }  // b's socket closes without a leave
  std::optional<Value> suspended = a.NextOf(op::kActorSuspended);
  ASSERT_TRUE(suspended);
  EXPECT_EQ(ParamsOf(*suspended), (Map{{0, 2}}));
  // A suspended actor keeps its place in the list, at index 1 for number 2, and just loses its
  // active flag.
  EXPECT_FALSE(server_.Room("table")->actors[1].active);

  RawClient joiner(server_.GamePort());
  // EnterGame returns 0 for a refusal. The user is the same "ub", so it is the join type alone
  // that decides between this and the rejoin below.
  EXPECT_EQ(EnterGame(joiner, "ub", "table", false, JoinType::kJoinOnly), 0)
      << "a plain join must not take the suspended actor";
  RawClient back(server_.GamePort());
  EXPECT_EQ(EnterGame(back, "ub", "table", false, JoinType::kRejoinOnly), 2);
  std::optional<Value> returned = a.NextOf(op::kActorJoined);
  ASSERT_TRUE(returned);
  EXPECT_EQ(*ParamsOf(*returned).Find(0), Value(2));
  EXPECT_TRUE(server_.Room("table")->actors[1].active);
}

TEST_F(RoomsTest, AnActorThatDoesNotComeBackInTimeIsRemoved) {
  RealtimeServerOptions options;
  options.player_ttl = std::chrono::milliseconds(100);
  // The restart comes before the first socket, since it stops the server the clients would be
  // connected to.
  Restart(options);
  RawClient a(server_.GamePort());
  ASSERT_EQ(EnterGame(a, "ua", "table", true), 1);
  {
    RawClient b(server_.GamePort());
    ASSERT_EQ(EnterGame(b, "ub", "table", false), 2);
  }
  ASSERT_TRUE(a.NextOf(op::kActorSuspended));
  // This wait spans the 100 ms allowed for a return: the actor is first reported suspended, then
  // gone.
  std::optional<Value> left = a.NextOf(op::kActorLeft);
  ASSERT_TRUE(left);
  EXPECT_EQ(ParamsOf(*left), (Map{{0, 2}}));
  RawClient late(server_.GamePort());
  // EnterGame would fold the refusal into 0, so the steps are done by hand to see the return code.
  SignIn(late, "ub");
  late.Request(op::kJoinGame, JoinRequest("table", JoinType::kRejoinOnly));
  EXPECT_EQ(ReturnCodeOf(*late.NextOf(op::kJoinGame)), return_code::kRejoinerNotFound);
}

TEST_F(RoomsTest, RoomAndPlayerPropertiesMergeAndNilDeletes) {
  RawClient a(server_.GamePort());
  ASSERT_EQ(EnterGame(a, "ua", "table", true), 1);
  // Room properties sit under key 4 of the parameters, while player properties further down are
  // the parameter map itself.
  a.Request(op::kSetRoomProperties, ClientParams({{4, Map{{"slots", 2}, {"goal", 101}}}}));
  std::optional<Value> set = a.NextOf(op::kSetRoomProperties);
  ASSERT_TRUE(set);
  EXPECT_EQ(ParamsOf(*set), (Map{{4, Map{{"slots", 2}, {"goal", 101}}}}));
  // A nil value removes "slots"; "goal" is not mentioned and so stays.
  a.Request(op::kSetRoomProperties, ClientParams({{4, Map{{"slots", Value()}}}}));
  ASSERT_TRUE(a.NextOf(op::kSetRoomProperties));
  EXPECT_EQ(server_.Room("table")->properties, (Map{{"goal", 101}}));

  // The entry with the number 7 as key is not stored: the final map has string keys only.
  a.Request(op::kSetPlayerProperties, Map{{"ready", true}, {"frame", 3}, {7, "not a name"}});
  ASSERT_TRUE(a.NextOf(op::kSetPlayerProperties));
  a.Request(op::kSetPlayerProperties, Map{{"frame", Value()}});
  std::optional<Value> deleted = a.NextOf(op::kSetPlayerProperties);
  ASSERT_TRUE(deleted);
  EXPECT_EQ(ParamsOf(*deleted), (Map{{"frame", Value()}}));  // the deletion is announced
  // "uid" from the sign-in survives both updates, "ready" stays from the first, and "frame" is
  // gone after the nil.
  EXPECT_EQ(server_.Room("table")->actors[0].properties, (Map{{"uid", "ua"}, {"ready", true}}));
}

}  // namespace
}  // namespace stand_in::testing
