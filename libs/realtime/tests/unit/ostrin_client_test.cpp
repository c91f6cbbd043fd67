// The client facade: its checks, the per-frame handler's timing and the keep-alive, all on the
// manual clock.
#include "ostrin/ostrin_client.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "client_harness.h"
#include "ostrin/background_calls.h"
#include "ostrin/ostrin_network.h"

namespace ostrin {
namespace {

using namespace std::chrono_literals;
using testing::ByteKeyed;
using testing::ClientHarness;
using testing::HexOf;
using testing::OpOf;
using testing::ParamsOf;
using testing::ReplyPayload;

class OstrinClientTest : public ::testing::Test {
 protected:
  ClientHarness h;
  // A shorthand for the harness's client. It is bound when the fixture is built, so h has to be
  // declared above it.
  OstrinClient& client = *h.client;
};

TEST_F(OstrinClientTest, ConnectToMasterStoresTheAddressAndRefusesWhileConnected) {
  ASSERT_TRUE(client.ConnectToMaster("h", 4530));
  EXPECT_EQ(client.ServerAddress(), "h:4530");
  EXPECT_EQ(client.GetConnectionState(), ConnectionState::Connecting);
  EXPECT_EQ(client.ConnectionStateDetailed(), ClientStates::ConnectingToMasterServer);
  // Connected is already true while the connection is being set up. ConnectedAndReady is the one
  // to ask before sending an operation.
  EXPECT_TRUE(client.Connected());
  EXPECT_FALSE(client.ConnectedAndReady());
  EXPECT_FALSE(client.ConnectToMaster("h", 4530));
  // An empty search text matches any line, so equal counts mean that the log holds nothing but
  // state changes.
  EXPECT_EQ(h.log.Count(""), h.log.Count("ClientState =>")) << "the refusal writes no line";

  ClientHarness other;
  // A host without a port cannot be connected: the socket refuses to start.
  EXPECT_FALSE(other.client->ConnectToMaster("h", 0));
  // Port 0 is left out of the stored address, and the address is stored although the connect
  // failed.
  EXPECT_EQ(other.client->ServerAddress(), "h");
  EXPECT_EQ(other.State(), ClientStates::PeerCreated);
}

TEST_F(OstrinClientTest, RoomCallsAreRefusedOutsideTheirStates) {
  EXPECT_FALSE(client.CreateRoom("r1"));
  EXPECT_TRUE(
      h.log.Contains(LogLevel::Error,
                     "CreateRoom failed. Client is not on Master Server or not yet ready to "
                     "call operations. Wait for callback: OnJoinedLobby or "
                     "OnConnectedToMaster."));
  const OstrinHashtable content;
  // The content is a real, empty table, so the refusal comes from not being in a room and not from
  // the argument.
  EXPECT_FALSE(client.RaiseEvent(10, &content));
  EXPECT_TRUE(h.log.Contains(LogLevel::Warning, "RaiseEvent() failed. You are not in room!"));
  // Two warnings follow from one call: the client notes the missing room and still asks the peer,
  // which refuses by its own state.
  EXPECT_FALSE(client.LeaveRoom());
  EXPECT_TRUE(h.log.Contains(LogLevel::Warning,
                             "OstrinNetwork.room is null. You don't have to call LeaveRoom() when "
                             "you're not in one. State: PeerCreated"));
  EXPECT_TRUE(h.log.Contains(LogLevel::Warning,
                             "Not sending leave operation. State is not 'Joined': PeerCreated"));
  EXPECT_FALSE(client.JoinLobby(TypedLobby()));
  EXPECT_FALSE(client.LeaveLobby());
  EXPECT_FALSE(client.Reconnect());
  EXPECT_FALSE(client.OpCustomCommand(145, &content)) << "no connect was ever made";

  // In the lobby the state allows room calls, so the next refusals come from the arguments: an
  // empty name and a null table.
  h.ToLobby();
  EXPECT_FALSE(client.JoinRoom(""));
  EXPECT_TRUE(h.log.Contains(LogLevel::Error,
                             "JoinRoom failed. A roomname is required. If you don't know one, how "
                             "will you join?"));
  EXPECT_FALSE(client.OpCustomCommand(145, nullptr));
  // Refused because the client is still connected; a rejoin needs the old connection to be gone.
  EXPECT_FALSE(client.ReconnectAndRejoin());
  EXPECT_TRUE(h.log.Contains(LogLevel::Warning, "Can only connect while in state 'Disconnected'"));
}

TEST_F(OstrinClientTest, CreateWhileInARoomIsRefused) {
  h.ToRoom();
  // Removes the lines of the setup, so the error found below comes from this call.
  h.log.Clear();
  EXPECT_FALSE(client.CreateRoom("r2"));
  EXPECT_TRUE(h.log.Contains(LogLevel::Error, "CreateRoom failed. Client is not on Master Server"));
  EXPECT_FALSE(client.JoinRandomRoom(nullptr));
}

TEST_F(OstrinClientTest, RaiseEventSendsCodeContentAndReceivers) {
  h.ToRoom();
  const OstrinHashtable content{{Value::Byte(0), Value::Byte(11)}};
  ASSERT_TRUE(client.RaiseEvent(10, &content));
  const std::vector<std::int16_t> two{2};
  // The receivers are passed by pointer, so the list has to live at least until the call returns.
  ASSERT_TRUE(client.RaiseEvent(15, &content, true, nullptr, &two));
  h.Frame();
  const auto& sent = h.network.Latest().sent;
  ASSERT_GE(sent.size(), 2u);
  // The first of the two events is second from the end. It is compared byte by byte, so a changed
  // key order or integer width fails here even when the values stay equal.
  EXPECT_EQ(HexOf(sent[sent.size() - 2]),
            "82 d2 00 00 00 00 cc 0e d2 00 00 00 01 83 cc 00 cc 0a cc 01 81 cc 00 cc 0b cc 02 91 "
            "d1 ff ff");
  // The explicit receiver list goes under key 2, and its ids stay short values.
  EXPECT_EQ(ParamsOf(sent.back())->Get(Value::Byte(2)), Value::Array({Value::Short(2)}));
  ASSERT_TRUE(client.OpSync());
  h.Frame();
  EXPECT_EQ(ParamsOf(h.LastSent())->Get(Value::Byte(0)), Value::Int(12));
}

TEST_F(OstrinClientTest, PlayerPropertiesAreSentInARoomAndCachedOutside) {
  const OstrinHashtable ready{{Value("ready"), Value::Bool(true)}};
  // There is no connection yet, so the table is kept in the local player and nothing is sent.
  client.SetPlayerCustomProperties(&ready);
  EXPECT_EQ(client.LocalPlayer()->CustomProperties(), ready);

  h.ToRoom();  // entering a room clears the local properties
  EXPECT_TRUE(client.LocalPlayer()->CustomProperties().Empty());
  client.SetPlayerCustomProperties(&ready);
  h.Frame();
  EXPECT_EQ(h.LastOp(), GameCommandCodes::kSetPlayerProperties);
  EXPECT_EQ(*ParamsOf(h.LastSent()), ready);

  // No table clears everything: every current key travels with nil.
  client.SetPlayerCustomProperties(nullptr);
  h.Frame();
  // The local table is empty at once, yet the request names "ready" with nil. The old keys
  // therefore have to be collected before the table is cleared.
  EXPECT_TRUE(client.LocalPlayer()->CustomProperties().Empty());
  EXPECT_EQ(*ParamsOf(h.LastSent()), (OstrinHashtable{{Value("ready"), Value()}}));
}

TEST_F(OstrinClientTest, SendRatesFollowEachOther) {
  EXPECT_EQ(client.SendRate(), 20);
  EXPECT_EQ(client.SendRateOnSerialize(), 10);
  // The serialize rate may not exceed the send rate, so lowering the latter to 5 pulls the former
  // down from 10 to 5.
  client.SetSendRate(5);
  EXPECT_EQ(client.SendRateOnSerialize(), 5);
  client.SetSendRate(20);
  // 30 is above the send rate of 20: the call logs an error and stores 20 in place of keeping the
  // old value of 5.
  client.SetSendRateOnSerialize(30);
  EXPECT_TRUE(h.log.Contains(LogLevel::Error,
                             "Error: Can not set the OnSerialize rate higher than the overall "
                             "SendRate."));
  EXPECT_EQ(client.SendRateOnSerialize(), 20);
  client.SetSendRate(0);
  EXPECT_EQ(client.SendRate(), 0);
}

// A request waits for the first frame after the next send tick: at most one send interval.
TEST_F(OstrinClientTest, QueuedRequestsLeaveOnTheFirstFrameAfterASendTick) {
  h.ToLobby();  // the last frame sent at some time t and set the next ticks
  const std::size_t before = h.network.Latest().sent.size();
  const OstrinHashtable content;
  ASSERT_TRUE(client.OpCustomCommand(145, &content));
  std::vector<int> frames_until_sent;
  int elapsed = 0;
  // The 200 ms bound ends the loop if the request never leaves, so the test fails and does not
  // hang.
  while (h.network.Latest().sent.size() == before && elapsed < 200) {
    h.clock.Advance(10ms);
    elapsed += 10;
    client.Service();
  }
  EXPECT_GT(h.network.Latest().sent.size(), before);
  // The default rate of 20 per second gives a tick each 50 ms, and frames come each 10 ms, so the
  // longest wait is 50 + 10 = 60 ms.
  EXPECT_LE(elapsed, 60) << "a queued request waited longer than one send interval and a frame";
}

TEST_F(OstrinClientTest, EveryQueuedReplyIsHandledInOneFrame) {
  h.ToRoom();
  int events = 0;
  client.OnEventCall().Add([&](std::uint8_t, const Value&, int) { ++events; });
  for (int i = 0; i < 5; ++i) {
    // Receive queues the raw message without running a frame, so five replies are waiting when
    // Service is called once.
    ASSERT_TRUE(
        h.network.Socket()
            .Receive(ReplyPayload(GameCommandCodes::kRaiseEvent, 200,
                                  ByteKeyed({{0, Value::Byte(10)}, {1, Value(OstrinHashtable())}})))
            .IsOk());
  }
  client.Service();
  EXPECT_EQ(events, 5);
}

TEST_F(OstrinClientTest, ThrowingSubscriberDoesNotStopTheOthers) {
  h.ToRoom();
  std::vector<int> seen;
  client.OnEventCall().Add([&](std::uint8_t code, const Value&, int) {
    // Event 1 throws and event 2 is recorded. Both are handled in the same Service call, so the
    // exception must be caught around the callback for the second to arrive.
    if (code == 1) throw std::runtime_error("subscriber broke");
    seen.push_back(code);
  });
  for (std::uint8_t code : {std::uint8_t{1}, std::uint8_t{2}}) {
    ASSERT_TRUE(h.network.Socket()
                    .Receive(ReplyPayload(
                        GameCommandCodes::kRaiseEvent, 200,
                        ByteKeyed({{0, Value::Byte(code)}, {1, Value(OstrinHashtable())}})))
                    .IsOk());
  }
  client.Service();
  EXPECT_EQ(seen, std::vector<int>{2});
  EXPECT_TRUE(h.log.Contains(LogLevel::Exception, "subscriber broke"));
}

TEST_F(OstrinClientTest, StoppedMessageQueueNeitherDispatchesNorSends) {
  h.ToLobby();
  client.SetIsMessageQueueRunning(false);
  const OstrinHashtable content;
  // The request is accepted into the queue while the queue is stopped, and the reply below waits
  // in the same way.
  client.OpCustomCommand(145, &content);
  const std::size_t before = h.network.Latest().sent.size();
  ASSERT_TRUE(h.network.Socket().Receive(ReplyPayload(145, 200)).IsOk());
  int responses = 0;
  client.OnResponse().Add([&](const OperationResponse&) { ++responses; });
  h.Frame();
  EXPECT_EQ(responses, 0);
  EXPECT_EQ(h.network.Latest().sent.size(), before);
  client.SetIsMessageQueueRunning(true);
  h.Frame();
  EXPECT_EQ(responses, 1);
  // Nothing was lost during the stop: one frame later the held reply is dispatched and the held
  // request sent.
  EXPECT_EQ(h.network.Latest().sent.size(), before + 1);
}

TEST_F(OstrinClientTest, SilentServerIsDroppedAfterThreeUnansweredPings) {
  h.ToLobby();
  const std::size_t before = h.network.Latest().sent.size();
  // The pings go out at 0, 3 and 6 s, and the clock stands at 9 s after the loop. No frame runs in
  // between, so the keep-alive sends without the frame handler.
  for (int second : {0, 3, 6}) {
    SCOPED_TRACE(second);
    EXPECT_TRUE(client.KeepAliveTick());
    h.clock.Advance(3s);
  }
  const auto& sent = h.network.Latest().sent;
  ASSERT_EQ(sent.size(), before + 3);
  // A ping writes its code as an int, unlike an operation.
  for (std::size_t i = before; i < sent.size(); ++i) {
    EXPECT_EQ(sent[i].Get(Value::Int(0)), Value::Int(CommandCodes::kPing));
  }
  // The counter holds the pings without an answer, in spite of its name. Three is the limit that
  // makes the next round give up.
  EXPECT_EQ(client.Peer().PongCount(), 3);

  // At 9 s the keep-alive posts the disconnect; it happens on the next frame, not on its thread.
  EXPECT_TRUE(client.KeepAliveTick());
  EXPECT_TRUE(client.KeepAliveTick());  // posted once only
  EXPECT_EQ(h.network.Latest().sent.size(), before + 3);
  EXPECT_EQ(h.State(), ClientStates::JoinedLobby);
  // Two rounds at the limit leave a single action waiting. The state is unchanged until the frame
  // runs it, which keeps the disconnect on the frame's thread.
  EXPECT_EQ(client.Peer().ActionCount(), 1u);
  h.Frame();
  EXPECT_EQ(h.State(), ClientStates::PeerCreated);
  EXPECT_TRUE(h.log.Contains(LogLevel::Warning, "did not answer the last pings"));
}

TEST_F(OstrinClientTest, AnsweredPingsKeepTheConnection) {
  h.ToLobby();
  // Six rounds cover 18 s, twice the 9 s after which a silent server is dropped.
  for (int i = 0; i < 6; ++i) {
    client.KeepAliveTick();
    ASSERT_TRUE(h.network.Socket().Receive(testing::Hex("81 00 65")).IsOk());
    h.clock.Advance(3s);
    h.Frame();
  }
  EXPECT_EQ(h.State(), ClientStates::JoinedLobby);
  EXPECT_EQ(client.Peer().PongCount(), 0);
}

TEST_F(OstrinClientTest, LongPauseDisconnectsAtTheNextKeepAliveRound) {
  h.ToLobby();
  client.OnApplicationPause(true);
  // 59 s in the background is still accepted and 61 s is not, so the limit lies between the two.
  h.clock.Advance(59s);
  client.KeepAliveTick();
  h.Frame();
  EXPECT_EQ(h.State(), ClientStates::JoinedLobby);
  client.OnApplicationPause(false);  // a resume restarts the measure
  client.OnApplicationPause(true);
  // Counted from the second pause. Without the restart, the 59 s before it would be included as
  // well.
  h.clock.Advance(61s);
  ASSERT_TRUE(h.network.Socket().Receive(testing::Hex("81 00 65")).IsOk());
  client.KeepAliveTick();
  h.Frame();
  EXPECT_EQ(h.State(), ClientStates::PeerCreated);
  // This line tells the disconnect apart from the one for unanswered pings, which writes another
  // warning.
  EXPECT_TRUE(h.log.Contains(LogLevel::Warning, "background too long"));
}

TEST_F(OstrinClientTest, QuitDisconnectsAndStoppedKeepAliveEnds) {
  h.ToLobby();
  client.OnApplicationQuit();
  EXPECT_TRUE(client.AppQuits());
  // Quitting starts the disconnect at once, and the frame below completes it.
  EXPECT_EQ(h.State(), ClientStates::Disconnecting);
  h.Frame();
  EXPECT_EQ(h.State(), ClientStates::PeerCreated);
  client.StopFallbackSendAckThread();
  // False tells the loop that calls this function to end; during normal running it returns true.
  EXPECT_FALSE(client.KeepAliveTick());
}

TEST_F(OstrinClientTest, ReconnectUsesTheStoredAddressAndValues) {
  h.ToMaster();
  client.Disconnect();
  // Lets the disconnect finish first, because a connect is refused while the client still counts
  // as connected.
  h.Frame();
  ASSERT_TRUE(client.Reconnect());
  EXPECT_EQ(h.network.Latest().address, "127.0.0.1:4530");
  h.Accept();
  // The authentication values given before the first connect are sent again, without the caller
  // setting them anew.
  EXPECT_EQ(ParamsOf(h.LastSent())->Get(Value("uid")), Value("me"));
}

TEST(BackgroundCallsTest, IdsAreIndexesAndStopEndsAThreadAtOnce) {
  BackgroundCalls calls;
  // With no call ever started there is nothing to stop, and the result is false.
  EXPECT_FALSE(calls.StopAll());
  std::atomic<int> runs{0};
  // The function asks to go on and then sleeps for an hour, so the thread is still waiting when it
  // is stopped.
  const std::size_t first = calls.Start([&] { return ++runs < 1000000; }, 1h, "");
  const std::size_t second = calls.Start([] { return false; }, 1ms, "second");
  EXPECT_EQ(first, 0u);
  EXPECT_EQ(second, 1u);
  // Ids 0 and 1 are in use, so 2 is out of range and is refused.
  EXPECT_FALSE(calls.Stop(2));
  EXPECT_TRUE(calls.Stop(first));  // wakes the hour-long sleep
  // True although the first call was already stopped and the second asks to end by itself: the
  // result depends on calls having been started, not on their still running.
  EXPECT_TRUE(calls.StopAll());
  // The destructor joins both threads; a sleeping thread that did not wake would hang here.
}

TEST(OstrinNetworkTest, FacadeForwardsToOneProcessWideClient) {
  OstrinClient& client = OstrinNetwork::Client();
  EXPECT_EQ(&client, &OstrinNetwork::Client());
  EXPECT_EQ(&MessageCenter::Instance(), &client.Messages());
  // Client() above has already created the one client, so a configuration given now comes too late
  // and is refused.
  EXPECT_FALSE(OstrinNetwork::Initialize(RealtimeConfig{}));
  EXPECT_EQ(OstrinNetwork::ConnectionStateDetailed(), ClientStates::PeerCreated);
  EXPECT_FALSE(OstrinNetwork::InRoom());
  EXPECT_TRUE(OstrinNetwork::GetPlayerList().empty());
  EXPECT_EQ(OstrinNetwork::LocalPlayer()->Id(), -1);
  EXPECT_EQ(OstrinNetwork::SendRate(), 20);
  ServerSettings settings;
  settings.UseMyServer("host", 4531, "app");
  // The text shows the host and port and leaves out the application id.
  EXPECT_EQ(settings.ToString(), "ServerSettings: host:4531");
  EXPECT_TRUE(settings.run_in_background);
}

}  // namespace
}  // namespace ostrin
