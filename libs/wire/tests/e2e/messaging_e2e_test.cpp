// Game-level messaging end to end on loopback: two real clients in a stand-in room, each with
// its response cache and sender. Server game events are cached under their keys, a player's
// forged game event is dropped, chat carries its sender, and a custom operation's reply
// completes a wait on its key.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>

#include "engine/container.h"
#include "ostrin/ostrin_client.h"
#include "stand_in/realtime_server.h"
#include "wire/messaging/hashtable_keys.h"
#include "wire/messaging/network_request_factory.h"
#include "wire/messaging/ostrin_client_messaging.h"
#include "wire/messaging/response_cache.h"
#include "wire/messaging/sender.h"
#include "wire/messaging/wait_for_network_event.h"

namespace core {
namespace {

using namespace std::chrono_literals;

// Starts the game when the second player sits down: a server event (sender 0).
class StartingRoom final : public stand_in::RelayPlugin {
 public:
  void OnActorJoined(stand_in::IRoomContext& room, int, bool) override {
    if (room.Actors().size() == 2) {
      room.BroadcastEvent(10, stand_in::Map{{0, 30}, {1, stand_in::Map{{0, 4}}}});
    }
  }
};

// One player: a real client with the foundation's messaging on top.
struct Player {
  explicit Player(const std::string& uid) : messaging(client), cache(messaging) {
    ostrin::AuthenticationValues auth;
    auth.SetAuthType(ostrin::CustomAuthenticationType::Custom);
    auth.AddAuthParameter("uid", uid);
    client.SetAuthValues(auth);
  }
  ostrin::OstrinClient client;
  OstrinClientMessaging messaging;
  ServerResponseCache cache;
  Sender sender{engine::NonOwning<IRealtimeMessaging>(messaging)};

  ostrin::ClientStates State() const { return client.ConnectionStateDetailed(); }
  std::shared_ptr<ResponseWrapper> Cached(const ResponseKey& key) const {
    return cache.GetEventResponse(key);
  }
};

// Services the clients (the test thread is their frame loop) until the condition holds.
bool PumpUntil(std::initializer_list<Player*> players, const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  for (;;) {
    for (Player* p : players) p->client.Service();
    if (condition()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
}

class MessagingE2eTest : public testing::Test {
 protected:
  void SetUp() override {
    server.RegisterPlugin(
        "tessoria", [](const stand_in::RoomSetup&) { return std::make_unique<StartingRoom>(); });
    std::string error;
    ASSERT_TRUE(server.Start({}, &error)) << error;
  }
  void TearDown() override { server.Stop(); }

  void ToLobby(Player& p) {
    ASSERT_TRUE(p.client.ConnectToMaster("127.0.0.1", server.MasterPort()));
    ASSERT_TRUE(
        PumpUntil({&p}, [&] { return p.State() == ostrin::ClientStates::ConnectedToMaster; }));
    ASSERT_TRUE(p.client.JoinLobby(ostrin::TypedLobby("tessoria", ostrin::LobbyType::SqlLobby)));
    ASSERT_TRUE(PumpUntil({&p}, [&] { return p.State() == ostrin::ClientStates::JoinedLobby; }));
  }

  stand_in::RealtimeServer server;
};

TEST_F(MessagingE2eTest, GameEventsChatAndForgedEventsBetweenTwoClients) {
  Player a("alice"), b("bob");
  ToLobby(a);
  ostrin::RoomOptions options;
  options.max_players = 2;
  options.plugins = std::vector<std::string>{"tessoria"};
  ASSERT_TRUE(a.client.CreateRoom("table-1", &options));
  ASSERT_TRUE(PumpUntil({&a}, [&] { return a.State() == ostrin::ClientStates::Joined; }));
  ToLobby(b);
  ASSERT_TRUE(b.client.JoinRoom("table-1"));

  // The server's start reaches both players under GameStart, with the action's data.
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] {
    return a.Cached(ResponseKey::GameStart()) && b.Cached(ResponseKey::GameStart());
  }));
  auto start = b.Cached(ResponseKey::GameStart())->Value();
  ASSERT_TRUE(start);
  EXPECT_EQ(start->Get(HashtableKeys::Byte0).TryGetInt(), 4);

  // A player's own game action, relayed by the room with that player as sender: dropped.
  a.sender.RaiseEvent(GameEvent::EventCode, NetworkRequestFactory::GetMoveRequest(5, 3));
  // Chat, raised after it, arrives after it: once chat is in, the move has been handled.
  a.sender.RaiseEvent(GameEvent::SendChatMessage,
                      NetworkRequestBuilder::ByteKeyed(0, std::string("hello")));
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return b.Cached(ResponseKey::ChatMessage()) != nullptr; }));
  auto chat = b.Cached(ResponseKey::ChatMessage())->Value();
  EXPECT_EQ(chat->Get(HashtableKeys::Byte1), ostrin::Value("hello"));
  EXPECT_EQ(chat->Get(HashtableKeys::Byte2), ostrin::Value::Int(1));  // alice's actor number
  // (The client library drops it already; the cache would drop it too.)
  EXPECT_EQ(b.Cached(ResponseKey::Move()), nullptr);
}

TEST_F(MessagingE2eTest, CustomOperationReplyCompletesTheWaitOnItsKey) {
  stand_in::OperationAnswer answer;
  answer.payload.Set(0, std::string("https://assets.example/"));
  server.SetOperationAnswer(145, answer);
  Player a("alice");
  ToLobby(a);
  WaitForNetworkEvent wait(engine::NonOwning<INetworkEventsHub>(a.cache), ResponseKey::Settings());
  bool replied = false;
  auto waiting = [](engine::Task<void> task, bool& done) -> engine::Task<void> {
    co_await std::move(task);
    done = true;
  }(wait.Execute({}), replied);
  a.sender.OpCustomCommand(MasterCode::Settings, NetworkRequestFactory::Empty());
  ASSERT_TRUE(PumpUntil({&a}, [&] { return replied; }));
  auto settings = a.Cached(ResponseKey::Settings());
  ASSERT_TRUE(settings);
  EXPECT_TRUE(settings->IsSuccessful());
  EXPECT_EQ(settings->Value()->Get(HashtableKeys::Byte0), ostrin::Value("https://assets.example/"));
}

}  // namespace
}  // namespace core
