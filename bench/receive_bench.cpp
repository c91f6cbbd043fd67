// The client's receive path, from bytes on a loopback socket to the game's callback on the frame
// loop, and the latency the frame loop adds in both directions.
//
//   ReceiveEvents/<bytes>      frames written in bursts by a small server on 127.0.0.1; the
//                              bench thread is the frame loop and services the client until
//                              every event reached OnEventCall. items_per_second = events/s.
//   ArrivalToCallback          one event written, then the frame loop spins: the time from the
//                              write to the callback (socket, receive thread, queue, dispatch).
//                              A 60 Hz frame loop adds up to one frame (16.7 ms) on top.
//   RaisedEventWait            simulated 60 Hz frames on a manual clock: how long a request
//                              raised at a random moment waits for the send tick (mean and
//                              max in ms; the send interval is 50 ms).
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "ostrin/ostrin_client.h"
#include "ostrin/packer.h"

namespace {

using namespace std::chrono_literals;
using ostrin::ByteArray;
using ostrin::OstrinHashtable;
using ostrin::Value;

// A one-connection server on 127.0.0.1 that speaks raw frames.
class RawServer {
 public:
  RawServer() {
    listen_fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listen_fd_, 1) != 0) {
      throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    socklen_t length = sizeof address;
    ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~RawServer() {
    if (fd_ >= 0) ::close(fd_);
    ::close(listen_fd_);
  }
  int Port() const { return port_; }
  void Accept() {
    fd_ = ::accept(listen_fd_, nullptr, nullptr);
    int one = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  }
  void Write(const ByteArray& bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
      const ssize_t n = ::send(fd_, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
      if (n <= 0) throw std::runtime_error("write failed");
      at += static_cast<std::size_t>(n);
    }
  }
  // Reads whatever the client sent; false when nothing has arrived yet.
  bool TryRead() {
    std::uint8_t buffer[4096];
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n == 0) throw std::runtime_error("the client closed the connection");
    return n > 0;
  }

 private:
  int listen_fd_ = -1;
  int fd_ = -1;
  int port_ = 0;
};

Value B(int v) {
  return Value::Byte(static_cast<std::uint8_t>(v));
}

// A server message in the shortest integer forms, framed.
ByteArray Frame(std::uint8_t op, OstrinHashtable parameters, Value additional = Value()) {
  OstrinHashtable message{{B(0), B(op)}, {B(1), Value(std::move(parameters))}, {B(3), B(200)}};
  if (!additional.IsNull()) message.Add(B(4), additional);
  ostrin::MessagePacker packer;
  ByteArray payload = *packer.Serialize(message);
  const auto n = static_cast<std::uint32_t>(payload.size());
  ByteArray frame(4 + payload.size());
  for (int i = 0; i < 4; ++i) frame[i] = static_cast<std::uint8_t>(n >> (8 * i));
  std::copy(payload.begin(), payload.end(), frame.begin() + 4);
  return frame;
}

// A game event (room event 10 from the server) of roughly `bytes` bytes: a move, or a larger
// payload such as a sync with the bones of four hands.
ByteArray EventFrame(int bytes) {
  ostrin::ObjectArray bones;
  for (int i = 0; bones.size() * 2 + 16 < static_cast<std::size_t>(bytes); ++i)
    bones.push_back(B(i % 28));
  OstrinHashtable action{{B(0), B(11)}, {B(1), OstrinHashtable{{B(0), B(7)}, {B(1), B(1)}}}};
  if (!bones.empty()) action.Add(B(2), Value::Array(std::move(bones)));
  return Frame(14, OstrinHashtable{{B(0), B(10)}, {B(1), Value(std::move(action))}}, B(0));
}

// A client connected to the raw server and authenticated.
struct Connected {
  RawServer server;
  std::unique_ptr<ostrin::OstrinClient> client;
  std::atomic<long> events{0};

  Connected() {
    ostrin::RealtimeConfig config;
    config.run_keep_alive_thread = false;
    client =
        std::make_unique<ostrin::OstrinClient>(config, [](ostrin::LogLevel, std::string_view) {});
    ostrin::AuthenticationValues auth;
    auth.AddAuthParameter("uid", "bench");
    client->SetAuthValues(auth);
    client->OnEventCall().Add([this](std::uint8_t, const Value&, int) { ++events; });
    if (!client->ConnectToMaster("127.0.0.1", server.Port())) throw std::runtime_error("connect");
    server.Accept();
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // The authentication request leaves on a send tick; the reply makes the client ready.
    while (!server.TryRead()) {
      if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("no request");
      client->Service();
    }
    server.Write(Frame(100, OstrinHashtable()));
    while (client->ConnectionStateDetailed() != ostrin::ClientStates::ConnectedToMaster) {
      if (std::chrono::steady_clock::now() > deadline)
        throw std::runtime_error("no authentication");
      client->Service();
    }
  }
};

void ReceiveEvents(benchmark::State& state) {
  Connected c;
  const ByteArray one = EventFrame(static_cast<int>(state.range(0)));
  constexpr int kBurst = 1000;
  ByteArray burst;
  for (int i = 0; i < kBurst; ++i) burst.insert(burst.end(), one.begin(), one.end());
  for (auto _ : state) {
    const long target = c.events.load() + kBurst;
    c.server.Write(burst);
    while (c.events.load() < target) c.client->Service();
  }
  state.SetItemsProcessed(state.iterations() * kBurst);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(burst.size()));
  state.counters["frame_bytes"] = static_cast<double>(one.size());
}
BENCHMARK(ReceiveEvents)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond)->UseRealTime();

void ArrivalToCallback(benchmark::State& state) {
  Connected c;
  const ByteArray one = EventFrame(40);
  for (auto _ : state) {
    const long target = c.events.load() + 1;
    c.server.Write(one);
    while (c.events.load() < target) c.client->Service();
  }
}
BENCHMARK(ArrivalToCallback)->Unit(benchmark::kMicrosecond)->UseRealTime();

// No socket: the send path's wait is decided by the per-frame handler's ticks alone.
void RaisedEventWait(benchmark::State& state) {
  std::atomic<std::int64_t> now_us{0};
  ostrin::RealtimeConfig config;
  config.run_keep_alive_thread = false;
  config.clock = [&] { return std::chrono::milliseconds(now_us.load() / 1000); };
  ostrin::OstrinClient client(config, [](ostrin::LogLevel, std::string_view) {});
  // Count the handler's send ticks through a fake that is always connected.
  struct CountingSocket final : ostrin::ISocket {
    explicit CountingSocket(ostrin::ISocketPeer& peer, long* sent) : ISocket(peer), sent_(sent) {}
    bool Connect(std::string_view address) override {
      if (!ConnectBase(address)) return false;
      state_ = ostrin::SocketState::Connected;
      return true;
    }
    bool Disconnect() override { return true; }
    bool Send(const OstrinHashtable&) override { return ++*sent_ > 0; }
    long* sent_;
  };
  long sent = 0;
  client.Peer().SetSocketFactory(
      [&](ostrin::ISocketPeer& peer, std::shared_ptr<ostrin::IProtocol>) {
        return std::make_unique<CountingSocket>(peer, &sent);
      });
  client.ConnectToMaster("127.0.0.1", 4530);
  std::mt19937 random(7);
  std::uniform_int_distribution<int> phase_us(0, 100'000);
  const std::int64_t frame_us = 16'667;
  double total_ms = 0;
  double worst_ms = 0;
  long samples = 0;
  const OstrinHashtable content;
  for (auto _ : state) {
    now_us += phase_us(random);
    const std::int64_t raised = now_us.load();
    const long before = sent;
    client.OpCustomCommand(145, &content);
    // The next frames of a 60 Hz loop, on frame boundaries after the request.
    now_us += frame_us - (now_us.load() % frame_us);
    while (sent == before) {
      client.Service();
      if (sent == before) now_us += frame_us;
    }
    const double waited = static_cast<double>(now_us.load() - raised) / 1000.0;
    total_ms += waited;
    worst_ms = std::max(worst_ms, waited);
    ++samples;
  }
  state.counters["mean_ms"] = samples ? total_ms / static_cast<double>(samples) : 0;
  state.counters["max_ms"] = worst_ms;
}
BENCHMARK(RaisedEventWait)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
