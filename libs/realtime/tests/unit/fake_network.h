#pragma once
// A network that never touches a socket, for scripting the peer and the client in unit tests.
// The test thread plays every role: the frame loop, the connect thread (Accept) and the server
// (Reply). Each connect the peer makes gets a Connection record that outlives its socket.

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "hex.h"
#include "ostrin/client_enums.h"
#include "ostrin/hashtable.h"
#include "ostrin/log.h"
#include "ostrin/ostrin_peer.h"
#include "ostrin/packer.h"
#include "ostrin/protocol.h"
#include "ostrin/socket.h"

namespace ostrin::testing {

// What one connection saw. It outlives its socket, so a test can play what a replaced
// connection's threads still report late (LateFrame, LateFailure).
struct Connection {
  std::string address;
  std::vector<OstrinHashtable> sent;  // messages the socket wrote, in order
  int disconnects = 0;
  ISocketPeer* peer = nullptr;
  ConnectionId id = 0;
  std::shared_ptr<IProtocol> protocol;

  // The receive thread of this connection delivers one more frame with this payload.
  ReceiveResult LateFrame(std::span<const std::uint8_t> payload) const {
    // Sized at once: GCC 12 at -O3 misreads a push_back followed by an insert as an overflow.
    ByteArray frame(4 + payload.size());
    const auto n = static_cast<std::uint32_t>(payload.size());
    for (int i = 0; i < 4; ++i) frame[i] = static_cast<std::uint8_t>(n >> (8 * i));
    std::copy(payload.begin(), payload.end(), frame.begin() + 4);
    return protocol->DataReceived(frame);
  }
  // A background thread of this connection reports a failure (status, then the disconnect).
  void LateFailure(StatusCode status) const {
    ISocketPeer* owner = peer;
    peer->EnqueueStatusCallback(id, status);
    peer->EnqueueActionForDispatch(id, [owner] { owner->Disconnect(); });
  }
  // The connect thread of this connection reports it up.
  void LateAccept() const { peer->InitCallback(id); }
};

class FakeSocket final : public ISocket {
 public:
  FakeSocket(ISocketPeer& peer, std::shared_ptr<IProtocol> protocol,
             std::shared_ptr<Connection> record, bool refuse)
      : ISocket(peer),
        protocol_(std::move(protocol)),
        record_(std::move(record)),
        refuse_(refuse) {}

  bool Connect(std::string_view address) override {
    if (refuse_ || !ConnectBase(address)) return false;
    record_->address = std::string(address);
    record_->peer = &peer_;
    record_->id = GetConnectionId();
    record_->protocol = protocol_;
    state_ = SocketState::Connecting;
    return true;
  }
  bool Disconnect() override {
    state_ = SocketState::Disconnected;
    ++record_->disconnects;
    return true;
  }
  bool Send(const OstrinHashtable& data) override {
    if (state_ != SocketState::Connected) return false;
    record_->sent.push_back(data);
    return true;
  }

  // Plays the connect thread: the connection is up.
  void Accept() {
    state_ = SocketState::Connected;
    peer_.InitCallback(GetConnectionId());
  }
  // Plays the receive thread: one frame with this payload.
  ReceiveResult Receive(std::span<const std::uint8_t> payload) {
    // Sized at once: GCC 12 at -O3 misreads a push_back followed by an insert as an overflow.
    ByteArray frame(4 + payload.size());
    const auto n = static_cast<std::uint32_t>(payload.size());
    for (int i = 0; i < 4; ++i) frame[i] = static_cast<std::uint8_t>(n >> (8 * i));
    std::copy(payload.begin(), payload.end(), frame.begin() + 4);
    return protocol_->DataReceived(frame);
  }
  // Plays a failing background thread: the status, then the peer's disconnect.
  void Fail(StatusCode status) { HandleException(status); }
  // Plays a background thread's direct log line (the receive thread's reset, for one).
  void Line(DebugLevel level, std::string_view message) { DebugReturn(level, message); }

 private:
  std::shared_ptr<IProtocol> protocol_;
  std::shared_ptr<Connection> record_;
  bool refuse_;
};

class FakeNetwork {
 public:
  OstrinPeer::SocketFactory Factory() {
    return [this](ISocketPeer& peer, std::shared_ptr<IProtocol> protocol) {
      auto record = std::make_shared<Connection>();
      connections_.push_back(record);
      auto socket = std::make_unique<FakeSocket>(peer, std::move(protocol), record, refuse_next);
      refuse_next = false;
      current_ = socket.get();
      return socket;
    };
  }

  // The socket of the latest connect (valid until the peer connects again or is destroyed).
  FakeSocket& Socket() { return *current_; }
  Connection& Latest() { return *connections_.back(); }
  std::size_t ConnectionCount() const { return connections_.size(); }
  Connection& At(std::size_t i) { return *connections_.at(i); }

  bool refuse_next = false;  // the next socket refuses to start

 private:
  std::vector<std::shared_ptr<Connection>> connections_;
  FakeSocket* current_ = nullptr;
};

// An integer in the shortest form the server writes: 0..255 as a byte, small negatives as an
// sbyte, else a short or an int.
inline Value Shortest(std::int64_t v) {
  if (v >= 0 && v <= 255) return Value::Byte(static_cast<std::uint8_t>(v));
  if (v >= -128 && v < 0) return Value::SByte(static_cast<std::int8_t>(v));
  if (v >= -32768 && v <= 65535) {
    return v < 0 ? Value::Short(static_cast<std::int16_t>(v))
                 : Value::UShort(static_cast<std::uint16_t>(v));
  }
  return Value::Int(static_cast<std::int32_t>(v));
}

// A table with byte keys 0, 1, 2 ... from the given values.
inline OstrinHashtable ByteKeyed(std::initializer_list<std::pair<int, Value>> entries) {
  OstrinHashtable table;
  for (const auto& [key, value] : entries)
    table.Add(Value::Byte(static_cast<std::uint8_t>(key)), value);
  return table;
}

// The payload of a server message {0: op, 1: params, 2: debug, 3: code, 4: additional}, in the
// server's shortest integer forms.
inline ByteArray ReplyPayload(std::uint8_t op, int return_code,
                              std::optional<OstrinHashtable> parameters = OstrinHashtable(),
                              std::string debug_message = "", Value additional = Value()) {
  OstrinHashtable message;
  message.Add(Value::Byte(0), Value::Byte(op));
  if (parameters) message.Add(Value::Byte(1), Value(*parameters));
  message.Add(Value::Byte(2), Value(debug_message));
  message.Add(Value::Byte(3), Shortest(return_code));
  if (!additional.IsNull()) message.Add(Value::Byte(4), additional);
  MessagePacker packer;
  return *packer.Serialize(message);
}

// The operation code and parameters of a message the client wrote.
inline std::uint8_t OpOf(const OstrinHashtable& message) {
  return message.Get(Value::Int(0)).AsByte().value_or(255);
}
inline const OstrinHashtable* ParamsOf(const OstrinHashtable& message) {
  const Value* params = message.Find(Value::Int(1));
  return params ? params->AsTable() : nullptr;
}
inline std::string HexOf(const OstrinHashtable& message) {
  MessagePacker packer;
  return ToHex(*packer.Serialize(message));
}

// Log lines of one peer or client.
class LogLines {
 public:
  LogSink Sink() {
    return [this](LogLevel level, std::string_view line) {
      std::lock_guard lock(mutex_);
      lines_.push_back({level, std::string(line)});
    };
  }
  bool Contains(LogLevel level, std::string_view part) const {
    std::lock_guard lock(mutex_);
    for (const auto& [l, text] : lines_) {
      if (l == level && text.find(part) != std::string::npos) return true;
    }
    return false;
  }
  int Count(std::string_view part) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& entry : lines_) n += entry.second.find(part) != std::string::npos;
    return n;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<LogLevel, std::string>> lines_;
};

// A clock the test moves by hand; safe to read from the keep-alive thread.
class ManualClock {
 public:
  std::function<std::chrono::milliseconds()> Function() {
    return [this] { return std::chrono::milliseconds(now_ms_.load()); };
  }
  void Advance(std::chrono::milliseconds by) { now_ms_ += by.count(); }
  std::int64_t Now() const { return now_ms_.load(); }

 private:
  std::atomic<std::int64_t> now_ms_{0};
};

}  // namespace ostrin::testing
