#pragma once
// A blocking raw-socket client for the stand-in's own tests: writes frames the way the game's
// client does and reads the server's frames back, every wait bounded. Test thread only.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "stand_in/frame.h"
#include "stand_in/message.h"
#include "stand_in/protocol.h"
#include "stand_in/wire_codec.h"

namespace stand_in::testing {

using namespace std::chrono_literals;

inline constexpr std::chrono::milliseconds kWait = 3000ms;

class RawClient {
 public:
  enum class End { kOpen, kOrderly, kReset };

  RawClient() = default;
  explicit RawClient(std::uint16_t port) { Connect(port); }
  ~RawClient() { Close(); }
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  bool Connect(std::uint16_t port) {
    Close();
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    if (connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      Close();
      return false;
    }
    int one = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    reader_ = FrameReader();
    pending_.clear();
    return true;
  }

  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

  void SendBytes(const std::vector<std::uint8_t>& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
      const ssize_t n = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<std::size_t>(n);
    }
  }
  void SendPayload(const std::vector<std::uint8_t>& payload) { SendBytes(MakeFrame(payload)); }
  // {i32 0: u8 op, i32 1: params}, as the game's client writes its requests.
  void Request(std::uint8_t op, Value params = Map{}) {
    SendPayload(Encode(ClientRequest(op, std::move(params))));
  }
  // The client's ping: {i32 0: i32 101, i32 1: {}}.
  void Ping() {
    Map ping;
    ping.Set(Value::I32(0), Value::I32(op::kPing));
    ping.Set(Value::I32(1), Map{});
    SendPayload(Encode(ping));
  }

  // The next frame's payload.
  std::optional<std::vector<std::uint8_t>> NextPayload(std::chrono::milliseconds timeout = kWait) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (pending_.empty()) {
      if (!ReadSome(deadline)) return std::nullopt;
    }
    std::vector<std::uint8_t> payload = std::move(pending_.front());
    pending_.pop_front();
    return payload;
  }

  std::optional<Value> Next(std::chrono::milliseconds timeout = kWait) {
    std::optional<std::vector<std::uint8_t>> payload = NextPayload(timeout);
    if (!payload) return std::nullopt;
    return Decode(*payload).value;
  }

  // The next message whose code (key 0) is `op`, skipping pongs and other codes.
  std::optional<Value> NextOf(std::uint8_t op, std::chrono::milliseconds timeout = kWait) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left <= 0ms) return std::nullopt;
      std::optional<Value> message = Next(left);
      if (!message) return std::nullopt;
      const Value* code = message->Get(0);
      if (code != nullptr && code->AsInt() == op) return message;
    }
  }

  // Raw bytes as they arrive, at most `count`, for frames the reader would refuse.
  std::vector<std::uint8_t> RawBytes(std::size_t count, std::chrono::milliseconds timeout = kWait) {
    std::vector<std::uint8_t> bytes;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (bytes.size() < count) {
      if (!WaitReadable(deadline)) break;
      std::uint8_t buffer[4096];
      const ssize_t n = recv(fd_, buffer, std::min(sizeof buffer, count - bytes.size()), 0);
      if (n <= 0) break;
      bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return bytes;
  }

  // Waits for the server to end the connection; kOpen when it did not within the time-out.
  End WaitForEnd(std::chrono::milliseconds timeout = kWait) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
      if (!WaitReadable(deadline)) return End::kOpen;
      std::uint8_t buffer[4096];
      const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
      if (n == 0) return End::kOrderly;
      if (n < 0) return errno == ECONNRESET ? End::kReset : End::kOrderly;
    }
  }

  // True when nothing but pongs arrives before the answer to a fresh ping: the quiet check
  // that needs no timed wait, since the server answers in order.
  bool NothingPendingBeforePong() {
    Ping();
    std::optional<Value> message = Next();
    return message && *message == PongMessage();
  }

 private:
  bool WaitReadable(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd fd{fd_, POLLIN, 0};
    return poll(&fd, 1, static_cast<int>(left.count())) > 0;
  }

  bool ReadSome(std::chrono::steady_clock::time_point deadline) {
    if (!WaitReadable(deadline)) return false;
    std::uint8_t buffer[4096];
    const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
    if (n <= 0) return false;
    std::vector<std::vector<std::uint8_t>> payloads;
    std::string error;
    if (!reader_.Feed(std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(n)), payloads,
                      error)) {
      return false;
    }
    for (auto& payload : payloads) pending_.push_back(std::move(payload));
    return true;
  }

  int fd_ = -1;
  FrameReader reader_;
  std::deque<std::vector<std::uint8_t>> pending_;
};

// Parameters (key 1) of a reply, or an empty map.
inline Map ParamsOf(const Value& message) {
  const Value* params = message.Get(1);
  return params != nullptr && params->IsMap() ? *params->AsMap() : Map{};
}

inline std::optional<std::int64_t> ReturnCodeOf(const Value& message) {
  const Value* code = message.Get(3);
  return code == nullptr ? std::nullopt : code->AsInt();
}

}  // namespace stand_in::testing
