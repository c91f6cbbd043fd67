// The frame loop never waits for the network: not for a server that stopped reading (the
// write queue overflows into SendError instead), not for the old socket's stuck name lookup
// when the client connects again.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "../unit/fake_network.h"
#include "loopback_client.h"
#include "ostrin/ostrin_socket.h"

namespace ostrin::e2e {
namespace {

using Clock = std::chrono::steady_clock;

// A listener on 127.0.0.1 whose connections are completed by the kernel and never read.
class DeafServer {
 public:
  DeafServer() {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(fd_, 4) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      ADD_FAILURE() << "no listener";
    }
    port_ = ntohs(address.sin_port);
  }
  ~DeafServer() { close(fd_); }
  int Port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// A name lookup that hangs until released (or for at most `limit`).
class StuckLookup {
 public:
  OstrinSocket::Resolver Resolver(std::chrono::milliseconds limit) {
    return
        [this, limit](const std::string&, int, std::vector<ResolvedAddress>&, std::string& error) {
          std::unique_lock lock(mutex_);
          entered_ = true;
          changed_.notify_all();
          changed_.wait_for(lock, limit, [&] { return released_; });
          error = "lookup abandoned";
          return false;
        };
  }
  bool WaitEntered() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kWait, [&] { return entered_; });
  }
  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool entered_ = false;
  bool released_ = false;
};

RealtimeConfig ManualConfig(testing::ManualClock& clock) {
  RealtimeConfig config;
  config.run_keep_alive_thread = false;
  config.clock = clock.Function();
  return config;
}

TEST(FrameLoopNeverWaits, AServerThatStopsReadingOverflowsTheWriteQueueIntoSendError) {
  DeafServer deaf;
  testing::ManualClock clock;
  RealtimeConfig config = ManualConfig(clock);
  // A blocking write would now hold a frame for half a minute.
  config.disconnect_timeout = std::chrono::seconds(30);
  config.write_queue_limit = 256 * 1024;
  LoopbackClient c("alice", config);
  ASSERT_TRUE(c->ConnectToMaster("127.0.0.1", deaf.Port()));
  ASSERT_TRUE(
      PumpUntil({&c}, [&] { return c->GetConnectionState() == ConnectionState::Connected; }));

  OstrinHashtable big;
  big.Add(Value::Byte(0), Value::Bytes(ByteArray(128 * 1024, 0x5a)));
  Clock::duration slowest{};
  for (int frame = 0; frame < 2000 && c.State() != ClientStates::PeerCreated; ++frame) {
    c->OpCustomCommand(145, &big);
    clock.Advance(std::chrono::milliseconds(100));
    const auto start = Clock::now();
    c->Service();
    slowest = std::max(slowest, Clock::now() - start);
  }
  EXPECT_EQ(c.State(), ClientStates::PeerCreated) << c.log.Tail();
  EXPECT_TRUE(c.log.Contains("write queue full")) << c.log.Tail();
  EXPECT_TRUE(c.log.Contains("Status chaged to SendError")) << c.log.Tail();
  EXPECT_LT(slowest, std::chrono::seconds(2));
}

class ReconnectTest : public LoopbackTest {};

TEST_F(ReconnectTest, AReconnectNeverWaitsForTheOldSocketsStuckNameLookup) {
  StuckLookup lookup;
  testing::ManualClock clock;
  LoopbackClient c("alice", ManualConfig(clock));
  int sockets = 0;
  c->Peer().SetSocketFactory([&](ISocketPeer& peer, std::shared_ptr<IProtocol> protocol) {
    auto socket = std::make_unique<OstrinSocket>(peer, std::move(protocol));
    // Only the first connection's lookup hangs; the later ones resolve as usual.
    if (sockets++ == 0) socket->SetResolver(lookup.Resolver(std::chrono::seconds(4)));
    return socket;
  });
  ASSERT_TRUE(c->ConnectToMaster("master.example", 4530));
  ASSERT_TRUE(lookup.WaitEntered());

  const auto start = Clock::now();
  c->Disconnect();
  clock.Advance(std::chrono::milliseconds(100));
  c->Service();
  ASSERT_EQ(c.State(), ClientStates::PeerCreated);
  ASSERT_TRUE(c->ConnectToMaster("127.0.0.1", server.MasterPort()));
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));

  ASSERT_TRUE(PumpUntil({&c}, [&] {
    clock.Advance(std::chrono::milliseconds(100));
    return c.State() == ClientStates::ConnectedToMaster;
  })) << c.log.Tail();
  lookup.Release();
}

}  // namespace
}  // namespace ostrin::e2e
