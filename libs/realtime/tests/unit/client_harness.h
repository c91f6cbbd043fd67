#pragma once
// A client on the fake network with a manual clock and no keep-alive thread, plus the scripted
// server steps that bring it to the master server, the lobby and a room.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "fake_network.h"
#include "ostrin/ostrin_client.h"

namespace ostrin::testing {

using namespace std::chrono_literals;

inline constexpr const char* kGameAddress = "127.0.0.1:5056";

struct HarnessOptions {
  bool auto_join_lobby = false;
  OstrinLogLevel log_level = OstrinLogLevel::ErrorsOnly;
};

class ClientHarness {
 public:
  explicit ClientHarness(HarnessOptions options = {}) {
    RealtimeConfig config;
    config.run_keep_alive_thread = false;
    config.clock = clock.Function();
    config.auto_join_lobby = options.auto_join_lobby;
    client = std::make_unique<OstrinClient>(config, log.Sink());
    client->SetLogLevel(options.log_level);
    client->Peer().SetSocketFactory(network.Factory());
    AuthenticationValues auth;
    auth.SetAuthType(CustomAuthenticationType::Custom);
    auth.AddAuthParameter("uid", "me");
    client->SetAuthValues(auth);
  }

  // One frame 100 ms after the last: everything queued is dispatched and the outgoing queue is
  // written (the 100 ms tick forces it).
  void Frame() {
    clock.Advance(100ms);
    client->Service();
  }
  // The server sends one message; the next frame handles it.
  void Reply(std::uint8_t op, int code, std::optional<OstrinHashtable> params = OstrinHashtable(),
             std::string debug = "", Value additional = Value()) {
    ASSERT_TRUE(network.Socket()
                    .Receive(ReplyPayload(op, code, std::move(params), debug, additional))
                    .IsOk());
    Frame();
  }
  // The latest connection comes up; its authentication leaves on the next frame.
  void Accept() {
    network.Socket().Accept();
    Frame();
  }
  const OstrinHashtable& LastSent() { return network.Latest().sent.back(); }
  std::uint8_t LastOp() { return network.Latest().sent.empty() ? 255 : OpOf(LastSent()); }
  ClientStates State() const { return client->ConnectionStateDetailed(); }

  // Connected and authenticated on the master server.
  void ToMaster() {
    ASSERT_TRUE(client->ConnectToMaster("127.0.0.1", 4530));
    Accept();
    ASSERT_EQ(LastOp(), CommandCodes::kAuthentication);
    Reply(CommandCodes::kAuthentication, 200);
    ASSERT_EQ(State(), ClientStates::ConnectedToMaster);
  }
  void ToLobby() {
    ToMaster();
    ASSERT_TRUE(client->JoinLobby(TypedLobby("tessoria", LobbyType::SqlLobby)));
    Frame();
    ASSERT_EQ(LastOp(), MasterCommandCodes::kJoinLobby);
    Reply(MasterCommandCodes::kJoinLobby, 200);
    ASSERT_EQ(State(), ClientStates::JoinedLobby);
  }
  // The master server's successful room reply for op (2, 3 or 4).
  static OstrinHashtable MasterRoomReply(const char* name) {
    return ByteKeyed({{0, Value(name)},
                      {1, Value::Byte(4)},
                      {2, Value::Bool(true)},
                      {3, Value::Bool(true)},
                      {4, Value()},
                      {5, Value("tessoria")}});
  }
  // After a successful master room reply: connected to the game server and authenticated
  // there; the room request (11 or 12) has been written.
  void SwitchToGameServer(std::uint8_t master_op, const char* name = "r1") {
    Reply(master_op, 200, MasterRoomReply(name), kGameAddress);
    ASSERT_EQ(State(), ClientStates::ConnectingToGameServer);
    ASSERT_EQ(network.Latest().address, kGameAddress);
    Accept();
    ASSERT_EQ(LastOp(), CommandCodes::kAuthentication);
    Reply(CommandCodes::kAuthentication, 200);
    ASSERT_EQ(State(), ClientStates::Joining);
  }
  // Created "r1" and entered it as actor 1.
  void ToRoom() {
    ToLobby();
    ASSERT_TRUE(client->CreateRoom("r1"));
    Frame();
    SwitchToGameServer(MasterCommandCodes::kCreateRoom);
    ASSERT_EQ(LastOp(), GameCommandCodes::kCreateRoom);
    Reply(GameCommandCodes::kCreateRoom, 200, ByteKeyed({{1, Value::Byte(1)}}));
    ASSERT_EQ(State(), ClientStates::Joined);
  }

  ManualClock clock;
  LogLines log;
  FakeNetwork network;
  std::unique_ptr<OstrinClient> client;
};

}  // namespace ostrin::testing
