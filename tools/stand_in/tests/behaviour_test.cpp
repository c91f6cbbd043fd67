// What tests make the stand-in do: authentication refusals, custom operations, pushes, room
// plug-ins, pings and silence, fault modes and scripted mode.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server_fixture.h"
#include "stand_in/realtime_data.h"

namespace stand_in::testing {
namespace {

using BehaviourTest = ServerFixture;

TEST_F(BehaviourTest, AuthenticationIsRefusedAsConfigured) {
  struct Case {
    std::int16_t code;
    const char* message;
    std::optional<Role> refused_on;
  };
  const Case cases[] = {
      {return_code::kWrongParams, "Wrong auth params", std::nullopt},
      {32755, "Version not allowed", Role::kMaster},
      {32755, "Version not allowed", Role::kGame},
  };
  // A new refusal replaces the one before: the third case expects the master to accept again after
  // the second had it refuse. Where refused_on is empty, both servers must refuse.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    server_.RefuseAuthentication(c.code, c.message, c.refused_on);
    for (Role role : {Role::kMaster, Role::kGame}) {
      RawClient client(role == Role::kMaster ? server_.MasterPort() : server_.GamePort());
      const Value reply = SignIn(client, "u");
      if (!c.refused_on || *c.refused_on == role) {
        // Key 0 repeats the operation, 2 holds the message and 3 the return code. The whole reply
        // is compared, so an unexpected parameter map under key 1 would fail too.
        EXPECT_EQ(reply, Value(Map{{0, op::kAuthenticate}, {2, c.message}, {3, c.code}}));
        // A refusal leaves the connection open but not signed in, so the lobby join is answered
        // with an error and not with silence.
        client.Request(op::kJoinLobby, ClientParams({{0, "tessoria"}}));
        EXPECT_EQ(ReturnCodeOf(*client.NextOf(op::kJoinLobby)), return_code::kNotAuthenticated);
      } else {
        EXPECT_EQ(ReturnCodeOf(reply), 200);
      }
    }
  }
  server_.AcceptAuthentication();
  RawClient client(server_.MasterPort());
  EXPECT_EQ(ReturnCodeOf(SignIn(client, "u")), 200);
  // The same connection signs in a second time, which is an error even though the first attempt
  // succeeded.
  EXPECT_EQ(ReturnCodeOf(SignIn(client, "u")), return_code::kAlreadyAuth);
}

TEST_F(BehaviourTest, CustomOperationsAreAnsweredFromTheTable) {
  // Echoes the user id and the parameters, to show that a handler sees both. An empty optional, as
  // for operation 51 below, means that no answer is sent.
  server_.SetOperation(145, [](const OperationContext& context, const Value& params) {
    OperationAnswer answer;
    answer.payload = Map{{0, context.user_id}, {1, params}};
    return std::optional<OperationAnswer>(answer);
  });
  server_.SetOperationAnswer(147, OperationAnswer{Map{{0, "shop"}}, 200, {}});
  server_.SetOperation(
      51, [](const OperationContext&, const Value&) { return std::optional<OperationAnswer>(); });
  RawClient master(server_.MasterPort());
  SignIn(master, "ua");

  master.Request(145, ClientParams({{0, 7}}));
  EXPECT_EQ(*master.NextOf(145),
            Value(Map{{0, 145}, {1, Map{{0, "ua"}, {1, Map{{0, 7}}}}}, {3, 200}}));
  master.Request(147, Map{});
  EXPECT_EQ(ParamsOf(*master.NextOf(147)), (Map{{0, "shop"}}));
  master.Request(51, ClientParams({{0, 5}}));
  // The ping goes out after the request, so a pong with nothing before it shows that 51 got no
  // answer, without waiting for a timeout.
  EXPECT_TRUE(master.NothingPendingBeforePong()) << "operation 51 must stay unanswered";
  master.Request(199, Map{});
  // A code missing from the table gets an error that depends on the server: this one on the
  // master, kNonImplementedRoomCmd for the same 199 inside a room.
  EXPECT_EQ(ReturnCodeOf(*master.NextOf(199)), return_code::kNonImplementedLobbyCmd);

  RawClient game(server_.GamePort());
  ASSERT_EQ(EnterGame(game, "ua", "table", true), 1);
  game.Request(145, Map{});
  EXPECT_EQ(ReturnCodeOf(*game.NextOf(145)), 200);
  game.Request(199, Map{});
  EXPECT_EQ(ReturnCodeOf(*game.NextOf(199)), return_code::kNonImplementedRoomCmd);
}

TEST_F(BehaviourTest, PushesFollowTheirTriggerOrGoOutAtOnce) {
  server_.AddPush(Push::Fixed(PushTrigger::kLobbyJoined, 130, OperationAnswer{Map{{0, 12}}}));
  Push per_user;
  per_user.trigger = PushTrigger::kAuthenticated;
  per_user.role = Role::kMaster;
  per_user.code = 74;
  // Called with the session when the trigger fires; returning nullopt skips the push for that
  // user.
  per_user.make = [](const SessionInfo& session) -> std::optional<OperationAnswer> {
    if (session.user_id != "vip") return std::nullopt;
    return OperationAnswer{Map{{0, "chest"}}};
  };
  server_.AddPush(per_user);

  RawClient plain(server_.MasterPort());
  EnterLobby(plain, "plain");
  // Next takes whatever message comes first, so this checks the position of the push as well as
  // its content.
  std::optional<Value> info = plain.Next();  // right after the lobby reply
  ASSERT_TRUE(info);
  EXPECT_EQ(*info, Value(Map{{0, 130}, {1, Map{{0, 12}}}, {3, 200}}));
  EXPECT_TRUE(plain.NothingPendingBeforePong()) << "no chest push for this user";

  RawClient vip(server_.MasterPort());
  SignIn(vip, "vip");
  std::optional<Value> chest = vip.Next();  // right after the authentication reply
  ASSERT_TRUE(chest);
  EXPECT_EQ(*chest->Get(0), Value(74));

  // Needs no trigger: it goes to the sessions of the user named, in the middle of an open
  // connection.
  server_.PushNow(SessionSelector::User("plain"), 74, OperationAnswer{Map{{0, "now"}}});
  EXPECT_EQ(ParamsOf(*plain.NextOf(74)), (Map{{0, "now"}}));
}

TEST_F(BehaviourTest, DataFilesFillOperationsAndPushes) {
  // The JSON notation covers what JSON cannot express: a key such as "0" becomes the integer 0,
  // "$s:1" keeps the string "1", "$ext42" makes an ExtInt and "$bin" reads hex bytes. The replies
  // below show the outcome, with the string key "1" and the integer key 2 side by side in one map.
  const nlohmann::json data = nlohmann::json::parse(R"({
    "operations": [
      {"code": 145, "payload": {"0": {"$s:1": "text key", "2": [1, {"$ext42": 3}]}}},
      {"code": 60, "payload": {}, "return_code": 5008, "debug": "NOT_ENOUGH_MONEY"}
    ],
    "pushes": [{"trigger": "lobby_joined", "code": 130, "payload": {"0": {"$bin": "00 ff"}}}]
  })");
  std::string error;
  ASSERT_TRUE(ApplyRealtimeData(server_, data, &error)) << error;
  RawClient master(server_.MasterPort());
  EnterLobby(master, "ua");
  EXPECT_EQ(ParamsOf(*master.NextOf(130)), (Map{{0, Binary{{0x00, 0xff}}}}));
  master.Request(145, Map{});
  EXPECT_EQ(ParamsOf(*master.NextOf(145)),
            (Map{{0, Map{{"1", "text key"}, {2, Array{1, ExtInt{3}}}}}}));
  master.Request(60, Map{});
  const Value refused = *master.NextOf(60);
  EXPECT_EQ(ReturnCodeOf(refused), 5008);
  EXPECT_EQ(*refused.Get(2), Value("NOT_ENOUGH_MONEY"));

  // An unknown trigger name makes the call return false.
  EXPECT_FALSE(ApplyRealtimeData(server_, nlohmann::json::parse(R"({"pushes": [{"code": 1,
      "trigger": "never"}]})"),
                                 &error));
}

// A plug-in that answers events itself: the server's own events carry sender 0.
class EchoReferee : public IRoomPlugin {
 public:
  // Addressed to the new actor alone, so a player who is already in the room does not hear it.
  void OnActorJoined(IRoomContext& room, int actor_nr, bool rejoined) override {
    room.SendEvent({actor_nr}, 12, Map{{0, rejoined}});
  }
  void OnRaiseEvent(IRoomContext& room, const RaisedEvent& event) override {
    // The event goes out with sender 0, so the number of the actor who raised it travels in the
    // data under key 1.
    room.BroadcastEvent(10, Map{{0, event.code}, {1, event.sender}}, 0, event.sender);
    room.SetRoomProperties(Map{{"last", event.sender}});
  }
  CustomOperationOutcome OnCustomOperation(IRoomContext& room, int actor_nr, std::uint8_t code,
                                           const Value&) override {
    // Pass hands the request on to the server's operation table; 200 is answered here with the
    // actor's number and the count of actors in the room.
    if (code != 200) return CustomOperationOutcome::Pass();
    return CustomOperationOutcome::Answer(
        OperationAnswer{Map{{0, actor_nr}, {1, static_cast<int>(room.Actors().size())}}});
  }
};

TEST_F(BehaviourTest, RoomPluginsHearEventsAndOperationsAndSpeakAsTheServer) {
  // Registers a factory under a name. The room gets its plug-in because its create request asks
  // for "referee".
  server_.RegisterPlugin("referee",
                         [](const RoomSetup&) { return std::make_unique<EchoReferee>(); });
  RawClient a(server_.GamePort());
  SignIn(a, "ua");
  a.Request(op::kCreateGame, CreateRequest("match", 2, "referee"));
  ASSERT_EQ(ReturnCodeOf(*a.NextOf(op::kCreateGame)), 200);
  std::optional<Value> welcome = a.NextOf(op::kRaiseEvent);  // after the join reply
  ASSERT_TRUE(welcome);
  // Key 4 is the sender, 0 for the server. The event's own code, 12, and its data sit inside the
  // parameters.
  EXPECT_EQ(*welcome,
            Value(Map{{0, 14}, {1, Map{{0, 12}, {1, Map{{0, false}}}}}, {3, 200}, {4, 0}}));
  RawClient b(server_.GamePort());
  ASSERT_EQ(EnterGame(b, "ub", "match", false), 2);
  ASSERT_TRUE(b.NextOf(op::kRaiseEvent));

  b.Request(op::kRaiseEvent, ClientParams({{0, Value::U8(10)}, {1, Map{}}}));
  std::optional<Value> to_a = a.NextOf(op::kRaiseEvent);
  ASSERT_TRUE(to_a);
  EXPECT_EQ(*to_a->Get(4), Value(0));
  // The outer 10 is the code of the plug-in's event. The inner map repeats the code that was
  // raised, also 10, and names actor 2 as its sender.
  EXPECT_EQ(ParamsOf(*to_a), (Map{{0, 10}, {1, Map{{0, 10}, {1, 2}}}}));
  std::optional<Value> props = b.NextOf(op::kSetRoomProperties);
  ASSERT_TRUE(props);
  EXPECT_EQ(ParamsOf(*props), (Map{{4, Map{{"last", 2}}}}));

  b.Request(200, Map{});
  EXPECT_EQ(ParamsOf(*b.NextOf(200)), (Map{{0, 2}, {1, 2}}));
  b.Request(201, Map{});  // passed on to the table, which has nothing for it
  EXPECT_EQ(ReturnCodeOf(*b.NextOf(201)), return_code::kNonImplementedRoomCmd);
}

TEST_F(BehaviourTest, PingsAreAnsweredUnlessTheServerIsSilent) {
  server_.SetOperationAnswer(145, OperationAnswer{});
  RawClient master(server_.MasterPort());
  master.Ping();  // before authentication too
  std::optional<std::vector<std::uint8_t>> pong = master.NextPayload();
  ASSERT_TRUE(pong);
  // A map of one entry, with key 0 and value 0x65, or 101.
  EXPECT_EQ(ToHex(*pong), "81 00 65");

  SignIn(master, "ua");
  server_.SetSilent(true, Role::kMaster);
  master.Ping();
  master.Request(145, Map{});
  std::optional<Value> next = master.Next();
  ASSERT_TRUE(next);
  // Silence holds back pongs but not answers. The ping was sent first, so a pong would have been
  // read here ahead of the reply to 145.
  EXPECT_EQ(*next->Get(0), Value(145)) << "the ping must go unanswered";

  RawClient game(server_.GamePort());
  EXPECT_TRUE(game.NothingPendingBeforePong()) << "silence was set for the master only";
  server_.SetSilent(false);
  EXPECT_TRUE(master.NothingPendingBeforePong());
}

TEST_F(BehaviourTest, ImmediateFaultsWriteExactlyWhatTheySay) {
  // The first four bytes are the body length, lowest byte first. The truncated case has a correct
  // length of 3, but its map announces two entries and holds one; the short extension carries 3
  // data bytes where an ExtInt needs 4; the last case is a negative length with no body.
  const std::pair<MalformedKind, const char*> cases[] = {
      {MalformedKind::kNotMessagePack, "01 00 00 00 c1"},
      {MalformedKind::kNotAMap, "04 00 00 00 93 01 02 03"},
      {MalformedKind::kTruncated, "03 00 00 00 82 00 01"},
      {MalformedKind::kShortExtInt, "0c 00 00 00 82 00 01 01 81 00 c7 03 2a 01 02 03"},
      {MalformedKind::kCodeNotAByte, "04 00 00 00 81 00 a1 78"},
      {MalformedKind::kPongAsShort, "05 00 00 00 81 00 d1 00 65"},
      {MalformedKind::kTopLevelNil, "01 00 00 00 c0"},
      {MalformedKind::kNegativeLength, "ff ff ff ff"},
  };
  RawClient client(server_.MasterPort());
  // A finished connect on the client side does not prove that the server has a session yet. The
  // faults go to existing sessions, so one sent too early could reach nobody.
  ASSERT_TRUE(client.NothingPendingBeforePong());  // the session exists
  for (const auto& [kind, hex] : cases) {
    SCOPED_TRACE(MalformedKindName(kind));
    server_.SendMalformedFrame(SessionSelector::All(), kind);
    // Reads exactly as many bytes as expected, so a surplus byte would turn up in the next case
    // and fail it.
    EXPECT_EQ(ToHex(client.RawBytes(FromHex(hex).size())), hex);
  }
  server_.SendOversizeLength(SessionSelector::All());
  // Lowest byte first this is 0x01000001, or 16777217: one more than 16 MiB.
  EXPECT_EQ(ToHex(client.RawBytes(4)), "01 00 00 01");
  EXPECT_TRUE(client.RawBytes(1, std::chrono::milliseconds(50)).empty())
      << "nothing follows the oversize length";

  // Taken before the reset, so the wait below looks at journal entries from this point on and
  // cannot miss a close that happens quickly.
  const std::uint64_t mark = server_.JournalMark();
  server_.ResetConnections(SessionSelector::OfRole(Role::kMaster));
  EXPECT_EQ(client.WaitForEnd(), RawClient::End::kReset);
  EXPECT_TRUE(server_.WaitFor([](const JournalEntry& e) { return e.kind == JournalKind::kClosed; },
                              kWait, mark));
}

TEST_F(BehaviourTest, FaultRulesReplaceTheAnswerOfMatchingRequests) {
  server_.SetOperationAnswer(145, OperationAnswer{});
  RawClient master(server_.MasterPort());
  SignIn(master, "ua");

  // The last field is the number of requests the rule applies to. After one use the table answers
  // again, as the second request shows.
  server_.AddFaultRule({Role::kMaster, 145, FaultAction::NoAnswer(), 1});
  master.Request(145, Map{});
  EXPECT_TRUE(master.NothingPendingBeforePong());
  master.Request(145, Map{});  // the rule was used up
  EXPECT_EQ(ReturnCodeOf(*master.NextOf(145)), 200);

  // Without a role the rule is not tied to one server. The expected bytes have no length in front,
  // because NextPayload gives the body of the frame.
  server_.AddFaultRule({std::nullopt, 145, FaultAction::Malformed(MalformedKind::kNotAMap), 1});
  master.Request(145, Map{});
  EXPECT_EQ(ToHex(*master.NextPayload()), "93 01 02 03");

  server_.AddFaultRule({Role::kMaster, 145, FaultAction::Slow(std::chrono::milliseconds(150)), 1});
  const auto sent = std::chrono::steady_clock::now();
  master.Request(145, Map{});
  ASSERT_TRUE(master.NextOf(145));
  // Checks a lower bound only, with the clock started before the request; an upper bound would
  // fail on a slow machine.
  EXPECT_GE(std::chrono::steady_clock::now() - sent, std::chrono::milliseconds(150));

  server_.SetAnswerDelay(std::chrono::milliseconds(100));
  const auto pinged = std::chrono::steady_clock::now();
  master.Request(145, Map{});
  master.Ping();
  std::optional<Value> first = master.Next();
  ASSERT_TRUE(first);
  // The ping was sent right behind the request, so its pong must wait its turn and not overtake
  // the delayed answer.
  EXPECT_EQ(*first->Get(0), Value(145)) << "the order holds under the delay";
  EXPECT_EQ(master.Next(), PongMessage());
  EXPECT_GE(std::chrono::steady_clock::now() - pinged, std::chrono::milliseconds(100));
  // Sets the delay back to zero, so the reset below is tested by itself.
  server_.SetAnswerDelay({});

  server_.AddFaultRule({Role::kMaster, op::kCreateRoom, FaultAction::Reset(), 1});
  master.Request(op::kCreateRoom, CreateRequest("r", 2, "default"));
  EXPECT_EQ(master.WaitForEnd(), RawClient::End::kReset);
}

TEST_F(BehaviourTest, BrokenClientInputResetsTheConnection) {
  // The oversize case sends a length of 16 MiB plus one and no body, so the length alone must be
  // enough for a refusal. The last case is valid MessagePack, but an array where a request has to
  // be a map.
  const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
      {"negative length", FromHex("ff ff ff ff")},
      {"oversize length", LengthField(16 * 1024 * 1024 + 1)},
      {"not MessagePack", MakeFrame(FromHex("c1"))},
      {"not a request", MakeFrame(FromHex("93 01 02 03"))},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    // Each case takes its own mark, so the bad-input entry of an earlier case cannot satisfy this
    // wait. The client is new each time because the reset ends its connection.
    const std::uint64_t mark = server_.JournalMark();
    RawClient client(server_.MasterPort());
    client.SendBytes(bytes);
    EXPECT_EQ(client.WaitForEnd(), RawClient::End::kReset);
    EXPECT_TRUE(server_.WaitFor(
        [](const JournalEntry& e) { return e.kind == JournalKind::kBadInput; }, kWait, mark));
  }
}

TEST_F(BehaviourTest, AScriptChecksEachRequestAndAnswersAsWritten) {
  Reply welcome = Reply::Ok(op::kAuthenticate);
  welcome.debug_message = "scripted";
  Script script;
  script.Expect(Role::kMaster, op::kAuthenticate, "sign-in").Answer(welcome);
  // Checks the parameters but leaves the reply to the server's normal handling, so scripted and
  // ordinary answers can be mixed in one script.
  script.Expect(Role::kMaster, op::kJoinLobby).WithParams(Map{{0, "tessoria"}}).AnswerDefault();
  // The request is compared byte by byte, so number widths count as well: both keys are 5-byte
  // int32 values (d2), 145 is a uint8 (cc 91) and 80 is the empty map. The two Answer calls send
  // two messages for this one request.
  script.Expect(Role::kMaster, 145)
      .WithBytes(FromHex("82 d2 00 00 00 00 cc 91 d2 00 00 00 01 80"))
      .Answer(Reply::Ok(145, Map{{0, 1}}))
      .Answer(Reply::Ok(146, Map{}));
  server_.SetScript(script);

  RawClient master(server_.MasterPort());
  EXPECT_EQ(*SignIn(master, "ua").Get(2), Value("scripted"));
  master.Request(op::kJoinLobby, ClientParams({{0, "tessoria"}}));
  EXPECT_EQ(ReturnCodeOf(*master.NextOf(op::kJoinLobby)), 200);
  master.Request(145, Map{});
  EXPECT_EQ(ParamsOf(*master.NextOf(145)), (Map{{0, 1}}));
  EXPECT_TRUE(master.NextOf(146));
  EXPECT_TRUE(server_.WaitForScript(kWait).Passed());

  // A request out of step fails the script and gets no answer.
  Script strict;
  strict.Expect(Role::kMaster, 145);
  // Replaces the finished script while the client stays signed in, so the new script starts
  // directly with operation 145.
  server_.SetScript(strict);
  master.Request(146, Map{});
  const ScriptReport report = server_.WaitForScript(kWait);
  EXPECT_FALSE(report.Passed());
  ASSERT_EQ(report.failures.size(), 1U);
  // Looks for part of the message only, so the text around it can change without breaking the
  // test.
  EXPECT_NE(report.failures[0].find("expected op 145"), std::string::npos) << report.failures[0];
  // The pong shows that the connection outlives the failed script and that 146 got no reply.
  EXPECT_TRUE(master.NothingPendingBeforePong());
}

}  // namespace
}  // namespace stand_in::testing
