// The two-server flow end to end on loopback: sign-in, lobby, create, join, random join with
// its create fallback, both rejoin roads, events between two clients, a custom operation and
// leaving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loopback_client.h"

namespace ostrin::e2e {
namespace {

// Each test runs real clients against its own freshly started server, then compares what their
// callbacks recorded with what the clients and the server report. ToLobby must come before ToRoom,
// which issues a room request and waits for Joined. Both service just the client passed to them,
// so a second client's callbacks need a PumpUntil that lists it too. Callbacks push into
// test-local vectors without locks because the test thread services the clients.
class RoomFlowsTest : public LoopbackTest {};

TEST_F(RoomFlowsTest, SignInLobbyAndCreate) {
  LoopbackClient a("alice");
  std::vector<std::string> calls;
  // The handlers go in before ToLobby because the master and lobby messages arrive during it;
  // added later, they would miss the first two entries.
  a->Messages().ConnectedToMaster().Add([&] { calls.push_back("master"); });
  a->Messages().JoinedLobby().Add([&] { calls.push_back("lobby"); });
  a->Messages().CreatedRoom().Add([&] { calls.push_back("created"); });
  a->OnActorJoined().Add(
      [&](const PlayerPtr& p) { calls.push_back("actor " + std::to_string(p->Id())); });
  a->Messages().JoinedRoom().Add([&] { calls.push_back("joined"); });
  ToLobby(a);
  RoomOptions options;
  options.max_players = 4;
  options.plugins = std::vector<std::string>{"tessoria"};
  ToRoom(a, [&] { return a->CreateRoom("table-1", &options); });

  // Comparing the whole list pins the order and also catches a repeated or extra call: the
  // client's own actor is announced after the room is created but before JoinedRoom.
  EXPECT_EQ(calls, (std::vector<std::string>{"master", "lobby", "created", "actor 1", "joined"}));
  EXPECT_EQ(a->Server(), ServerConnection::GameServer);
  EXPECT_EQ(a->CurrentRoom()->Name(), "table-1");
  EXPECT_EQ(a->LocalPlayer()->Id(), 1);
  const auto room = server.Room("table-1");
  ASSERT_TRUE(room);
  EXPECT_EQ(room->max_players, 4);
  EXPECT_EQ(room->plugin, "tessoria");
  ASSERT_EQ(room->actors.size(), 1u);
}

TEST_F(RoomFlowsTest, SecondClientJoinsByNameAndBothSeeEachOther) {
  LoopbackClient a("alice"), b("bob");
  ToLobby(a);
  ToRoom(a, [&] { return a->CreateRoom("table-1"); });
  // Added once a is inside the room, so a's own join as actor 1 is not recorded and the list
  // should hold just 2.
  std::vector<int> a_saw;
  a->OnActorJoined().Add([&](const PlayerPtr& p) { a_saw.push_back(p->Id()); });

  ToLobby(b);
  ASSERT_TRUE(b->JoinRoom("table-1"));
  // Both clients are pumped here instead of calling ToRoom, which would service b alone and leave
  // a's join event unhandled. The two halves of the condition arrive on separate connections, so
  // neither implies the other.
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] {
    return b.State() == ClientStates::Joined && !a_saw.empty();
  })) << b.log.Tail();
  EXPECT_EQ(b->LocalPlayer()->Id(), 2);
  ASSERT_EQ(b->OtherPlayers().size(), 1u);
  EXPECT_EQ(b->OtherPlayers()[0]->UserId(), "alice");
  EXPECT_EQ(a_saw, std::vector<int>{2});
  ASSERT_EQ(a->OtherPlayers().size(), 1u);
  EXPECT_EQ(a->OtherPlayers()[0]->UserId(), "bob");
}

TEST_F(RoomFlowsTest, RandomJoinCreatesWhenNothingMatchesThenMatchesThatRoom) {
  LoopbackClient a("alice"), b("bob");
  // The same options serve as the settings of the room a creates and as what b asks to match; two
  // places leave exactly one free for b.
  RoomOptions options;
  options.max_players = 2;
  options.custom_room_properties =
      OstrinHashtable{{Value("C0"), Value::Int(100)}, {Value("C3"), Value("draw")}};
  ToLobby(a);
  ToRoom(a, [&] { return a->JoinRandomRoom(&options); });
  // Joined looks the same after a match and after a create, so the log line is what shows that the
  // fallback ran.
  EXPECT_TRUE(a.log.Contains("JoinRandomRoom Failed. No open games. Trying to create..."));
  const std::string room_name = a->CurrentRoom()->Name();
  EXPECT_FALSE(room_name.empty()) << "the server names a room created without a name";

  ToLobby(b);
  ToRoom(b, [&] { return b->JoinRandomRoom(&options); });
  EXPECT_EQ(b->CurrentRoom()->Name(), room_name);
  EXPECT_FALSE(b.log.Contains("Trying to create"));
  EXPECT_EQ(b->LocalPlayer()->Id(), 2);
}

TEST_F(RoomFlowsTest, RejoinAfterALostConnectionByEitherRoad) {
  LoopbackClient a("alice"), b("bob");
  ToLobby(a);
  ToRoom(a, [&] { return a->CreateRoom("table-1"); });
  ToLobby(b);
  ToRoom(b, [&] { return b->JoinRoom("table-1"); });
  std::vector<std::string> a_saw;
  a->OnActorSuspended().Add(
      [&](const PlayerPtr& p) { a_saw.push_back("suspended " + std::to_string(p->Id())); });
  a->Messages().OstrinPlayerActivityChanged().Add([&](const PlayerPtr& p) {
    a_saw.push_back(std::string(p->IsActive() ? "active " : "inactive ") + std::to_string(p->Id()));
  });

  // Road one: straight back to the game server.
  server.ResetConnections(stand_in::SessionSelector::User("bob", stand_in::Role::kGame));
  // Waits for both of a's notices about the loss, inactive and suspended, before b reconnects;
  // otherwise the rejoin could overtake them and change the sequence checked below.
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] {
    return b.State() == ClientStates::PeerCreated && a_saw.size() >= 2;
  })) << b.log.Tail();
  EXPECT_EQ(b->CurrentRoom(), nullptr);
  ASSERT_TRUE(b->ReconnectAndRejoin());
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] {
    return b.State() == ClientStates::Joined && a_saw.size() >= 3;
  })) << b.log.Tail();
  // Bob gets his old actor number back instead of a new one, which is what tells a rejoin from a
  // plain join.
  EXPECT_EQ(b->LocalPlayer()->Id(), 2);
  EXPECT_EQ(a_saw, (std::vector<std::string>{"inactive 2", "suspended 2", "active 2"}));

  // Road two: through the master server and the lobby, by the room's name.
  server.ResetConnections(stand_in::SessionSelector::User("bob", stand_in::Role::kGame));
  // ToLobby starts again with ConnectToMaster, so the client must first have noticed the loss and
  // fallen back to PeerCreated.
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return b.State() == ClientStates::PeerCreated; }));
  ToLobby(b);
  ToRoom(b, [&] { return b->RejoinRoom("table-1"); });
  EXPECT_EQ(b->LocalPlayer()->Id(), 2);
  const auto room = server.Room("table-1");
  ASSERT_TRUE(room);
  EXPECT_EQ(room->actors.size(), 2u);
}

TEST_F(RoomFlowsTest, EventRaisedByOneClientReachesTheOther) {
  LoopbackClient a("alice"), b("bob");
  ToLobby(a);
  ToRoom(a, [&] { return a->CreateRoom("table-1"); });
  ToLobby(b);
  ToRoom(b, [&] { return b->JoinRoom("table-1"); });

  struct Received {
    std::uint8_t code;
    Value content;
    int sender;
  };
  std::vector<Received> got;
  b->OnEventCall().Add([&](std::uint8_t code, const Value& content, int sender) {
    got.push_back({code, content, sender});
  });
  const OstrinHashtable chat{{Value::Byte(0), Value("hello")}, {Value::Byte(1), Value::Int(7)}};
  ASSERT_TRUE(a->RaiseEvent(15, &chat));
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return !got.empty(); })) << b.log.Tail();
  EXPECT_EQ(got[0].code, 15);
  EXPECT_EQ(got[0].sender, 1);
  ASSERT_NE(got[0].content.AsTable(), nullptr);
  EXPECT_EQ(got[0].content.AsTable()->Get(Value::Byte(0)), Value("hello"));
  // The server writes small numbers in their shortest form; the reader accepts the width.
  EXPECT_EQ(got[0].content.AsTable()->Get(Value::Byte(1)).TryGetInt(), 7);
}

TEST_F(RoomFlowsTest, CustomOperationRoundTrip) {
  server.SetOperation(
      145,
      [](const stand_in::OperationContext& context,
         const stand_in::Value& params) -> std::optional<stand_in::OperationAnswer> {
        stand_in::OperationAnswer answer;
        answer.payload.Set(0, context.user_id);
        // Key 1 is set only if the request carried key 0. Here {0: "ping-me"} from alice becomes
        // {0: "alice", 1: "ping-me"}.
        if (const stand_in::Value* echo = params.Get(stand_in::Value(0)))
          answer.payload.Set(1, *echo);
        return answer;
      });
  LoopbackClient a("alice");
  ToLobby(a);
  std::vector<OperationResponse> replies;
  // Added after ToLobby, so answers belonging to sign-in or the lobby cannot end up as replies[0].
  a->OnResponse().Add([&](const OperationResponse& r) { replies.push_back(r); });
  const OstrinHashtable request{{Value::Byte(0), Value("ping-me")}};
  ASSERT_TRUE(a->OpCustomCommand(145, &request));
  ASSERT_TRUE(PumpUntil({&a}, [&] { return !replies.empty(); })) << a.log.Tail();
  EXPECT_EQ(replies[0].operation_code, 145);
  EXPECT_EQ(replies[0].return_code, 200);
  ASSERT_NE(replies[0].parameters, nullptr);
  EXPECT_EQ(replies[0].parameters->Get(Value::Byte(0)), Value("alice"));
  EXPECT_EQ(replies[0].parameters->Get(Value::Byte(1)), Value("ping-me"));
}

// The leave is answered, the room ends at once, and the end of the game-server connection
// takes the client back to the master server.
TEST_F(RoomFlowsTest, LeaveIsAnsweredAndTheClientReturnsToTheMasterAtOnce) {
  LoopbackClient a("alice"), b("bob");
  ToLobby(a);
  ToRoom(a, [&] { return a->CreateRoom("table-1"); });
  ToLobby(b);
  ToRoom(b, [&] { return b->JoinRoom("table-1"); });
  std::vector<int> left;
  a->OnActorLeft().Add([&](const PlayerPtr& p) { left.push_back(p->Id()); });
  bool answered = false;
  b->OnLeaveRoom().Add([&] { answered = true; });

  // PumpUntil may take up to 5 s and still succeed, so its result alone would not show a prompt
  // return; the time is measured from before the request.
  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(b->LeaveRoom());
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] {
    return answered && b.State() == ClientStates::ConnectedToMaster && !left.empty();
  })) << b.log.Tail();
  // Well before three lost pings (9 s).
  EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
  EXPECT_EQ(b->CurrentRoom(), nullptr);
  EXPECT_EQ(left, std::vector<int>{2});
  // Unlike the lost connection in the rejoin test, which suspends the actor, a leave removes it
  // from the other client's player list.
  EXPECT_EQ(a->OtherPlayers().size(), 0u);
  EXPECT_EQ(b->Server(), ServerConnection::MasterServer);
}

}  // namespace
}  // namespace ostrin::e2e
