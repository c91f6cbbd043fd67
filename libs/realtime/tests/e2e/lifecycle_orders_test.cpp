// The connection lifecycle holds however the caller sequences it. For every client state and
// every order of one, two and three calls of Connect, Disconnect, Service and Quit, the client
// must end where the connection manager's own moves lead on: in PeerCreated a connect is
// accepted, anywhere else one Disconnect reaches PeerCreated; from there a connect to the
// stand-in server reaches the lobby.
//
// States are reached exactly on the scripted fake network (the test plays the server and the
// socket threads); the final connect goes to the stand-in over loopback.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "../unit/client_harness.h"
#include "loopback_client.h"
#include "ostrin/ostrin_socket.h"

namespace ostrin::e2e {
namespace {

using testing::ByteKeyed;
using testing::ClientHarness;

enum class Call { Connect, Disconnect, Service, Quit };

const char* Name(Call call) {
  switch (call) {
    case Call::Connect:
      return "Connect";
    case Call::Disconnect:
      return "Disconnect";
    case Call::Service:
      return "Service";
    case Call::Quit:
      return "Quit";
  }
  return "?";
}

struct StartState {
  const char* name;
  ClientStates expected;
  std::function<void(ClientHarness&)> reach;
};

// One frame's dispatch stops after the first reply, so what that reply queued (the status
// Disconnect of a server switch) is still pending.
void ReplyWithoutFinishingTheFrame(ClientHarness& h, std::uint8_t op, int code,
                                   OstrinHashtable params, std::string debug = "") {
  ASSERT_TRUE(h.network.Socket().Receive(testing::ReplyPayload(op, code, params, debug)).IsOk());
  h.client->Peer().DispatchIncomeCommand();
}

void ToJoiningOnGameServer(ClientHarness& h) {
  h.ToLobby();
  ASSERT_TRUE(h.client->CreateRoom("r1"));
  h.Frame();
  h.SwitchToGameServer(MasterCommandCodes::kCreateRoom);
}

std::vector<StartState> StartStates() {
  return {
      {"fresh", ClientStates::PeerCreated, [](ClientHarness&) {}},
      {"connecting to master", ClientStates::ConnectingToMasterServer,
       [](ClientHarness& h) { ASSERT_TRUE(h.client->ConnectToMaster("127.0.0.1", 4530)); }},
      {"on master", ClientStates::ConnectedToMaster, [](ClientHarness& h) { h.ToMaster(); }},
      {"in lobby", ClientStates::JoinedLobby, [](ClientHarness& h) { h.ToLobby(); }},
      {"joining on master", ClientStates::Joining,
       [](ClientHarness& h) {
         h.ToLobby();
         ASSERT_TRUE(h.client->JoinRandomRoom(nullptr));
         h.Frame();
       }},
      {"leaving master for the room", ClientStates::DisconnectingFromMasterServer,
       [](ClientHarness& h) {
         h.ToLobby();
         ASSERT_TRUE(h.client->CreateRoom("r1"));
         h.Frame();
         ReplyWithoutFinishingTheFrame(h, MasterCommandCodes::kCreateRoom, 200,
                                       ClientHarness::MasterRoomReply("r1"), testing::kGameAddress);
       }},
      {"connecting to game server", ClientStates::ConnectingToGameServer,
       [](ClientHarness& h) {
         h.ToLobby();
         ASSERT_TRUE(h.client->CreateRoom("r1"));
         h.Frame();
         h.Reply(MasterCommandCodes::kCreateRoom, 200, ClientHarness::MasterRoomReply("r1"),
                 testing::kGameAddress);
       }},
      {"joining on game server", ClientStates::Joining, ToJoiningOnGameServer},
      {"in a room", ClientStates::Joined, [](ClientHarness& h) { h.ToRoom(); }},
      {"refused by the game server", ClientStates::DisconnectingFromGameServer,
       [](ClientHarness& h) {
         ToJoiningOnGameServer(h);
         ReplyWithoutFinishingTheFrame(h, GameCommandCodes::kCreateRoom, 32765, ByteKeyed({}));
       }},
      {"disconnecting", ClientStates::Disconnecting,
       [](ClientHarness& h) {
         h.ToLobby();
         h.client->Disconnect();
       }},
  };
}

std::vector<std::vector<Call>> Orders() {
  const Call all[] = {Call::Connect, Call::Disconnect, Call::Service, Call::Quit};
  std::vector<std::vector<Call>> orders;
  for (Call a : all) {
    orders.push_back({a});
    for (Call b : all) {
      orders.push_back({a, b});
      for (Call c : all) orders.push_back({a, b, c});
    }
  }
  return orders;
}

std::string Describe(const StartState& state, const std::vector<Call>& calls) {
  std::string text = std::string("from ") + state.name + ":";
  for (Call call : calls) text += std::string(" ") + Name(call);
  return text;
}

class LifecycleOrdersTest : public LoopbackTest {
 protected:
  // Frames on the real clock's pace until the condition holds or the wait ends.
  static bool FramesUntil(ClientHarness& h, const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + kWait;
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::yield();
      h.Frame();
    }
    return true;
  }
};

TEST_F(LifecycleOrdersTest, EveryOrderOfCallsInEveryStateLeavesAWayToTheLobby) {
  const auto states = StartStates();
  const auto orders = Orders();
  for (const StartState& state : states) {
    for (const std::vector<Call>& calls : orders) {
      const std::string what = Describe(state, calls);
      SCOPED_TRACE(what);
      ClientHarness h;
      state.reach(h);
      ASSERT_FALSE(::testing::Test::HasFatalFailure());
      ASSERT_EQ(h.State(), state.expected);

      for (Call call : calls) {
        switch (call) {
          case Call::Connect:
            h.client->ConnectToMaster("127.0.0.1", 4530);
            break;
          case Call::Disconnect:
            h.client->Disconnect();
            break;
          case Call::Service:
            h.Frame();
            break;
          case Call::Quit:
            h.client->OnApplicationQuit();
            break;
        }
      }
      // The fake server stays silent from here on; whatever was queued is handled.
      h.Frame();
      h.Frame();

      // From now on connections go to the stand-in.
      h.client->Peer().SetSocketFactory([](ISocketPeer& peer, std::shared_ptr<IProtocol> p) {
        return std::make_unique<OstrinSocket>(peer, std::move(p));
      });
      if (h.State() != ClientStates::PeerCreated) {
        h.client->Disconnect();
        h.Frame();
        ASSERT_EQ(h.State(), ClientStates::PeerCreated) << ToString(h.State());
      }
      ASSERT_TRUE(h.client->ConnectToMaster("127.0.0.1", server.MasterPort()))
          << "the core is " << ToString(h.client->Peer().GetPeerState());
      ASSERT_TRUE(FramesUntil(h, [&] { return h.State() == ClientStates::ConnectedToMaster; }))
          << ToString(h.State());
      ASSERT_TRUE(h.client->JoinLobby(TypedLobby("tessoria", LobbyType::SqlLobby)));
      ASSERT_TRUE(FramesUntil(h, [&] { return h.State() == ClientStates::JoinedLobby; }))
          << ToString(h.State());
    }
  }
}

}  // namespace
}  // namespace ostrin::e2e
