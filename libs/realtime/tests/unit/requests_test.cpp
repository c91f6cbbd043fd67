// Golden bytes of every request the client sends, and the request objects behind them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fake_network.h"
#include "log_capture.h"
#include "ostrin/authentication_values.h"
#include "ostrin/loadbalancing_peer.h"
#include "ostrin/typed_lobby.h"

namespace ostrin {
namespace {

using testing::FakeNetwork;
using testing::HexOf;

// The fixed head of an outgoing message: {int 0: byte op, int 1: ...}.
std::string Head(const char* op) {
  // The operation code is given as two hex digits, so 145 is passed as 91. The trailing space lets
  // a case append its encoded body directly.
  return std::string("82 d2 00 00 00 00 cc ") + op + " d2 00 00 00 01 ";
}

class RequestsTest : public ::testing::Test {
 protected:
  // The factory has to be set before Connect, which takes its socket from it. Accept completes the
  // connection; until then queued messages would not be written.
  void SetUp() override {
    peer.SetSocketFactory(network.Factory());
    ASSERT_TRUE(peer.Connect("127.0.0.1:4530"));
    network.Socket().Accept();
  }
  // What one operation wrote, as hex.
  std::string Sent(const std::function<bool()>& operation) {
    const std::size_t before = network.Latest().sent.size();
    EXPECT_TRUE(operation());
    peer.SendOutgoingCommand();
    EXPECT_EQ(network.Latest().sent.size(), before + 1);
    // The count check above is not fatal, so this guards against calling back() on an empty list,
    // or returning an earlier message as this operation's.
    return network.Latest().sent.size() > before ? HexOf(network.Latest().sent.back()) : "";
  }

  // Declared before the peer so that it is destroyed after it, and the peer's sockets still have
  // their network while it shuts down.
  FakeNetwork network;
  LoadbalancingPeer peer;
};

EnterRoomParams CreateParams() {
  EnterRoomParams params;
  params.room_name = "r1";
  params.room_options = RoomOptions{};
  params.lobby = "tessoria";
  params.player_properties = OstrinHashtable{{Value("uid"), Value("u1")}};
  return params;
}

TEST_F(RequestsTest, EveryRequestHasItsGoldenBytes) {
  // The operations take pointers and the case lambdas capture by reference, so these objects must
  // live until the loop at the end has run.
  const EnterRoomParams create = CreateParams();
  EnterRoomParams with_plugins = CreateParams();
  // Two names are given, but the expected bytes carry only the first.
  with_plugins.room_options->plugins = std::vector<std::string>{"tessoria", "tessoria_friends"};
  EnterRoomParams join;
  join.room_name = "r1";
  EnterRoomParams rejoin = join;
  rejoin.join_type = JoinType::RejoinOnly;
  // Compared with the plain join, the ints under keys 1 and 2 both change from 0 to 3.
  rejoin.actor_nr = 3;
  EnterRoomParams random;
  random.room_options = RoomOptions{};
  random.room_options->custom_room_properties =
      OstrinHashtable{{Value("C0"), Value::Int(100)}, {Value("C3"), Value("draw")}};
  AuthenticationValues auth;
  auth.AddAuthParameter("uid", "u1");
  const OstrinHashtable empty;
  const OstrinHashtable ready{{Value("ready"), Value::Bool(true)}};
  RaiseEventOptions event;
  event.event_code = 10;
  event.event_data = OstrinHashtable{{Value("a"), Value::Int(1)}};
  // The receivers are 16-bit, so -1 is expected as d1 ff ff rather than in the one-byte form.
  event.event_receivers = std::vector<std::int16_t>{-1};

  // Covers keys 1 to 6 and ends right after key 7, so that each create case appends its own
  // plug-in name. With key 0 in front and key 9 behind, that makes the nine entries announced by
  // 89; key 8 is not sent.
  const std::string create_tail =
      "cc 01 cc 02 cc 02 c3 cc 03 c3 cc 04 c0 cc 05 a8 74 65 73 73 6f 72 69 61 "
      "cc 06 d2 00 00 00 00 cc 07 ";
  const std::string player = "cc 09 81 a3 75 69 64 a2 75 31";
  // Ends in a space so that more bytes can follow; the join lobby case, where it comes last, cuts
  // that space off.
  const std::string tessoria = "a8 74 65 73 73 6f 72 69 61 ";
  struct Case {
    const char* name;
    std::function<bool()> operation;
    std::string hex;
  };
  // Bodies differ in how they express nothing: joining without a lobby sends an empty map (80),
  // while leaving the lobby sends nil (c0). The actor number passed for player properties does not
  // appear in the bytes, only the table does. Sync shares operation 0e with raise event, but its
  // code 12 is written as an int where the event's 10 is a byte, and its receivers entry is a
  // one-byte binary instead of an array.
  const Case cases[] = {
      {"join lobby", [&] { return peer.OpJoinLobby(TypedLobby("tessoria", LobbyType::SqlLobby)); },
       Head("00") + "81 cc 00 " + tessoria.substr(0, tessoria.size() - 1)},
      {"join lobby without a lobby", [&] { return peer.OpJoinLobby(std::nullopt); },
       Head("00") + "80"},
      {"leave lobby", [&] { return peer.OpLeaveLobby(); }, Head("01") + "c0"},
      {"create, default plug-in", [&] { return peer.OpCreateRoom(&create); },
       Head("02") + "89 cc 00 a2 72 31 " + create_tail + "a7 64 65 66 61 75 6c 74 " + player},
      {"create on the game server, first plug-in",
       [&] { return peer.OpCreateRoomOnGame(&with_plugins); },
       Head("0b") + "89 cc 00 a2 72 31 " + create_tail + tessoria + player},
      {"join", [&] { return peer.OpJoinRoom(&join); },
       Head("03") + "84 cc 00 a2 72 31 cc 01 d2 00 00 00 00 cc 02 d2 00 00 00 00 cc 09 c0"},
      {"rejoin on the game server", [&] { return peer.OpJoinRoomOnGame(&rejoin); },
       Head("0c") + "84 cc 00 a2 72 31 cc 01 d2 00 00 00 03 cc 02 d2 00 00 00 03 cc 09 c0"},
      {"random join", [&] { return peer.OpJoinRandomRoom(&random); },
       Head("04") + "82 a2 43 30 d2 00 00 00 64 a2 43 33 a4 64 72 61 77"},
      {"custom operation", [&] { return peer.OpCustomCommand(145, &empty); }, Head("91") + "80"},
      {"leave room", [&] { return peer.OpLeaveRoom(); },
       Head("0d") + "81 d2 00 00 00 00 ac 4c 65 61 76 65 52 65 71 75 65 73 74"},
      {"player properties", [&] { return peer.OpSetActorProperties(3, &ready); },
       Head("0f") + "81 a5 72 65 61 64 79 c3"},
      {"authenticate", [&] { return peer.OpAuthenticate(&auth); },
       Head("64") + "81 a3 75 69 64 a2 75 31"},
      {"raise event", [&] { return peer.OpRaiseEvent(&event); },
       Head("0e") + "83 cc 00 cc 0a cc 01 81 a1 61 d2 00 00 00 01 cc 02 91 d1 ff ff"},
      {"sync", [&] { return peer.OpSync(); },
       Head("0e") + "83 cc 00 d2 00 00 00 0c cc 01 80 cc 02 c4 01 00"},
      {"queued ping", [&] { return peer.OpPing(); }, Head("65") + "80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one connection, so each must write exactly one message; one left in the
    // queue would upset the count of the next case.
    EXPECT_EQ(Sent(c.operation), c.hex);
  }
}

TEST_F(RequestsTest, MissingArgumentsQueueNothing) {
  EXPECT_FALSE(peer.OpCustomCommand(145, nullptr));
  EXPECT_FALSE(peer.OpCreateRoom(nullptr));
  EXPECT_FALSE(peer.OpJoinRoom(nullptr));
  EXPECT_FALSE(peer.OpJoinRandomRoom(nullptr));
  EXPECT_FALSE(peer.OpSetActorProperties(3, nullptr));
  EXPECT_FALSE(peer.OpAuthenticate(nullptr));
  EXPECT_FALSE(peer.OpRaiseEvent(nullptr));
  EXPECT_EQ(peer.OutgoingCount(), 0u);
  // Returns true without queueing anything, so its result does not show that a message will leave.
  EXPECT_TRUE(peer.OpSetPropertiesOfRoom());
  EXPECT_EQ(peer.OutgoingCount(), 0u);
}

TEST(RequestObjectsTest, CreateWithoutOptionsOrLobbyUsesDefaultsAndNil) {
  EnterRoomParams bare;
  const OstrinHashtable request = bare.CreateRoomRequest();
  // The same value the golden create bytes have under key 1, so absent options act like a default
  // RoomOptions there.
  EXPECT_EQ(request.Get(Value::Byte(1)), Value::Byte(2));
  EXPECT_TRUE(request.Get(Value::Byte(5)).IsNull());
  EXPECT_EQ(request.Get(Value::Byte(7)), Value("default"));
  EnterRoomParams no_plugins = bare;
  no_plugins.room_options = RoomOptions{};
  // An empty plug-in list and an absent one both give the name "default".
  no_plugins.room_options->plugins = std::vector<std::string>{};
  EXPECT_EQ(no_plugins.CreateRoomRequest().Get(Value::Byte(7)), Value("default"));
  EXPECT_TRUE(bare.JoinRandomRoomRequest().Empty());
}

TEST(RequestObjectsTest, AuthParameterKeysAreAddedOnce) {
  testing::LogCapture log;
  AuthenticationValues values;
  EXPECT_EQ(values.AuthType(), CustomAuthenticationType::None);
  EXPECT_TRUE(values.AddAuthParameter("uid", "first-secret"));
  EXPECT_FALSE(values.AddAuthParameter("uid", "second-secret"));
  // The first value wins; the refused call leaves the stored one unchanged.
  EXPECT_EQ(values.Params().Get(Value("uid")), Value("first-secret"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'uid'"));
  // Both values contain the word "secret", so a log line quoting either one would be caught, while
  // the key itself may be logged.
  for (const auto& line : log.Lines()) {
    EXPECT_EQ(line.text.find("secret"), std::string::npos) << "a secret reached the log";
  }
}

TEST(RequestObjectsTest, LobbyTextAndDefault) {
  EXPECT_EQ(TypedLobby("tessoria", LobbyType::SqlLobby).ToString(), "lobby 'tessoria'[SqlLobby]");
  EXPECT_TRUE(TypedLobby::Default().IsDefault());
  // The Default type alone is not enough: a lobby named x with that type is not the default lobby.
  EXPECT_FALSE(TypedLobby("x", LobbyType::Default).IsDefault());
  EXPECT_FALSE(TypedLobby("", LobbyType::SqlLobby).IsDefault());
}

}  // namespace
}  // namespace ostrin
