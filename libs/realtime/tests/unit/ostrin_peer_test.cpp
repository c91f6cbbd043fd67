// The core peer against a fake socket: queue and dispatch order, ping accounting, the type
// checks of received messages, and the connection life cycle.
#include "ostrin/ostrin_peer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "fake_network.h"

namespace ostrin {
namespace {

using testing::ByteKeyed;
using testing::FakeNetwork;
using testing::Hex;
using testing::HexOf;
using testing::ReplyPayload;

// A peer that is its own listener and writes down what reaches it.
class RecordingPeer final : public OstrinPeer, public IListener {
 public:
  RecordingPeer() : OstrinPeer(std::make_unique<MessagePacker>()) {
    SetListener(this);
    SetSocketFactory(network.Factory());
  }
  ~RecordingPeer() override { ShutdownSocket(); }

  void OnOperationResponse(const OperationResponse& r) override {
    calls.push_back("response " + std::to_string(r.operation_code));
    responses.push_back(r);
    if (throw_on_response) throw std::runtime_error("subscriber failed");
  }
  void OnEvent(const EventData&) override { calls.push_back("event"); }
  void OnStatusChanged(StatusCode code) override { calls.push_back("status " + ToString(code)); }
  void DebugReturn(DebugLevel level, std::string_view message) override {
    if (level != DebugLevel::ALL) calls.push_back(ToString(level) + " " + std::string(message));
  }

  int DispatchAll() {
    int delivered = 0;
    while (DispatchIncomeCommand()) ++delivered;
    return delivered;
  }

  FakeNetwork network;
  std::vector<std::string> calls;
  std::vector<OperationResponse> responses;
  bool throw_on_response = false;
};

class PeerTest : public ::testing::Test {
 protected:
  void ConnectAndAccept() {
    ASSERT_TRUE(peer.Connect("127.0.0.1:4530"));
    peer.network.Socket().Accept();
    peer.calls.clear();
  }
  RecordingPeer peer;
};

TEST_F(PeerTest, DispatchDeliversEveryActionThenOneResponsePerCall) {
  ConnectAndAccept();
  auto& socket = peer.network.Socket();
  peer.EnqueueStatusCallback(StatusCode::SendError);
  peer.EnqueueDebugReturn(DebugLevel::WARNING, "queued line");
  peer.EnqueueActionForDispatch([&] {
    // Queued while dispatching: runs in the same call.
    peer.EnqueueActionForDispatch([&] { peer.calls.push_back("nested action"); });
  });
  ASSERT_TRUE(socket.Receive(ReplyPayload(20, 0)).IsOk());
  ASSERT_TRUE(socket.Receive(ReplyPayload(21, 0)).IsOk());

  EXPECT_TRUE(peer.DispatchIncomeCommand());
  EXPECT_EQ(peer.calls, (std::vector<std::string>{"status SendError", "WARNING queued line",
                                                  "nested action", "response 20"}));
  EXPECT_TRUE(peer.DispatchIncomeCommand());
  EXPECT_EQ(peer.calls.back(), "response 21");
  EXPECT_FALSE(peer.DispatchIncomeCommand());
  EXPECT_EQ(peer.calls.size(), 5u);
}

// A connection that fails right after a reply arrived: the reply is delivered first, then
// the failure, then the disconnect (which would otherwise have dropped the reply).
TEST_F(PeerTest, FailureQueuedAfterAReplyIsDeliveredAfterIt) {
  ConnectAndAccept();
  auto& socket = peer.network.Socket();
  ASSERT_TRUE(socket.Receive(ReplyPayload(13, 0)).IsOk());
  peer.EnqueueDebugReturn(DebugLevel::WARNING, "line");
  socket.Fail(StatusCode::DisconnectByServerTimeout);
  EXPECT_EQ(peer.DispatchAll(), 1);
  EXPECT_EQ(peer.calls,
            (std::vector<std::string>{"WARNING line", "response 13",
                                      "status DisconnectByServerTimeout", "status Disconnect"}));
}

TEST_F(PeerTest, ListenerExceptionConsumesOnlyItsOwnResponse) {
  ConnectAndAccept();
  ASSERT_TRUE(peer.network.Socket().Receive(ReplyPayload(20, 0)).IsOk());
  ASSERT_TRUE(peer.network.Socket().Receive(ReplyPayload(21, 0)).IsOk());
  peer.throw_on_response = true;
  EXPECT_THROW(peer.DispatchIncomeCommand(), std::runtime_error);
  peer.throw_on_response = false;
  EXPECT_EQ(peer.DispatchAll(), 1);
  EXPECT_EQ(peer.responses.back().operation_code, 21);
}

TEST_F(PeerTest, PingIsWrittenStraightToTheSocketAndItsAnswerIsConsumed) {
  ConnectAndAccept();
  ASSERT_TRUE(peer.SendAcksOnly());
  ASSERT_TRUE(peer.SendAcksOnly());
  EXPECT_EQ(peer.PongCount(), 2);
  ASSERT_EQ(peer.network.Latest().sent.size(), 2u);
  EXPECT_EQ(HexOf(peer.network.Latest().sent[0]),
            "82 d2 00 00 00 00 d2 00 00 00 65 d2 00 00 00 01 80");
  EXPECT_EQ(peer.OutgoingCount(), 0u);

  // {byte 0: byte 101} is a ping answer: the counter resets and no listener call follows.
  ASSERT_TRUE(peer.network.Socket().Receive(Hex("81 00 65")).IsOk());
  EXPECT_EQ(peer.PongCount(), 0);
  EXPECT_FALSE(peer.DispatchIncomeCommand());
  EXPECT_TRUE(peer.calls.empty());
}

TEST_F(PeerTest, PongCountResetsOnConnectAndOnStop) {
  ConnectAndAccept();
  peer.SendAcksOnly();
  peer.StopConnection();
  EXPECT_EQ(peer.PongCount(), 0);
  ASSERT_TRUE(peer.Connect("127.0.0.1:4530"));
  EXPECT_EQ(peer.PongCount(), 0);
}

// Received messages whose keys hold the wrong kinds end the connection (a violation the socket
// reports as ExceptionOnReceive); well-formed ones fill the response with defaults for what is
// missing.
TEST_F(PeerTest, ReceivedMessagesAreCheckedKeyByKey) {
  ConnectAndAccept();
  struct Case {
    const char* name;
    const char* payload;
    bool ok;
  };
  const Case cases[] = {
      {"ping answer written as a short", "81 00 d1 00 65", false},
      {"operation code as an int", "81 00 d2 00 00 00 14", false},
      {"debug message as a number", "82 00 14 02 05", false},
      {"return code as a string", "82 00 14 03 a1 78", false},
      {"return code beyond 16 bits", "82 00 14 03 d2 00 01 00 00", false},
      {"not a map", "93 01 02 03", false},
      {"truncated map", "82 00", false},
      {"return code nil", "82 00 14 03 c0", true},
      {"int keys only", "82 d2 00 00 00 00 cc 14 d2 00 00 00 03 cc c8", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh protocol per case: a violation sticks to its connection.
    peer.StopConnection();
    ConnectAndAccept();
    EXPECT_EQ(peer.network.Socket().Receive(Hex(c.payload)).IsOk(), c.ok);
  }
}

TEST_F(PeerTest, ResponseFieldsFollowTheReceivedKeys) {
  ConnectAndAccept();
  auto& socket = peer.network.Socket();
  // Int keys are not the server's keys: every field stays at its default.
  ASSERT_TRUE(socket.Receive(Hex("82 d2 00 00 00 00 cc 14 d2 00 00 00 03 cc c8")).IsOk());
  // Key 1 holding an array gives no parameters; an int return code in any width is read.
  ASSERT_TRUE(socket.Receive(Hex("84 00 16 01 91 01 02 a2 6f 6b 03 d1 01 33")).IsOk());
  // Everything present.
  ASSERT_TRUE(
      socket.Receive(ReplyPayload(17, 200, ByteKeyed({{0, Value::Byte(2)}}), "msg", Value::Byte(2)))
          .IsOk());
  ASSERT_EQ(peer.DispatchAll(), 3);

  const OperationResponse& defaults = peer.responses[0];
  EXPECT_EQ(defaults.operation_code, 0);
  EXPECT_EQ(defaults.return_code, 0);
  EXPECT_EQ(defaults.parameters, nullptr);
  EXPECT_EQ(defaults.debug_message, "");
  EXPECT_TRUE(defaults.additional.IsNull());

  EXPECT_EQ(peer.responses[1].operation_code, 22);
  EXPECT_EQ(peer.responses[1].parameters, nullptr);
  EXPECT_EQ(peer.responses[1].debug_message, "ok");
  EXPECT_EQ(peer.responses[1].return_code, 307);

  const OperationResponse& full = peer.responses[2];
  EXPECT_EQ(full.operation_code, 17);
  EXPECT_EQ(full.return_code, 200);
  ASSERT_NE(full.parameters, nullptr);
  EXPECT_EQ(full.parameters->Get(Value::Byte(0)), Value::Byte(2));
  EXPECT_EQ(full.debug_message, "msg");
  EXPECT_EQ(full.additional, Value::Byte(2));
}

TEST_F(PeerTest, ConnectIsRefusedUnlessDisconnected) {
  EXPECT_FALSE(peer.Connect(""));
  EXPECT_TRUE(peer.calls.empty());
  ASSERT_TRUE(peer.Connect("127.0.0.1:4530"));
  EXPECT_EQ(peer.GetPeerState(), PeerState::Connecting);
  EXPECT_FALSE(peer.Connect("127.0.0.1:4530"));
  EXPECT_EQ(peer.calls, (std::vector<std::string>{
                            "WARNING Connect() can't be called if peer is not Disconnected. Not "
                            "connecting."}));
  peer.network.Socket().Accept();
  EXPECT_EQ(peer.GetPeerState(), PeerState::Connected);

  RecordingPeer other;
  other.network.refuse_next = true;
  EXPECT_FALSE(other.Connect("127.0.0.1:4530"));
  EXPECT_EQ(other.GetPeerState(), PeerState::Disconnected);
  EXPECT_FALSE(other.Connect("no-port"));
  EXPECT_EQ(other.GetPeerState(), PeerState::Disconnected);
}

TEST_F(PeerTest, ConnectStatusIsRaisedOnTheConnectThreadNotQueued) {
  ASSERT_TRUE(peer.Connect("127.0.0.1:4530"));
  peer.network.Socket().Accept();
  EXPECT_EQ(peer.calls, (std::vector<std::string>{"status Connect"}));
  EXPECT_EQ(peer.ActionCount(), 0u);
}

TEST_F(PeerTest, MessagesQueuedWhileConnectingLeaveOnceConnectedInOrder) {
  EXPECT_FALSE(peer.OpCustom(30, OstrinHashtable(), true));  // no connect was ever made
  ASSERT_TRUE(peer.Connect("127.0.0.1:4530"));
  ASSERT_TRUE(peer.OpCustom(30, OstrinHashtable(), true));
  ASSERT_TRUE(peer.OpCustom(31, std::nullopt, true));
  EXPECT_FALSE(peer.SendOutgoingCommand());
  EXPECT_TRUE(peer.network.Latest().sent.empty());
  EXPECT_EQ(peer.OutgoingCount(), 2u);

  peer.network.Socket().Accept();
  peer.SendOutgoingCommand();
  ASSERT_EQ(peer.network.Latest().sent.size(), 2u);
  EXPECT_EQ(HexOf(peer.network.Latest().sent[0]), "82 d2 00 00 00 00 cc 1e d2 00 00 00 01 80");
  EXPECT_EQ(HexOf(peer.network.Latest().sent[1]), "82 d2 00 00 00 00 cc 1f d2 00 00 00 01 c0");
  EXPECT_EQ(peer.OutgoingCount(), 0u);
}

TEST_F(PeerTest, StopConnectionDropsReceivedMessagesAndQueuesDisconnect) {
  ConnectAndAccept();
  ASSERT_TRUE(peer.network.Socket().Receive(ReplyPayload(20, 0)).IsOk());
  peer.OpCustom(30, OstrinHashtable(), true);
  peer.Disconnect();
  EXPECT_EQ(peer.GetPeerState(), PeerState::Disconnected);
  EXPECT_EQ(peer.network.Latest().disconnects, 1);
  EXPECT_EQ(peer.IncomingCount(), 0u);
  EXPECT_EQ(peer.OutgoingCount(), 1u);  // stays queued until the next connect drops it
  EXPECT_FALSE(peer.DispatchIncomeCommand());
  EXPECT_EQ(peer.calls, (std::vector<std::string>{"status Disconnect"}));

  // A second disconnect does nothing and queues nothing.
  peer.Disconnect();
  EXPECT_EQ(peer.ActionCount(), 0u);

  // After a disconnect the socket object remains, so OpCustom still queues.
  EXPECT_TRUE(peer.OpCustom(32, OstrinHashtable(), true));
}

TEST_F(PeerTest, NewConnectDropsQueuedMessagesAndTheEarlierConnectionsStatus) {
  ConnectAndAccept();
  peer.OpCustom(30, OstrinHashtable(), true);
  peer.EnqueueDebugReturn(DebugLevel::WARNING, "line of the first connection");
  peer.Disconnect();  // queues Disconnect, not yet dispatched
  ASSERT_TRUE(peer.Connect("127.0.0.1:4531"));
  EXPECT_EQ(peer.OutgoingCount(), 0u);
  peer.network.Socket().Accept();
  peer.DispatchAll();
  // Connect came straight from the connect thread; the first connection's Disconnect would
  // end the second one in the listener's eyes, so it is dropped. Log lines stay.
  EXPECT_EQ(peer.calls,
            (std::vector<std::string>{"status Connect", "WARNING line of the first connection"}));
}

TEST_F(PeerTest, AReplacedConnectionsLateReportsNeverReachTheNextOne) {
  ConnectAndAccept();
  const testing::Connection& first = peer.network.Latest();
  peer.Disconnect();
  peer.DispatchAll();
  ASSERT_TRUE(peer.Connect("127.0.0.1:4531"));
  peer.calls.clear();

  // The first connection's threads, still running, report a connect, a frame and a failure.
  first.LateAccept();
  EXPECT_EQ(peer.GetPeerState(), PeerState::Connecting);
  ASSERT_TRUE(first.LateFrame(ReplyPayload(7, 0)).IsOk());
  first.LateFailure(StatusCode::DisconnectByServerTimeout);
  EXPECT_EQ(peer.IncomingCount(), 0u);
  peer.DispatchAll();
  EXPECT_TRUE(peer.calls.empty()) << peer.calls.front();
  EXPECT_EQ(peer.GetPeerState(), PeerState::Connecting);

  // The second connection works as if the first had never been.
  peer.network.Socket().Accept();
  ASSERT_TRUE(peer.network.Socket().Receive(ReplyPayload(8, 0)).IsOk());
  peer.DispatchAll();
  EXPECT_EQ(peer.calls, (std::vector<std::string>{"status Connect", "response 8"}));
}

TEST_F(PeerTest, SocketFailureReportsItsStatusThenDisconnect) {
  ConnectAndAccept();
  peer.network.Socket().Fail(StatusCode::DisconnectByServerTimeout);
  peer.DispatchAll();
  EXPECT_EQ(peer.calls,
            (std::vector<std::string>{"status DisconnectByServerTimeout", "status Disconnect"}));
  EXPECT_EQ(peer.GetPeerState(), PeerState::Disconnected);
}

}  // namespace
}  // namespace ostrin
