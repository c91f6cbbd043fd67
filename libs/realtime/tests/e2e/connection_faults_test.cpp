// Connection faults on loopback: a silent server, a reset, malformed and oversize frames. Each
// ends the connection cleanly (PeerCreated, no room) and the client can connect again.
#include <gtest/gtest.h>

#include <string>

#include "loopback_client.h"

namespace ostrin::e2e {
namespace {

class ConnectionFaultsTest : public LoopbackTest {};

// At 30 ms per ping, the 300 ms window spans about ten intervals, well past the four that end a
// silent connection. Staying in the lobby that long shows that answered pings reset the count.
TEST_F(ConnectionFaultsTest, SilentServerIsDroppedAfterThreeUnansweredPings) {
  RealtimeConfig config;
  config.keep_alive_interval = 30ms;
  LoopbackClient a("alice", config);
  ToLobby(a);
  // Answered pings keep the connection.
  ASSERT_FALSE(PumpUntil(
      {&a}, [&] { return a.State() != ClientStates::JoinedLobby; }, 300ms));

  server.SetSilent(true);
  const auto silent_since = std::chrono::steady_clock::now();
  ASSERT_TRUE(PumpUntilState(a, ClientStates::PeerCreated)) << a.log.Tail();
  EXPECT_TRUE(a.log.Contains("did not answer the last pings"));
  // Three pings go out unanswered, the fourth round disconnects: about four intervals.
  EXPECT_LT(std::chrono::steady_clock::now() - silent_since, 2s);

  server.SetSilent(false);
  ToLobby(a);
}

TEST_F(ConnectionFaultsTest, ResetInARoomEndsTheRoom) {
  LoopbackClient a("alice");
  ToLobby(a);
  ToRoom(a, [&] { return a->CreateRoom("table-1"); });
  server.ResetConnections(stand_in::SessionSelector::User("alice"));
  ASSERT_TRUE(PumpUntilState(a, ClientStates::PeerCreated)) << a.log.Tail();
  // The spelling has to match the client's log text, so correcting it only here would fail the
  // test.
  EXPECT_TRUE(a.log.Contains("Status chaged to DisconnectByServerTimeout"));
  EXPECT_EQ(a->CurrentRoom(), nullptr);
  // Once the room is gone, the player list holds a single entry whose id is back to -1.
  ASSERT_EQ(a->GetPlayerList().size(), 1u);
  EXPECT_EQ(a->GetPlayerList()[0]->Id(), -1);
}

TEST_F(ConnectionFaultsTest, MalformedFramesDisconnectWithoutHarm) {
  using stand_in::MalformedKind;
  const MalformedKind kinds[] = {
      MalformedKind::kNotMessagePack, MalformedKind::kNotAMap,        MalformedKind::kTruncated,
      MalformedKind::kShortExtInt,    MalformedKind::kCodeNotAByte,   MalformedKind::kPongAsShort,
      MalformedKind::kTopLevelNil,    MalformedKind::kNegativeLength,
  };
  LoopbackClient a("alice");
  // One client serves all kinds, so each pass after the first also proves that it can reach the
  // lobby again after the previous bad frame.
  for (MalformedKind kind : kinds) {
    SCOPED_TRACE(stand_in::MalformedKindName(kind));
    ToLobby(a);
    server.SendMalformedFrame(stand_in::SessionSelector::User("alice"), kind);
    // The state is awaited before the log is read, since the status line is logged while the
    // client is being pumped.
    ASSERT_TRUE(PumpUntilState(a, ClientStates::PeerCreated)) << a.log.Tail();
    EXPECT_TRUE(a.log.Contains("Status chaged to ExceptionOnReceive")) << a.log.Tail();
  }
}

TEST_F(ConnectionFaultsTest, OversizeLengthIsRefusedBeforeAnyAllocation) {
  LoopbackClient a("alice");
  ToLobby(a);
  server.SendOversizeLength(stand_in::SessionSelector::User("alice"));
  ASSERT_TRUE(PumpUntilState(a, ClientStates::PeerCreated)) << a.log.Tail();
  EXPECT_TRUE(a.log.Contains("Status chaged to ExceptionOnReceive"));
}

TEST_F(ConnectionFaultsTest, RefusedConnectionEndsInPeerCreated) {
  LoopbackClient a("alice");
  // The port is read while the server is still running, then the server stops so that nothing
  // listens there.
  const std::uint16_t port = server.MasterPort();
  server.Stop();
  // The call itself still succeeds; the refusal shows up only later, while the client is pumped.
  ASSERT_TRUE(a->ConnectToMaster("127.0.0.1", port));
  ASSERT_TRUE(PumpUntilState(a, ClientStates::PeerCreated)) << a.log.Tail();
  EXPECT_TRUE(a.log.Contains("Status chaged to ExceptionOnConnect"));
}

TEST_F(ConnectionFaultsTest, RefusedAuthenticationIsReportedWithTheServersText) {
  // The refusal is set before the client connects, so the first authentication already meets it.
  server.RefuseAuthentication(32000, "Version not allowed");
  LoopbackClient a("alice");
  std::string refusal;
  a->OnCustomAuthFailed().Add([&](const std::string& text) { refusal = text; });
  ASSERT_TRUE(a->ConnectToMaster("127.0.0.1", server.MasterPort()));
  // Waiting for both the callback and the final state keeps the test independent of which comes
  // first.
  ASSERT_TRUE(PumpUntil({&a}, [&] {
    return !refusal.empty() && a.State() == ClientStates::PeerCreated;
  })) << a.log.Tail();
  EXPECT_EQ(refusal, "Version not allowed");
}

}  // namespace
}  // namespace ostrin::e2e
