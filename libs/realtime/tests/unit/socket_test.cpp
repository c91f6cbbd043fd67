// Loopback tests of the TCP socket against a small server in the test (127.0.0.1, port 0).
// Waits are bounded real-time waits on what the socket's thread reports.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "hex.h"
#include "log_capture.h"
#include "ostrin/address_resolution.h"
#include "ostrin/ostrin_socket.h"

namespace ostrin {
namespace {

using namespace std::chrono_literals;
using testing::Hex;
using testing::ToHex;

// An upper bound, not a delay: waits return as soon as their condition holds, so only a failing
// test takes this long.
constexpr auto kWait = 5s;

// Stands in for the peer: queues statuses and actions as the peer does, and runs them when
// the test dispatches (the test thread plays the frame loop).
class FakePeer final : public ISocketPeer, public IListener {
 public:
  std::chrono::milliseconds timeout = 10s;
  std::size_t write_queue_limit = kDefaultWriteQueueLimit;
  std::unique_ptr<OstrinSocket> socket;
  std::shared_ptr<IProtocol> protocol;
  MessagePacker packer;

  FakePeer() {
    protocol = std::make_shared<OstrinProtocol>(packer);
    // Runs for each complete payload and records the table directly, not through the action queue.
    // A payload that does not decode returns a violation, which the socket turns into a failed
    // connection carrying this text.
    protocol->SetMessageArrived([this](std::span<const std::uint8_t> payload) {
      auto table = protocol->Deserialize(payload);
      if (!table) return ReceiveResult::Violation("undecodable payload");
      Record([&] { messages_.push_back(*table); });
      return ReceiveResult::Ok();
    });
    socket = std::make_unique<OstrinSocket>(*this, protocol);
  }
  // Members are destroyed in reverse order, so the mutex and the queue would go before the socket.
  // Resetting the socket first joins its thread while everything that thread may still call
  // exists.
  ~FakePeer() override { socket.reset(); }

  // ISocketPeer
  IListener* Listener() override { return this; }
  std::chrono::milliseconds DisconnectTimeout() const override { return timeout; }
  std::size_t WriteQueueLimit() const override { return write_queue_limit; }
  void EnqueueStatusCallback(ConnectionId, StatusCode status) override {
    // The status is recorded only when the test dispatches, so its place in `statuses_` shows the
    // order in which the actions ran.
    Queue([this, status] { Record([&] { statuses_.push_back(status); }); });
  }
  void EnqueueDebugReturn(DebugLevel level, std::string message) override {
    Queue([this, level, message] { DebugReturn(level, message); });
  }
  void EnqueueActionForDispatch(ConnectionId, std::function<void()> action) override {
    Queue(std::move(action));
  }
  void InitCallback(ConnectionId) override {
    // A successful connect arrives through this call and not as a status. Recording it as Connect
    // lets the tests check one list for the whole life of a connection.
    Record([&] { statuses_.push_back(StatusCode::Connect); });
  }
  void Queue(std::function<void()> action) {
    Record([&] { actions_.push_back(std::move(action)); });
  }
  // The failure path ends here. The Disconnect status is queued after the one naming the cause,
  // which gives the order the tests expect.
  void Disconnect() override {
    socket->Disconnect();
    EnqueueStatusCallback(0, StatusCode::Disconnect);
  }

  // IListener
  void OnOperationResponse(const OperationResponse&) override {}
  void OnEvent(const EventData&) override {}
  void OnStatusChanged(StatusCode) override {}
  void DebugReturn(DebugLevel level, std::string_view message) override {
    // The most detailed level is dropped, so HasLine and Lines do not see it.
    if (level == DebugLevel::ALL) return;
    // Lines have the form "LEVEL message", which is why the expected texts begin with words such
    // as ERROR or INFO.
    Record([&] { lines_.push_back(ToString(level) + " " + std::string(message)); });
  }

  // Runs queued actions until none is left, including those queued while running.
  void Dispatch() {
    for (;;) {
      std::function<void()> action;
      {
        // The lock covers only taking the action out. Running it under the lock would deadlock, as
        // actions call Record or Queue, which lock the same non-recursive mutex.
        std::lock_guard lock(mutex_);
        if (actions_.empty()) return;
        action = std::move(actions_.front());
        actions_.pop_front();
      }
      action();
    }
  }

  // Dispatches until predicate holds (on the recorded state) or the wait ends.
  bool DispatchUntil(const std::function<bool()>& predicate,
                     std::chrono::milliseconds wait = kWait) {
    // A fixed point in time, so a steady flow of actions cannot stretch the wait.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
      Dispatch();
      std::unique_lock lock(mutex_);
      // The predicate runs with the mutex held. It must read `statuses_` or `messages_` directly;
      // calling Statuses(), Messages() or HasLine() from it would lock the mutex again.
      if (predicate()) return true;
      // Wakes for new work as well as for a met condition, since queued actions are often what
      // makes the predicate true. False means that the time ran out with neither.
      if (!changed_.wait_until(lock, deadline, [&] { return !actions_.empty() || predicate(); })) {
        return false;
      }
      // Messages are recorded without passing through the queue, so the condition can become true
      // with nothing to dispatch.
      if (predicate()) return true;
    }
  }
  bool WaitForStatuses(std::size_t n) {
    // At least `n`, so a surplus status does not block the wait; comparing the full list
    // afterwards reveals it.
    return DispatchUntil([&] { return statuses_.size() >= n; });
  }

  std::vector<StatusCode> Statuses() {
    std::lock_guard lock(mutex_);
    return statuses_;
  }
  std::vector<OstrinHashtable> Messages() {
    std::lock_guard lock(mutex_);
    return messages_;
  }
  bool HasLine(const std::string& part) {
    std::lock_guard lock(mutex_);
    for (const auto& l : lines_) {
      if (l.find(part) != std::string::npos) return true;
    }
    return false;
  }
  std::string Lines() {
    std::lock_guard lock(mutex_);
    std::string all;
    for (const auto& l : lines_) all += l + "\n";
    return all;
  }

  // Public for predicates given to DispatchUntil, which hold the lock. Elsewhere the copying
  // getters are the way to read these while the socket's thread may be writing.
  std::vector<StatusCode> statuses_;
  std::vector<OstrinHashtable> messages_;

 private:
  // `change` runs under the lock and so must not lock again. The notification follows after the
  // release, so a woken waiter can take the mutex at once.
  void Record(const std::function<void()>& change) {
    {
      std::lock_guard lock(mutex_);
      change();
    }
    changed_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> actions_;
  std::vector<std::string> lines_;
};

// A listening socket on 127.0.0.1 with an ephemeral port.
class LoopbackServer {
 public:
  LoopbackServer() {
    listen_fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Zero initialisation leaves the port at 0, so the system picks a free one and test runs do
    // not collide; getsockname reads back the choice after bind.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // EXPECT and not ASSERT, because fatal assertions return from the function and cannot be used
    // in a constructor.
    EXPECT_EQ(bind(listen_fd_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    // The system completes handshakes for queued clients, so a client can be connected before
    // Accept is called.
    EXPECT_EQ(listen(listen_fd_, 4), 0);
    socklen_t len = sizeof a;
    getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  ~LoopbackServer() {
    CloseClient();
    if (listen_fd_ >= 0) close(listen_fd_);
  }
  int Port() const { return port_; }
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }

  bool Accept() {
    pollfd p{listen_fd_, POLLIN, 0};
    // accept4 alone would block for good if no client came; polling first puts a limit on it.
    if (poll(&p, 1, static_cast<int>(std::chrono::milliseconds(kWait).count())) != 1) return false;
    client_fd_ = accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    return client_fd_ >= 0;
  }
  void Write(const ByteArray& bytes) {
    // Without MSG_NOSIGNAL, writing to a connection the client has closed would raise SIGPIPE and
    // end the whole test program instead of failing this check.
    ASSERT_EQ(send(client_fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(bytes.size()));
  }
  // Reads exactly n bytes, or fewer when the wait ends or the client closes.
  ByteArray Read(std::size_t n) {
    ByteArray out;
    const auto deadline = std::chrono::steady_clock::now() + kWait;
    while (out.size() < n && std::chrono::steady_clock::now() < deadline) {
      pollfd p{client_fd_, POLLIN, 0};
      // Short polls let the loop check its deadline again even when nothing arrives.
      if (poll(&p, 1, 100) != 1) continue;
      std::uint8_t buf[256];
      // Capped at what is still wanted, so bytes beyond `n` stay in the socket for the next read.
      const ssize_t got = recv(client_fd_, buf, std::min(sizeof buf, n - out.size()), 0);
      if (got <= 0) break;
      out.insert(out.end(), buf, buf + got);
    }
    return out;
  }
  // True when the client's side is closed (a read gives end of stream).
  bool SeesClose() {
    pollfd p{client_fd_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(std::chrono::milliseconds(kWait).count())) != 1) return false;
    std::uint8_t b;
    // Only an orderly end of stream counts: a reset gives -1 and leftover data gives 1, and both
    // return false.
    return recv(client_fd_, &b, 1, 0) == 0;
  }
  void Reset() {
    // Lingering switched on with a time of zero makes close send a reset instead of the normal end
    // of stream, so the client sees a connection error.
    linger l{1, 0};
    setsockopt(client_fd_, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    CloseClient();
  }
  void CloseClient() {
    if (client_fd_ >= 0) close(client_fd_);
    // Marks the descriptor as closed, so the destructor can call this again without closing a
    // number that may since belong to something else.
    client_fd_ = -1;
  }
  void StopListening() {
    // The port number stays in `port_`, so a test can still aim at a port where nobody listens.
    close(listen_fd_);
    listen_fd_ = -1;
  }

 private:
  int listen_fd_ = -1;
  int client_fd_ = -1;
  int port_ = 0;
};

TEST(OstrinSocket, ConnectsReceivesFramesAndSendsWholeFrames) {
  LoopbackServer server;
  FakePeer peer;
  // True means only that the attempt has started. The outcome arrives later, through InitCallback
  // or a status.
  ASSERT_TRUE(peer.socket->Connect(server.Address()));
  EXPECT_EQ(peer.socket->ServerAddress(), "127.0.0.1");
  EXPECT_EQ(peer.socket->ServerPort(), server.Port());
  ASSERT_TRUE(server.Accept());
  ASSERT_TRUE(peer.WaitForStatuses(1));
  EXPECT_EQ(peer.Statuses(), std::vector{StatusCode::Connect});
  EXPECT_EQ(peer.socket->State(), SocketState::Connected);
  EXPECT_FALSE(peer.socket->AddressResolvedAsIpv6());
  EXPECT_TRUE(peer.HasLine("INFO 127.0.0.1 resolved to these addresses: 127.0.0.1 (IPv4)"));

  // A frame in two writes, then two frames in one.
  server.Write(Hex("06 00 00 00 82 00"));
  // The length prefix is little-endian: 06 00 00 00 announces six bytes, of which the first write
  // brought two and this one brings four. Two three-byte frames follow in the same write, so the
  // receiver must both join and split reads.
  server.Write(Hex("01 01 a1 61 03 00 00 00 81 00 02 03 00 00 00 81 00 03"));
  ASSERT_TRUE(peer.DispatchUntil([&] { return peer.messages_.size() == 3; })) << peer.Lines();
  const auto messages = peer.Messages();
  EXPECT_EQ(messages[0],
            (OstrinHashtable{{Value::Byte(0), Value::Byte(1)}, {Value::Byte(1), "a"}}));
  EXPECT_EQ(messages[2], (OstrinHashtable{{Value::Byte(0), Value::Byte(3)}}));

  const OstrinHashtable operation{
      {Value::Int(0), Value::Byte(39)},
      {Value::Int(1), OstrinHashtable{{Value::Byte(0), Value::Int(2)}}}};
  EXPECT_TRUE(peer.socket->Send(operation));
  // 25 bytes are the four-byte prefix plus 0x15 = 21 bytes of payload. The prefix is
  // little-endian, but the integers inside follow MessagePack and are big-endian: d2 with four
  // bytes for an Int, cc with one for a Byte, so 39 is cc 27.
  EXPECT_EQ(ToHex(server.Read(25)),
            "15 00 00 00 82 d2 00 00 00 00 cc 27 d2 00 00 00 01 81 cc 00 d2 00 00 00 02");

  // Our own disconnect raises no status and closes the connection.
  EXPECT_TRUE(peer.socket->Disconnect());
  EXPECT_EQ(peer.socket->State(), SocketState::Disconnected);
  EXPECT_TRUE(server.SeesClose());
  EXPECT_FALSE(peer.socket->Send(operation));
  peer.socket.reset();  // joins the receive thread
  // With the thread gone nothing more can be queued, so a stray status from our own disconnect
  // would have to show up now.
  peer.Dispatch();
  EXPECT_EQ(peer.Statuses(), std::vector{StatusCode::Connect});
}

TEST(OstrinSocket, ConnectionFailuresReportTheirStatusThenDisconnect) {
  struct Case {
    const char* name;
    std::function<void(LoopbackServer&)> server_action;  // after the client connected
    std::chrono::milliseconds timeout;
    StatusCode status;
    std::string line;
  };
  // The lengths are signed and little-endian: ff ff ff ff is -1, and 00 00 00 7f is 0x7f000000 =
  // 2130706432. The payload c0 is a valid MessagePack nil, so its frame is read whole and only the
  // decoding fails. The silent server needs a short time-out; the others keep 10 s so that it
  // cannot fire first.
  const Case cases[] = {
      {"reset by the server", [](LoopbackServer& s) { s.Reset(); }, 10s,
       StatusCode::DisconnectByServerTimeout, "ERROR Connection reset by peer"},
      {"orderly close by the server", [](LoopbackServer& s) { s.CloseClient(); }, 10s,
       StatusCode::DisconnectByServerTimeout, "ERROR Connection closed by the server"},
      {"no byte within the read time-out", [](LoopbackServer&) {}, 150ms,
       StatusCode::ExceptionOnReceive, "ERROR Receive timed out after 150 ms"},
      {"a negative frame length", [](LoopbackServer& s) { s.Write(Hex("ff ff ff ff")); }, 10s,
       StatusCode::ExceptionOnReceive, "ERROR Message length is less than zero"},
      {"a frame over the limit", [](LoopbackServer& s) { s.Write(Hex("00 00 00 7f")); }, 10s,
       StatusCode::ExceptionOnReceive, "ERROR Message length 2130706432 exceeds the limit"},
      {"a payload that is not a map", [](LoopbackServer& s) { s.Write(Hex("01 00 00 00 c0")); },
       10s, StatusCode::ExceptionOnReceive, "ERROR undecodable payload"},
  };
  testing::LogCapture log;  // the packer's line for the undecodable payload
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackServer server;
    FakePeer peer;
    peer.timeout = c.timeout;
    ASSERT_TRUE(peer.socket->Connect(server.Address()));
    ASSERT_TRUE(server.Accept());
    ASSERT_TRUE(peer.WaitForStatuses(1));
    c.server_action(server);
    // Three statuses: the Connect from before, the cause, and the Disconnect that follows every
    // one of these failures.
    ASSERT_TRUE(peer.WaitForStatuses(3)) << peer.Lines();
    EXPECT_EQ(peer.Statuses(),
              (std::vector{StatusCode::Connect, c.status, StatusCode::Disconnect}));
    EXPECT_TRUE(peer.HasLine(c.line)) << peer.Lines();
    EXPECT_EQ(peer.socket->State(), SocketState::Disconnected);
    EXPECT_FALSE(peer.socket->Send({{Value::Int(0), Value::Byte(1)}}));
  }
}

TEST(OstrinSocket, RefusedConnectGivesExceptionOnConnectThenDisconnect) {
  LoopbackServer server;
  const std::string address = server.Address();
  server.StopListening();
  FakePeer peer;
  // Still true, because the refusal is found out only once the attempt runs. Connect is therefore
  // missing from the statuses below.
  ASSERT_TRUE(peer.socket->Connect(address));
  ASSERT_TRUE(peer.WaitForStatuses(2)) << peer.Lines();
  EXPECT_EQ(peer.Statuses(), (std::vector{StatusCode::ExceptionOnConnect, StatusCode::Disconnect}));
  // 111 is ECONNREFUSED on Linux. The warning belongs to the single address tried, the error below
  // sums up all of them.
  EXPECT_TRUE(peer.HasLine("WARNING SocketException catched: Connection refused ErrorCode: 111"))
      << peer.Lines();
  EXPECT_TRUE(peer.HasLine(
      "ERROR Failed to connect to server after testing each known IP. Error(s): Connection "
      "refused 111; "))
      << peer.Lines();
}

TEST(OstrinSocket, UnresolvableNameGivesExceptionOnConnect) {
  FakePeer peer;
  // The machine's name servers may be unreachable here and answer only after seconds.
  peer.socket->SetResolver(
      [](const std::string&, int, std::vector<ResolvedAddress>&, std::string& error) {
        // Fails the lookup at once and supplies the reason through the out parameter.
        error = "Name or service not known";
        return false;
      });
  ASSERT_TRUE(peer.socket->Connect("no-such-host.invalid:4530"));
  ASSERT_TRUE(peer.WaitForStatuses(2)) << peer.Lines();
  EXPECT_EQ(peer.Statuses(), (std::vector{StatusCode::ExceptionOnConnect, StatusCode::Disconnect}));
  EXPECT_TRUE(peer.HasLine("ERROR DNS.GetHostEntry() failed for: no-such-host.invalid. Exception:"))
      << peer.Lines();
}

TEST(OstrinSocket, ANameIsLookedUp) {
  LoopbackServer server;
  FakePeer peer;
  // Where localhost also has an IPv6 address, that one is tried first and refused, as the server
  // listens on IPv4 only; the socket must then go on to the next address.
  ASSERT_TRUE(peer.socket->Connect("localhost:" + std::to_string(server.Port())));
  ASSERT_TRUE(server.Accept());
  ASSERT_TRUE(peer.WaitForStatuses(1)) << peer.Lines();
  EXPECT_EQ(peer.Statuses(), std::vector{StatusCode::Connect});
  // The list itself is left out, as it depends on the machine's host configuration.
  EXPECT_TRUE(peer.HasLine("INFO localhost resolved to these addresses: ")) << peer.Lines();
}

TEST(OstrinSocket, ConnectRefusesBadAddressesAndASecondConnect) {
  FakePeer peer;
  // Covers an empty address, a missing, empty, non-numeric or too large port (the limit is 65535),
  // digits followed by other text, and IPv6 literals, bracketed or not.
  for (const char* address : {"", "127.0.0.1", "127.0.0.1:", "127.0.0.1:abc", "127.0.0.1:70000",
                              "127.0.0.1:12x", "[::1]:4530", "::1"}) {
    EXPECT_FALSE(peer.socket->Connect(address)) << address;
    EXPECT_EQ(peer.socket->State(), SocketState::Disconnected) << address;
  }
  EXPECT_TRUE(peer.Statuses().empty());

  LoopbackServer server;
  // Anything after a second colon is ignored, so this address is accepted.
  ASSERT_TRUE(peer.socket->Connect(server.Address() + ":ignored"));
  EXPECT_FALSE(peer.socket->Connect(server.Address()));
  // No Dispatch has run yet, so this line came straight through DebugReturn and not through the
  // queue.
  EXPECT_TRUE(peer.HasLine("should be Disconnected!")) << peer.Lines();
  ASSERT_TRUE(server.Accept());
  ASSERT_TRUE(peer.WaitForStatuses(1));
}

TEST(OstrinSocket, SendWhileNotConnectedSendsNothing) {
  FakePeer peer;
  EXPECT_FALSE(peer.socket->Send({{Value::Int(0), Value::Byte(1)}}));
  peer.Dispatch();
  EXPECT_TRUE(peer.Statuses().empty());
}

TEST(OstrinSocket, DisconnectWakesABlockedReceiveAtOnce) {
  LoopbackServer server;
  FakePeer peer;  // the read time-out stays at 10 s
  ASSERT_TRUE(peer.socket->Connect(server.Address()));
  ASSERT_TRUE(server.Accept());
  ASSERT_TRUE(peer.WaitForStatuses(1));
  const auto start = std::chrono::steady_clock::now();
  peer.socket->Disconnect();
  peer.socket.reset();
  // The elapsed time includes joining the thread. If Disconnect did not wake the blocked read, the
  // join would last until the 10 s time-out.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  peer.Dispatch();
  EXPECT_EQ(peer.Statuses(), std::vector{StatusCode::Connect});
}

// Exposes the failure path of the socket base.
class ProbeSocket final : public ISocket {
 public:
  using ISocket::ISocket;
  bool Connect(std::string_view) override { return false; }
  bool Disconnect() override { return true; }
  bool Send(const OstrinHashtable&) override { return false; }
  // Puts the socket into a chosen state without a real connection, then takes the shared failure
  // path.
  void Fail(SocketState from, StatusCode status) {
    state_ = from;
    HandleException(status);
  }
};

TEST(OstrinSocket, OnlyALiveConnectionReportsAFailureAndOnlyOnce) {
  const std::pair<SocketState, bool> cases[] = {
      {SocketState::Connecting, true},
      {SocketState::Connected, true},
      {SocketState::Disconnecting, false},
      {SocketState::Disconnected, false},
  };
  for (const auto& [from, reported] : cases) {
    FakePeer peer;
    ProbeSocket probe(peer);
    probe.Fail(from, StatusCode::SendError);
    // A reported failure moves the state to Disconnecting at once, and that is what silences later
    // ones. The peer's Disconnect acts on its own socket, not on this probe.
    EXPECT_EQ(probe.State(), reported ? SocketState::Disconnecting : from);
    peer.Dispatch();
    const std::vector<StatusCode> expected =
        reported ? std::vector{StatusCode::SendError, StatusCode::Disconnect}
                 : std::vector<StatusCode>{};
    EXPECT_EQ(peer.Statuses(), expected) << ToString(from);
  }
  // A second failure of the same connection stays silent.
  FakePeer peer;
  ProbeSocket probe(peer);
  probe.Fail(SocketState::Connected, StatusCode::ExceptionOnReceive);
  // Disconnecting is the state the first failure left behind, as when sending and receiving fail
  // on the same connection.
  probe.Fail(SocketState::Disconnecting, StatusCode::SendError);
  peer.Dispatch();
  EXPECT_EQ(peer.Statuses(), (std::vector{StatusCode::ExceptionOnReceive, StatusCode::Disconnect}));
}

TEST(AddressResolution, LiteralsNeedNoLookupAndIpv6ComesFirst) {
  std::vector<ResolvedAddress> found;
  std::string error;
  // A literal address is turned into its single result without asking a name server.
  ASSERT_TRUE(ResolveAddresses("10.0.0.5", 4530, found, error));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Describe(), "10.0.0.5 (IPv4)");

  std::vector<ResolvedAddress> mixed = {
      ResolvedAddress::FromText("10.0.0.1", 1), ResolvedAddress::FromText("::1", 1),
      ResolvedAddress::FromText("10.0.0.2", 1), ResolvedAddress::FromText("fe80::2", 1)};
  SortIpv6First(mixed);
  std::vector<std::string> order;
  for (const auto& a : mixed) order.push_back(a.Text());
  EXPECT_EQ(order, (std::vector<std::string>{"::1", "fe80::2", "10.0.0.1", "10.0.0.2"}));
}

}  // namespace
}  // namespace ostrin
