// The two-server flow of the networking peer, scripted against the fake network: the test
// plays the master and game servers message by message.
#include "ostrin/networking_peer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client_harness.h"

namespace ostrin {
namespace {

using testing::ByteKeyed;
using testing::ClientHarness;
using testing::HarnessOptions;
using testing::kGameAddress;
using testing::OpOf;
using testing::ParamsOf;

// Records the callbacks of one client in the order they are raised.
struct Recorder {
  // The lambdas capture this, so a Recorder has to stay at one address for as long as the client
  // can raise callbacks. A copy would not be subscribed, and its calls would stay empty.
  explicit Recorder(OstrinClient& client) {
    MessageCenter& m = client.Messages();
    m.JoinedLobby().Add([this] { calls.push_back("JoinedLobby"); });
    m.ConnectedToMaster().Add([this] { calls.push_back("ConnectedToMaster"); });
    m.CreatedRoom().Add([this] { calls.push_back("CreatedRoom"); });
    m.JoinedRoom().Add([this] { calls.push_back("JoinedRoom"); });
    m.ResponseError().Add([this](std::int16_t c) { calls.push_back("ResponseError " + N(c)); });
    m.FailedToConnectToOstrin().Add([this](DisconnectCause c) {
      calls.push_back("FailedToConnect " + std::string(ToString(c)));
    });
    m.OstrinCreateRoomFailed().Add([this](std::int16_t c, const std::string& msg) {
      calls.push_back("CreateRoomFailed " + N(c) + " " + msg);
    });
    m.OstrinJoinRoomFailed().Add(
        [this](std::int16_t c, const std::string& msg, const std::string& room) {
          calls.push_back("JoinRoomFailed " + N(c) + " " + msg + " " + room);
        });
    m.OstrinPlayerActivityChanged().Add(
        [this](const PlayerPtr& p) { calls.push_back("ActivityChanged " + N(p->Id())); });
    m.OstrinPlayerPropertiesChanged().Add([this](const PlayerPtr& p, const OstrinHashtable& t) {
      calls.push_back("PlayerProps " + N(p->Id()) + " " + Value(t).ToString());
    });
    // The table arrives as a pointer that can be null. Recording that as "null" lets a test tell a
    // reply without a usable table from an empty one.
    m.RoomPropertiesChanged().Add([this](const OstrinHashtable* t) {
      calls.push_back("RoomProps " + (t ? Value(*t).ToString() : std::string("null")));
    });
    m.PluginReportedError().Add([this](const OperationResponse& r) {
      calls.push_back("PluginError " + N(r.operation_code));
    });
    client.OnEventCall().Add([this](std::uint8_t code, const Value& content, int sender) {
      calls.push_back("Event " + N(code) + " " + content.ToString() + " from " + N(sender));
    });
    client.OnActorJoined().Add(
        [this](const PlayerPtr& p) { calls.push_back("ActorJoined " + N(p->Id())); });
    client.OnActorLeft().Add(
        [this](const PlayerPtr& p) { calls.push_back("ActorLeft " + N(p->Id())); });
    client.OnActorSuspended().Add(
        [this](const PlayerPtr& p) { calls.push_back("ActorSuspended " + N(p->Id())); });
    client.OnRoomCreateOrJoinFailed().Add(
        [this](std::int16_t c) { calls.push_back("RoomCreateOrJoinFailed " + N(c)); });
    // In the create flow the handled operations add no Response entry. The entries appear for code
    // 145, which the peer does not know, and for the custom operation 102.
    client.OnResponse().Add(
        [this](const OperationResponse& r) { calls.push_back("Response " + N(r.operation_code)); });
    client.OnCustomAuthFailed().Add(
        [this](const std::string& text) { calls.push_back("CustomAuthFailed " + text); });
    client.OnLeaveRoom().Add([this] { calls.push_back("LeaveRoom"); });
  }
  // The int parameter widens byte and 16-bit codes, so code 10 is appended as the text "10" and
  // not as a character.
  static std::string N(int v) { return std::to_string(v); }
  // Empties the list while returning it, so the next Take sees just the calls raised in between.
  // Tests use it both to check calls and to discard those of the setup.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }
  std::vector<std::string> calls;
};

class NetworkingPeerTest : public ::testing::Test {
 protected:
  // h has to be declared before rec: members are built in declaration order, and rec subscribes to
  // the client that h owns.
  explicit NetworkingPeerTest(HarnessOptions options = {}) : h(options), rec(*h.client) {}
  ClientHarness h;
  Recorder rec;
};

TEST_F(NetworkingPeerTest, CreateRunsFromMasterToGameServerAndIntoTheRoom) {
  h.ToRoom();
  // Connections are kept in the order they were opened: index 0 is the master server and index 1
  // the game server. The first one stays readable after the switch.
  ASSERT_EQ(h.network.ConnectionCount(), 2u);
  EXPECT_EQ(h.network.At(0).address, "127.0.0.1:4530");
  EXPECT_EQ(h.network.At(1).address, kGameAddress);
  // Both servers got the authentication parameters; the game server got the cached request.
  for (std::size_t i = 0; i < 2; ++i) {
    // front() is the first message on that connection. Authentication has to lead on both servers,
    // before a lobby or room request.
    const OstrinHashtable& auth = h.network.At(i).sent.front();
    EXPECT_EQ(OpOf(auth), CommandCodes::kAuthentication);
    EXPECT_EQ(ParamsOf(auth)->Get(Value("uid")), Value("me"));
  }
  // back() is the last message on the game connection: the create request, rebuilt from the cached
  // request and what the master server answered.
  const OstrinHashtable* create = ParamsOf(h.network.At(1).sent.back());
  ASSERT_NE(create, nullptr);
  EXPECT_EQ(create->Get(Value::Byte(0)), Value("r1"));
  EXPECT_EQ(create->Get(Value::Byte(1)), Value::Byte(4));  // from the master server's reply
  EXPECT_EQ(create->Get(Value::Byte(5)), Value("tessoria"));
  EXPECT_EQ(create->Get(Value::Byte(7)), Value("tessoria"));  // the plug-in the master named

  // ConnectedToMaster appears once, so authenticating on the game server raises no second one.
  // CreatedRoom comes before the player's own ActorJoined, and JoinedRoom closes the sequence,
  // when the room and the player list can be read.
  EXPECT_EQ(rec.Take(), (std::vector<std::string>{"ConnectedToMaster", "JoinedLobby", "CreatedRoom",
                                                  "ActorJoined 1", "JoinedRoom"}));
  ASSERT_NE(h.client->CurrentRoom(), nullptr);
  EXPECT_EQ(h.client->CurrentRoom()->Name(), "r1");
  EXPECT_EQ(h.client->CurrentRoom()->MaxPlayers(), 4);
  EXPECT_EQ(h.client->CurrentRoom()->PlayerCount(), 1);
  EXPECT_EQ(h.client->LocalPlayer()->Id(), 1);
  // The local player is in the full list but not among the others, so a room with one actor gives
  // sizes 1 and 0.
  ASSERT_EQ(h.client->GetPlayerList().size(), 1u);
  EXPECT_TRUE(h.client->OtherPlayers().empty());
  EXPECT_TRUE(h.log.Contains(LogLevel::Info, "[NetworkingPeer] ClientState => Joined"));
}

TEST_F(NetworkingPeerTest, JoinReadsTheActorListAndTheirProperties) {
  h.ToLobby();
  ASSERT_TRUE(h.client->JoinRoom("r1"));
  h.Frame();
  EXPECT_EQ(h.LastOp(), MasterCommandCodes::kJoinRoom);
  // The join reply names no room: the requested name is kept.
  OstrinHashtable reply = ClientHarness::MasterRoomReply("ignored");
  // Byte key 0 carries the room name. With it gone, "ignored" cannot reach the client, and the
  // name in the game-server request has to come from JoinRoom("r1").
  reply.Remove(Value::Byte(0));
  // The game server's address travels in the debug text of a successful master reply. This reply
  // therefore makes the client open the second connection.
  h.Reply(MasterCommandCodes::kJoinRoom, 200, reply, kGameAddress);
  h.Accept();
  h.Reply(CommandCodes::kAuthentication, 200);
  const OstrinHashtable* join = ParamsOf(h.LastSent());
  EXPECT_EQ(h.LastOp(), GameCommandCodes::kJoinRoom);
  EXPECT_EQ(join->Get(Value::Byte(0)), Value("r1"));
  // Byte key 1 is int 0 for a plain join. The rejoin requests further down send int 3 under the
  // same key.
  EXPECT_EQ(join->Get(Value::Byte(1)), Value::Int(0));

  // Byte key 0 of an entry is the actor's id and byte key 2 its properties. Actor 2 has nil there,
  // which has to be accepted like a missing table and not spoil the whole list.
  const Value actors =
      Value::Array({Value(ByteKeyed({{0, Value::Byte(1)},
                                     {1, Value::Bool(true)},
                                     {2, Value(OstrinHashtable{{Value("uid"), Value("u1")}})}})),
                    Value(ByteKeyed({{0, Value::Byte(2)}, {1, Value::Bool(true)}, {2, Value()}}))});
  // Key 1 of the reply is the id given to this client. It is 2, so entry 2 of the list is the
  // local player and entry 1 becomes the one other player.
  h.Reply(GameCommandCodes::kJoinRoom, 200, ByteKeyed({{0, actors}, {1, Value::Byte(2)}}));
  EXPECT_EQ(h.State(), ClientStates::Joined);
  EXPECT_EQ(h.client->LocalPlayer()->Id(), 2);
  // Actor 2 is both in the list and named as the local player, and has to be counted once: two
  // players, one of them another.
  ASSERT_EQ(h.client->GetPlayerList().size(), 2u);
  ASSERT_EQ(h.client->OtherPlayers().size(), 1u);
  EXPECT_EQ(h.client->OtherPlayers()[0]->UserId(), "u1");
  EXPECT_EQ(h.client->CurrentRoom()->Name(), "r1");
}

TEST_F(NetworkingPeerTest, RandomJoinWithoutAMatchCreatesWithTheSameRequest) {
  // Both codes mean that no open room matched, so they lead to a create request. Other refusals,
  // such as 312 further down, go back to the lobby.
  for (int code : {307, 309}) {
    SCOPED_TRACE(code);
    // A fresh harness hides the fixture's h, so the second code starts from a new client and not
    // from the state the first one left.
    ClientHarness h;
    h.ToLobby();
    // Set before the request because the create request carries the local player's properties,
    // checked under byte key 9 below.
    h.client->LocalPlayer()->CustomProperties().Set(Value("uid"), Value("me"));
    RoomOptions options;
    options.custom_room_properties = OstrinHashtable{{Value("C0"), Value::Int(100)}};
    options.plugins = std::vector<std::string>{"tessoria"};
    ASSERT_TRUE(h.client->JoinRandomRoom(&options));
    h.Frame();
    EXPECT_EQ(h.LastOp(), MasterCommandCodes::kJoinRandomRoom);
    // The random join sends the wanted room properties as the parameter table itself. The create
    // request has to wrap the same table under byte key 4.
    EXPECT_EQ(*ParamsOf(h.LastSent()), *options.custom_room_properties);

    h.Reply(MasterCommandCodes::kJoinRandomRoom, code);
    EXPECT_TRUE(h.log.Contains(LogLevel::Info,
                               "JoinRandomRoom Failed. No open games. Trying to create..."));
    // No client call stands between the refusal and this request: handling the reply sends it,
    // from the options given to JoinRandomRoom.
    EXPECT_EQ(h.LastOp(), MasterCommandCodes::kCreateRoom);
    const OstrinHashtable* create = ParamsOf(h.LastSent());
    EXPECT_EQ(create->Get(Value::Byte(4)), Value(*options.custom_room_properties));
    EXPECT_EQ(create->Get(Value::Byte(5)), Value("tessoria"));
    // The single plug-in name is expected under keys 5 and 7. No master reply has named a plug-in
    // yet, so both come from the options.
    EXPECT_EQ(create->Get(Value::Byte(7)), Value("tessoria"));
    EXPECT_EQ(create->Get(Value::Byte(9)), Value(OstrinHashtable{{Value("uid"), Value("me")}}));
    // The fallback does not pass through the lobby state, so to the caller it is still the same
    // join in progress.
    EXPECT_EQ(h.State(), ClientStates::Joining);

    // JoinRandomRoom was given no room name. The name in the master's reply is the one that has to
    // reach the game server.
    h.SwitchToGameServer(MasterCommandCodes::kCreateRoom, "named-by-server");
    EXPECT_EQ(h.LastOp(), GameCommandCodes::kCreateRoom);
    EXPECT_EQ(ParamsOf(h.LastSent())->Get(Value::Byte(0)), Value("named-by-server"));
  }
}

TEST_F(NetworkingPeerTest, RandomJoinMatchJoinsTheNamedRoomOnTheGameServer) {
  h.ToLobby();
  RoomOptions options;
  options.custom_room_properties = OstrinHashtable{{Value("C3"), Value("draw")}};
  ASSERT_TRUE(h.client->JoinRandomRoom(&options));
  h.Frame();
  h.SwitchToGameServer(MasterCommandCodes::kJoinRandomRoom, "matched");
  // A match continues as an ordinary join by name. The random join exists on the master server,
  // and the game server gets kJoinRoom with the name "matched".
  EXPECT_EQ(h.LastOp(), GameCommandCodes::kJoinRoom);
  const OstrinHashtable* join = ParamsOf(h.LastSent());
  EXPECT_EQ(join->Get(Value::Byte(0)), Value("matched"));
  EXPECT_EQ(join->Get(Value::Byte(1)), Value::Int(0));
  EXPECT_EQ(join->Get(Value::Byte(2)), Value::Int(0));
  // This test sets no player properties, and key 9 reads as null, where the create request above
  // carried a table.
  EXPECT_TRUE(join->Get(Value::Byte(9)).IsNull());
}

// A refused or malformed random join returns to the lobby and reports the failure, without
// switching servers.
TEST_F(NetworkingPeerTest, RefusedOrMalformedRandomJoinReturnsToTheLobby) {
  // debug is the reply's debug text, which holds the game-server address on success. reported is
  // the code the failure callback has to give, which can differ from the reply's own code.
  struct Case {
    const char* name;
    int code;
    std::optional<OstrinHashtable> params;
    std::string debug;
    int reported;
  };
  OstrinHashtable missing_open = ClientHarness::MasterRoomReply("r");
  missing_open.Remove(Value::Byte(2));
  // The key is present but holds a byte of value 1, so checking that the keys exist is not enough:
  // the kind of the value counts too.
  OstrinHashtable wrong_kind = ClientHarness::MasterRoomReply("r");
  wrong_kind.Set(Value::Byte(3), Value::Byte(1));
  // The first row fails by its return code, and 312 is passed on unchanged. The other four claim
  // success with 200 but cannot be used for the switch, so the client reports 401 in place of the
  // server's code.
  const Case cases[] = {
      {"refused", 312, OstrinHashtable(), "", 312},
      {"no parameters", 200, std::nullopt, kGameAddress, 401},
      {"missing key", 200, missing_open, kGameAddress, 401},
      {"wrong kind", 200, wrong_kind, kGameAddress, 401},
      {"no game-server address", 200, ClientHarness::MasterRoomReply("r"), "", 401},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClientHarness h;
    Recorder rec(*h.client);
    h.ToLobby();
    RoomOptions options;
    ASSERT_TRUE(h.client->JoinRandomRoom(&options));
    h.Frame();
    // Drops the calls from reaching the lobby, so the last recorded call below belongs to the
    // reply.
    rec.Take();
    h.Reply(MasterCommandCodes::kJoinRandomRoom, c.code, c.params, c.debug);
    EXPECT_EQ(h.State(), ClientStates::JoinedLobby);
    // Looks at the last call alone, because a refusal by return code can raise ResponseError
    // first, while a malformed success need not.
    EXPECT_EQ(rec.calls.back(), "RoomCreateOrJoinFailed " + std::to_string(c.reported));
    // One connection means the reply was checked before a game-server connection was opened.
    EXPECT_EQ(h.network.ConnectionCount(), 1u);
    // A join left pending would make this second request fail, so it shows that the state was
    // fully reset.
    EXPECT_TRUE(h.client->JoinRandomRoom(&options)) << "the lobby takes the next request";
  }
}

TEST_F(NetworkingPeerTest, RefusedCreateOnTheMasterServerStaysInTheLobby) {
  h.ToLobby();
  ASSERT_TRUE(h.client->CreateRoom("taken"));
  h.Frame();
  rec.Take();
  h.Reply(MasterCommandCodes::kCreateRoom, 306, OstrinHashtable(), "exists");
  EXPECT_EQ(h.State(), ClientStates::JoinedLobby);
  // The general error comes first, then the code for any room failure, then the callback specific
  // to creating, which adds the server's text. JoinedLobby is not raised again, although the state
  // is JoinedLobby.
  EXPECT_EQ(rec.Take(), (std::vector<std::string>{"ResponseError 306", "RoomCreateOrJoinFailed 306",
                                                  "CreateRoomFailed 306 exists"}));
  EXPECT_TRUE(h.log.Contains(LogLevel::Error, "CreateRoom failed. Reason code: 306"));
}

class VerboseNetworkingPeerTest : public NetworkingPeerTest {
 protected:
  // Raises the log level before the client is built. The two explanatory lines about the failed
  // switch are written at this level and not at the fixture's default.
  VerboseNetworkingPeerTest() : NetworkingPeerTest({.log_level = OstrinLogLevel::Informational}) {}
};

TEST_F(VerboseNetworkingPeerTest, RefusedJoinOnTheGameServerGoesBackToTheMaster) {
  h.ToLobby();
  ASSERT_TRUE(h.client->JoinRoom("gone"));
  h.Frame();
  h.SwitchToGameServer(MasterCommandCodes::kJoinRoom);
  // Clears the calls of the lobby and of the switch, so the comparison below covers the refusal
  // alone.
  rec.Take();
  h.Reply(GameCommandCodes::kJoinRoom, 311, OstrinHashtable(), "no such game");
  // The refusal carries an empty parameter table, so the name "gone" at the end comes from the
  // request the client kept.
  EXPECT_EQ(rec.Take(), (std::vector<std::string>{"ResponseError 311", "RoomCreateOrJoinFailed 311",
                                                  "JoinRoomFailed 311 no such game gone"}));
  EXPECT_TRUE(h.log.Contains(
      LogLevel::Info,
      "Join failed on GameServer. Changing back to MasterServer. Msg: no such game"));
  EXPECT_TRUE(h.log.Contains(LogLevel::Info,
                             "Most likely the game became empty during the switch to GameServer."));
  EXPECT_EQ(h.State(), ClientStates::ConnectingToMasterServer);
  // The way back is a new connection to the stored master address. Authentication has to be sent
  // again on it, as on any other connection here.
  EXPECT_EQ(h.network.Latest().address, "127.0.0.1:4530");
  h.Accept();
  EXPECT_EQ(h.LastOp(), CommandCodes::kAuthentication);
}

TEST_F(NetworkingPeerTest, QuietLogLevelHidesTheVerboseLines) {
  h.ToLobby();
  ASSERT_TRUE(h.client->JoinRoom("gone"));
  h.Frame();
  h.SwitchToGameServer(MasterCommandCodes::kJoinRoom);
  h.Reply(GameCommandCodes::kJoinRoom, 311, OstrinHashtable(), "no such game");
  // Same refusal as in the test above, with the default level: the lines vanish, while the return
  // to the master server stays. The log level may change what is written, not what the client
  // does.
  EXPECT_EQ(h.log.Count("Join failed on GameServer"), 0);
  EXPECT_EQ(h.log.Count("Most likely"), 0);
  EXPECT_EQ(h.State(), ClientStates::ConnectingToMasterServer);
}

TEST_F(NetworkingPeerTest, AuthenticationRefusals) {
  struct Case {
    const char* name;
    int code;
    const char* text;
    ClientStates state;
    std::vector<std::string> calls;
  };
  // Codes 300 and 32000 both end the connection but raise different callbacks, and the custom one
  // passes on the server's text. Code 301 is reported as an error and leaves the connection as it
  // was, so the state does not move.
  const Case cases[] = {
      {"wrong parameters",
       300,
       "",
       ClientStates::PeerCreated,
       {"ResponseError 300", "FailedToConnect InvalidAuthentication"}},
      {"custom refusal",
       32000,
       "Version not allowed",
       ClientStates::PeerCreated,
       {"ResponseError 32000", "CustomAuthFailed Version not allowed"}},
      {"already authenticated",
       301,
       "",
       ClientStates::ConnectingToMasterServer,
       {"ResponseError 301"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClientHarness h;
    Recorder rec(*h.client);
    ASSERT_TRUE(h.client->ConnectToMaster("127.0.0.1", 4530));
    h.Accept();
    h.Reply(CommandCodes::kAuthentication, c.code, OstrinHashtable(), c.text);
    // Compares everything recorded since the client was built, so it also shows that connecting
    // and being accepted raise no callback by themselves.
    EXPECT_EQ(rec.calls, c.calls);
    EXPECT_EQ(h.State(), c.state);
  }
}

class AutoLobbyNetworkingPeerTest : public NetworkingPeerTest {
 protected:
  // With auto_join_lobby the client sends the lobby request itself once it is authenticated. The
  // caller makes no JoinLobby call.
  AutoLobbyNetworkingPeerTest() : NetworkingPeerTest({.auto_join_lobby = true}) {}
};

TEST_F(AutoLobbyNetworkingPeerTest, AcceptedAuthenticationJoinsTheLobbyAtOnce) {
  ASSERT_TRUE(h.client->ConnectToMaster("127.0.0.1", 4530));
  h.Accept();
  // The lobby has to be set before the authentication reply, because handling that reply sends the
  // join with the lobby stored at that moment.
  h.client->SetLobby(TypedLobby("tessoria", LobbyType::SqlLobby));
  h.Reply(CommandCodes::kAuthentication, 200);
  // The state stops at Authenticated and not at ConnectedToMaster, which is where a client without
  // the automatic join waits for a call.
  EXPECT_EQ(h.State(), ClientStates::Authenticated);
  EXPECT_EQ(h.LastOp(), MasterCommandCodes::kJoinLobby);
  EXPECT_EQ(ParamsOf(h.LastSent())->Get(Value::Byte(0)), Value("tessoria"));
  h.Reply(MasterCommandCodes::kJoinLobby, 200);
  EXPECT_EQ(h.State(), ClientStates::JoinedLobby);
  // ConnectedToMaster is not raised on this road. JoinedLobby is the first callback a game can
  // wait for.
  EXPECT_EQ(rec.Take(), std::vector<std::string>{"JoinedLobby"});
}

TEST_F(NetworkingPeerTest, LostGameServerDropsTheRoomAndRejoinsByEitherRoad) {
  h.ToRoom();
  // The failure is injected at the socket and takes effect in the frame that follows, where the
  // client handles it.
  h.network.Socket().Fail(StatusCode::DisconnectByServerTimeout);
  h.Frame();
  EXPECT_EQ(h.State(), ClientStates::PeerCreated);
  EXPECT_EQ(h.client->CurrentRoom(), nullptr);
  // The local player outlives the room. It falls back to id -1, the value it has outside a room,
  // and is the one player left in the list.
  ASSERT_EQ(h.client->GetPlayerList().size(), 1u);
  EXPECT_EQ(h.client->GetPlayerList()[0]->Id(), -1);

  // Straight back to the game server: the cached request rejoins.
  ASSERT_TRUE(h.client->ReconnectAndRejoin());
  // The address and the request were kept through the loss of the connection, so no master server
  // is needed for this road.
  EXPECT_EQ(h.network.Latest().address, kGameAddress);
  h.Accept();
  h.Reply(CommandCodes::kAuthentication, 200);
  EXPECT_EQ(h.LastOp(), GameCommandCodes::kJoinRoom);
  // Int 3 under key 1 marks a rejoin, where a first join sends int 0. It has to be set on the
  // cached request, which was a create in this test.
  EXPECT_EQ(ParamsOf(h.LastSent())->Get(Value::Byte(1)), Value::Int(3));
  // The reply has the player's id under key 1 but no actor list under key 0. That is enough to
  // enter the room.
  h.Reply(GameCommandCodes::kJoinRoom, 200, ByteKeyed({{1, Value::Byte(1)}}));
  EXPECT_EQ(h.State(), ClientStates::Joined);

  // Through the master server by name.
  ClientHarness other;
  other.ToLobby();
  ASSERT_TRUE(other.client->RejoinRoom("r1"));
  other.Frame();
  EXPECT_EQ(other.LastOp(), MasterCommandCodes::kJoinRoom);
  // By this road the rejoin mark already goes to the master server, as part of the join request.
  EXPECT_EQ(ParamsOf(other.LastSent())->Get(Value::Byte(1)), Value::Int(3));
  // A rejoin by name needs a name, and an empty one is refused without a request.
  EXPECT_FALSE(other.client->RejoinRoom(""));
}

TEST_F(NetworkingPeerTest, RoomEventsReachTheGameOnlyFromWhoMaySendThem) {
  h.ToRoom();
  rec.Take();
  // One non-nil table serves the rows that carry content, so a missing call in those rows is due
  // to the sender or the kind of the code.
  const Value content(OstrinHashtable{{Value::Byte(0), Value::Byte(30)}});
  struct Case {
    const char* name;
    std::optional<OstrinHashtable> params;
    Value sender;
    std::vector<std::string> calls;
  };
  // Code 10 is delivered from sender 0 and dropped from actor 2, while code 15 passes from actor 2
  // with the sender's id kept. A missing sender reads as 0. The code must be of byte kind: Int(10)
  // holds the same number and is still rejected.
  const Case cases[] = {
      {"game event from the server",
       ByteKeyed({{0, Value::Byte(10)}, {1, content}}),
       Value::Byte(0),
       {"Event 10 {byte 0: byte 30} from 0"}},
      {"no sender counts as the server",
       ByteKeyed({{0, Value::Byte(12)}, {1, content}}),
       Value(),
       {"Event 12 {byte 0: byte 30} from 0"}},
      {"game event from an actor",
       ByteKeyed({{0, Value::Byte(10)}, {1, content}}),
       Value::Byte(2),
       {}},
      {"chat from an actor",
       ByteKeyed({{0, Value::Byte(15)}, {1, content}}),
       Value::Byte(2),
       {"Event 15 {byte 0: byte 30} from 2"}},
      {"nil content", ByteKeyed({{0, Value::Byte(10)}, {1, Value()}}), Value::Byte(0), {}},
      {"no parameters", std::nullopt, Value::Byte(0), {}},
      {"code not a byte", ByteKeyed({{0, Value::Int(10)}, {1, content}}), Value::Byte(0), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The sender is the last argument and travels beside the parameters, not inside them.
    h.Reply(GameCommandCodes::kRaiseEvent, 200, c.params, "", c.sender);
    EXPECT_EQ(rec.Take(), c.calls);
  }
  // The three log lines tell the rejections apart: a sender that may not send the event, nil
  // content, and parameters from which no event can be read. Code 14 in the last is the operation,
  // not the event.
  EXPECT_TRUE(h.log.Contains(LogLevel::Warning, "Event 10 from actor 2 dropped"));
  EXPECT_TRUE(h.log.Contains(LogLevel::Error, "wrong data on event: 10"));
  EXPECT_TRUE(h.log.Contains(LogLevel::Error, "Could not parse event for response. Code: 14"));
  // A bad event costs that event alone; the client stays in the room.
  EXPECT_EQ(h.State(), ClientStates::Joined);
}

TEST_F(NetworkingPeerTest, ReturnCodesDecideBeforeTheOperation) {
  h.ToRoom();
  rec.Take();
  // A well-formed event that would be raised with return code 200. When it is not raised below,
  // the return code is the reason.
  const OstrinHashtable event = ByteKeyed({{0, Value::Byte(10)}, {1, Value(OstrinHashtable())}});
  h.Reply(GameCommandCodes::kRaiseEvent, -1, event);
  EXPECT_TRUE(rec.Take().empty());
  // With 507 the same event becomes a plug-in error. The callback gets operation code 14, and the
  // parameters go to the log as key and value lines, here byte 0 with byte 10.
  h.Reply(GameCommandCodes::kRaiseEvent, 507, event, "plugin broke");
  EXPECT_EQ(rec.Take(), std::vector<std::string>{"PluginError 14"});
  EXPECT_TRUE(h.log.Contains(LogLevel::Error, "Message from server-plugin: plugin broke"));
  EXPECT_TRUE(h.log.Contains(LogLevel::Info, "Key: byte 0, Value: byte 10"));
  // An operation the peer does not know is still handed to the game through OnResponse, along with
  // a warning.
  h.Reply(145, 200, OstrinHashtable());
  EXPECT_EQ(rec.Take(), std::vector<std::string>{"Response 145"});
  EXPECT_TRUE(h.log.Contains(LogLevel::Warning, "OperationResponse unhandled: Code: 145"));
  // The custom operation reaches OnResponse too, even with no parameters at all.
  h.Reply(CommandCodes::kCustomOperaion, 200);
  EXPECT_EQ(rec.Take(), std::vector<std::string>{"Response 102"});
}

TEST_F(NetworkingPeerTest, FailedLobbyReplyIsReportedAndStillJoins) {
  h.ToMaster();
  ASSERT_TRUE(h.client->JoinLobby(TypedLobby("tessoria", LobbyType::SqlLobby)));
  h.Frame();
  rec.Take();
  h.Reply(MasterCommandCodes::kJoinLobby, 304);
  // Code 304 is reported first, and JoinedLobby follows all the same. Callers cannot take
  // JoinedLobby as proof that the server replied with success.
  EXPECT_EQ(rec.Take(), (std::vector<std::string>{"ResponseError 304", "JoinedLobby"}));
  EXPECT_TRUE(h.log.Contains(
      LogLevel::Error,
      "Operation failed: Code: 0; DebugMessage: ; ReturnCode: 304 Server: MasterServer"));
  EXPECT_EQ(h.State(), ClientStates::JoinedLobby);
}

TEST_F(NetworkingPeerTest, ActorsJoinAreSuspendedComeBackAndLeave) {
  h.ToRoom();
  rec.Take();
  h.Reply(
      GameCommandCodes::kOnActorJoinedRoom, 200,
      ByteKeyed({{0, Value::Byte(3)}, {2, Value(OstrinHashtable{{Value("uid"), Value("u3")}})}}));
  // Suspending keeps the actor in the room with its properties and marks it inactive, unlike a
  // leave, which removes it.
  h.Reply(GameCommandCodes::kOnActorSuspended, 200, ByteKeyed({{0, Value::Byte(3)}}));
  PlayerPtr three = h.client->Peer().GetPlayerWithId(3);
  ASSERT_NE(three, nullptr);
  EXPECT_FALSE(three->IsActive());
  EXPECT_EQ(three->UserId(), "u3");
  // This join carries no properties. The pointer taken before shows the change, so the existing
  // player is made active again and not replaced, and its user id survives.
  h.Reply(GameCommandCodes::kOnActorJoinedRoom, 200, ByteKeyed({{0, Value::Byte(3)}}));
  EXPECT_TRUE(three->IsActive());
  h.Reply(GameCommandCodes::kOnActorLeftFromRoom, 200, ByteKeyed({{0, Value::Byte(3)}}));
  // Actor 9 was never in the room. Its leave must not raise ActorLeft, so the list below ends with
  // actor 3.
  h.Reply(GameCommandCodes::kOnActorLeftFromRoom, 200, ByteKeyed({{0, Value::Byte(9)}}));
  // A first join raises ActorJoined alone. Suspending and coming back raise ActivityChanged before
  // their own callback, because the active flag changes first.
  EXPECT_EQ(rec.Take(),
            (std::vector<std::string>{"ActorJoined 3", "ActivityChanged 3", "ActorSuspended 3",
                                      "ActivityChanged 3", "ActorJoined 3", "ActorLeft 3"}));
  EXPECT_EQ(h.client->GetPlayerList().size(), 1u);
  EXPECT_EQ(three->UserId(), "u3") << "a removed player stays valid";
}

TEST_F(NetworkingPeerTest, PropertyRepliesUpdatePlayersAndTheRoom) {
  h.ToRoom();
  h.Reply(GameCommandCodes::kOnActorJoinedRoom, 200, ByteKeyed({{0, Value::Byte(3)}}));
  rec.Take();
  const OstrinHashtable ready{{Value("ready"), Value::Bool(true)}};
  // In the flat form the sender names the player whose properties change, and the table holds the
  // properties themselves.
  h.Reply(GameCommandCodes::kSetPlayerProperties, 200, ready, "", Value::Byte(3));
  // The per-actor form: {int actor: properties}.
  const OstrinHashtable per_actor{
      {Value::Int(3), Value(OstrinHashtable{{Value("seat"), Value::Byte(2)}})}};
  h.Reply(GameCommandCodes::kSetPlayerProperties, 200, per_actor, "", Value::Byte(3));
  // No player 7 is in the room, so the reply is dropped and adds no entry to the list below.
  h.Reply(GameCommandCodes::kSetPlayerProperties, 200, ready, "", Value::Byte(7));  // unknown
  h.Reply(GameCommandCodes::kSetCustomRoomProperties, 200,
          ByteKeyed({{4, Value(OstrinHashtable{{Value("C0"), Value::Int(1)}})}}));
  // Key 4 holds a byte where a table is expected. The callback is still raised, with a null table,
  // so subscribers have to check the pointer.
  h.Reply(GameCommandCodes::kSetCustomRoomProperties, 200, ByteKeyed({{4, Value::Byte(5)}}));
  EXPECT_EQ(rec.Take(), (std::vector<std::string>{"PlayerProps 3 {\"ready\": true}",
                                                  "PlayerProps 3 {\"seat\": byte 2}",
                                                  "RoomProps {\"C0\": int 1}", "RoomProps null"}));
  const PlayerPtr three = h.client->Peer().GetPlayerWithId(3);
  // The two replies are merged: "ready" from the first stays when "seat" arrives in the second,
  // which gives two entries.
  EXPECT_EQ(three->CustomProperties().Size(), 2u);
  // The reply with the wrong kind came after this value was set and has not cleared it.
  EXPECT_EQ(h.client->CurrentRoom()->CustomProperties().Get(Value("C0")), Value::Int(1));
}

// The player's own leave is the way back to the master server, whichever comes first: the
// reply (the client drops the game server itself) or the server's close of the connection.
TEST_F(NetworkingPeerTest, LeaveReturnsToTheMasterWhetherTheReplyOrTheCloseComesFirst) {
  for (const bool close_first : {false, true}) {
    SCOPED_TRACE(close_first ? "the close first" : "the reply first");
    ClientHarness c;
    Recorder r(*c.client);
    c.ToRoom();
    r.Take();
    ASSERT_TRUE(c.client->LeaveRoom());
    c.Frame();
    EXPECT_EQ(c.LastOp(), GameCommandCodes::kLeaveRoom);
    // Taken before the leave completes, so the check below can ask for exactly one more connection
    // in both orders.
    const std::size_t connections = c.network.ConnectionCount();
    if (close_first) {
      // The socket reports its error line before the failure status. With a leave under way the
      // client expects the close and must not log this line as an error.
      c.network.Socket().Line(DebugLevel::ERROR, "Connection reset by peer");
      c.network.Socket().Fail(StatusCode::DisconnectByServerTimeout);
      c.Frame();
    } else {
      c.Reply(GameCommandCodes::kLeaveRoom, 200);
      // The reply alone raises LeaveRoom, before the old connection has ended.
      EXPECT_EQ(r.Take(), std::vector<std::string>{"LeaveRoom"});
      c.Frame();  // the end of the connection the client dropped
    }
    EXPECT_EQ(c.client->CurrentRoom(), nullptr);
    EXPECT_EQ(c.State(), ClientStates::ConnectingToMasterServer);
    ASSERT_EQ(c.network.ConnectionCount(), connections + 1);
    EXPECT_EQ(c.network.Latest().address, "127.0.0.1:4530");
    // Both orders pass through this state, which marks the end of the connection as intended and
    // sends the client to the master server.
    EXPECT_TRUE(c.log.Contains(LogLevel::Info, "ClientState => DisconnectingFromGameServer"));
    EXPECT_FALSE(c.log.Contains(LogLevel::Error, "Connection reset by peer"));
    // Completes the new master connection, to show that the client is usable again and not just
    // connecting.
    c.Accept();
    c.Reply(CommandCodes::kAuthentication, 200);
    EXPECT_EQ(c.State(), ClientStates::ConnectedToMaster);
  }
}

// Without a leave request the end of the game-server connection is a loss.
TEST_F(NetworkingPeerTest, AServerCloseInTheRoomWithoutALeaveIsALoss) {
  h.ToRoom();
  // The same error line and status as in the close-first case above. The missing leave request is
  // the one difference, and here the line has to appear as an error.
  h.network.Socket().Line(DebugLevel::ERROR, "Connection reset by peer");
  h.network.Socket().Fail(StatusCode::DisconnectByServerTimeout);
  h.Frame();
  // No connection to the master server is started on a loss. Coming back is left to the caller,
  // for instance through ReconnectAndRejoin.
  EXPECT_EQ(h.State(), ClientStates::PeerCreated);
  EXPECT_EQ(h.client->CurrentRoom(), nullptr);
  EXPECT_TRUE(h.log.Contains(LogLevel::Error, "Connection reset by peer"));
}

TEST_F(NetworkingPeerTest, FailedConnectEndsInPeerCreated) {
  ASSERT_TRUE(h.client->ConnectToMaster("127.0.0.1", 4530));
  // The socket fails before it was ever accepted, so no authentication has been sent.
  h.network.Socket().Fail(StatusCode::ExceptionOnConnect);
  h.Frame();
  EXPECT_EQ(h.State(), ClientStates::PeerCreated);
  // The spelling is the one the client writes, and the search needs the same text.
  EXPECT_TRUE(
      h.log.Contains(LogLevel::Info, "[NetworkingPeer]Status chaged to ExceptionOnConnect"));
  EXPECT_TRUE(h.log.Contains(LogLevel::Info, "[NetworkingPeer] ClientState => Disconnecting"));
  EXPECT_TRUE(h.client->ConnectToMaster("127.0.0.1", 4530)) << "a new attempt is accepted";
}

TEST_F(NetworkingPeerTest, RoomEventOutsideJoinedAndLeaveOutsideARoomAreRefused) {
  h.ToLobby();
  // Called on the peer directly, past the checks of the client, to show that the peer guards the
  // operation by its own state.
  EXPECT_FALSE(h.client->Peer().OpLeaveRoom());
  EXPECT_TRUE(h.log.Contains(LogLevel::Warning,
                             "Not sending leave operation. State is not 'Joined': JoinedLobby"));
  // The peer takes its room events from operation replies. This entry point just logs an error.
  h.client->Peer().OnEvent(EventData{});
  EXPECT_TRUE(h.log.Contains(LogLevel::Error, "OnEvent is not implemented"));
}

}  // namespace
}  // namespace ostrin
