#pragma once
// Real clients on loopback against the stand-in real-time server started in-process. The test
// thread is every client's frame loop; waits are bounded real-time waits that keep servicing
// the clients.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ostrin/ostrin_client.h"
#include "stand_in/realtime_server.h"

namespace ostrin::e2e {

using namespace std::chrono_literals;

inline constexpr auto kWait = 5s;

// Log lines of one client, kept for failure messages.
class ClientLog {
 public:
  LogSink Sink() {
    return [this](LogLevel, std::string_view line) {
      std::lock_guard lock(mutex_);
      lines_.emplace_back(line);
    };
  }
  bool Contains(std::string_view part) const {
    std::lock_guard lock(mutex_);
    for (const auto& line : lines_) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }
  std::string Tail(std::size_t n = 12) const {
    std::lock_guard lock(mutex_);
    std::string out;
    for (std::size_t i = lines_.size() > n ? lines_.size() - n : 0; i < lines_.size(); ++i) {
      out += "  " + lines_[i] + "\n";
    }
    return out;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

class LoopbackClient {
 public:
  explicit LoopbackClient(std::string uid, RealtimeConfig config = {}) : uid_(std::move(uid)) {
    client = std::make_unique<OstrinClient>(std::move(config), log.Sink());
    AuthenticationValues auth;
    auth.SetAuthType(CustomAuthenticationType::Custom);
    auth.AddAuthParameter("uid", uid_);
    auth.AddAuthParameter("game", "tessoria");
    client->SetAuthValues(auth);
    client->LocalPlayer()->CustomProperties().Set(Value("uid"), Value(uid_));
  }

  ClientStates State() const { return client->ConnectionStateDetailed(); }
  OstrinClient* operator->() { return client.get(); }

  ClientLog log;
  std::unique_ptr<OstrinClient> client;

 private:
  std::string uid_;
};

// Services every client until the condition holds or the wait ends.
inline bool PumpUntil(std::initializer_list<LoopbackClient*> clients,
                      const std::function<bool()>& condition,
                      std::chrono::milliseconds wait = kWait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    for (LoopbackClient* c : clients) c->client->Service();
    if (condition()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
}

inline bool PumpUntilState(LoopbackClient& c, ClientStates state,
                           std::chrono::milliseconds wait = kWait) {
  return PumpUntil(
      {&c}, [&] { return c.State() == state; }, wait);
}

class LoopbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(server.Start(options, &error)) << error;
  }
  void TearDown() override { server.Stop(); }

  // Authenticated on the master server and in the game's lobby.
  void ToLobby(LoopbackClient& c) {
    ASSERT_TRUE(c->ConnectToMaster("127.0.0.1", server.MasterPort()));
    ASSERT_TRUE(PumpUntilState(c, ClientStates::ConnectedToMaster)) << c.log.Tail();
    ASSERT_TRUE(c->JoinLobby(TypedLobby("tessoria", LobbyType::SqlLobby)));
    ASSERT_TRUE(PumpUntilState(c, ClientStates::JoinedLobby)) << c.log.Tail();
  }
  // Creates (or, for JoinRoom, joins) and waits until inside the room.
  void ToRoom(LoopbackClient& c, const std::function<bool()>& request) {
    ASSERT_TRUE(request());
    ASSERT_TRUE(PumpUntilState(c, ClientStates::Joined)) << c.log.Tail();
  }

  stand_in::RealtimeServerOptions options;
  stand_in::RealtimeServer server;
};

}  // namespace ostrin::e2e
