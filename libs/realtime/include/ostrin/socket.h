#pragma once
// The socket abstraction of the core and the hooks it calls on the peer that owns it.
//
// A socket serves one connection: the peer makes a new one (with a new protocol) for every
// connect and gives it that connection's id. Connect starts the work in the background and
// reports the outcome as statuses through the peer, each tagged with the id, so the peer can
// drop what a replaced connection reports late; Send hands one whole frame over without
// blocking; Disconnect may be called from any thread and more than once.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "ostrin/hashtable.h"
#include "ostrin/listener.h"
#include "ostrin/status_code.h"

namespace ostrin {

// Names one connection of a peer; 0 is the time before the first connect. Ids grow with every
// connect and are never reused.
using ConnectionId = std::uint64_t;

// Bytes a socket holds for writing before the connection counts as stalled (SendError).
inline constexpr std::size_t kDefaultWriteQueueLimit = 1024 * 1024;

enum class SocketState : std::int32_t {
  Disconnected = 0,
  Connecting = 1,
  Connected = 2,
  Disconnecting = 3,
};
std::string ToString(SocketState state);

// Declared for socket results; no operation returns it.
enum class OstrinSocketError : std::int32_t {
  Success = 0,
  Skipped = 1,
  NoData = 2,
  Exception = 3,
  WrongData = 4,
};

// What a socket uses of its owning peer (implemented by OstrinPeer). The peer outlives its
// sockets; every hook may be called from the socket's background thread.
class ISocketPeer {
 public:
  virtual ~ISocketPeer() = default;
  // Any thread. Where direct debug lines go; may be null (lines are dropped).
  virtual IListener* Listener() = 0;
  // Any thread. Send and receive time-out of the socket; also bounds each connect attempt.
  virtual std::chrono::milliseconds DisconnectTimeout() const = 0;
  // Any thread. Bytes waiting to be written beyond which the socket fails with SendError.
  virtual std::size_t WriteQueueLimit() const { return kDefaultWriteQueueLimit; }
  // Any thread. Queue a status or an action of that connection for the frame loop's dispatch
  // (dropped there when the connection was replaced meanwhile), or a debug line.
  virtual void EnqueueStatusCallback(ConnectionId connection, StatusCode status) = 0;
  virtual void EnqueueDebugReturn(DebugLevel level, std::string message) = 0;
  virtual void EnqueueActionForDispatch(ConnectionId connection, std::function<void()> action) = 0;
  // Connect thread: that connection is up (the listener sees Connect here unless the connection
  // was disconnected or replaced meanwhile). The socket starts receiving only after this
  // returns.
  virtual void InitCallback(ConnectionId connection) = 0;
  // Frame loop (the socket queues it after reporting a failure): the peer's own disconnect.
  virtual void Disconnect() = 0;
};

class ISocket {
 public:
  explicit ISocket(ISocketPeer& peer) : peer_(peer) {}
  ISocket(const ISocket&) = delete;
  ISocket& operator=(const ISocket&) = delete;
  virtual ~ISocket() = default;

  // Frame loop. "host:port"; true when the attempt started (the outcome arrives as Connect or
  // as an error status followed by the peer's disconnect).
  virtual bool Connect(std::string_view address) = 0;
  // Any thread. Idempotent; true.
  virtual bool Disconnect() = 0;
  // Frame loop or keep-alive thread; frames never interleave and the call never waits for the
  // server. False when not connected; true once the frame was queued for writing (or dropped
  // because it could not be packed).
  virtual bool Send(const OstrinHashtable& data) = 0;

  // Set by the peer once, before Connect.
  void SetConnectionId(ConnectionId id) { connection_ = id; }
  ConnectionId GetConnectionId() const { return connection_; }

  // Any thread.
  SocketState State() const { return state_.load(); }
  bool AddressResolvedAsIpv6() const { return address_resolved_as_ipv6_.load(); }
  // Set by Connect while no background work runs; stable afterwards.
  const std::string& ServerAddress() const { return server_address_; }
  int ServerPort() const { return server_port_; }

 protected:
  // The checks and address split every socket's Connect starts with: false (with an ERROR
  // line) when not Disconnected; false when the address has no numeric port after the first
  // ':' (pieces after a second ':' are ignored).
  bool ConnectBase(std::string_view address);
  // Error path: the status first, then the peer's disconnect, both through the dispatch
  // queue. Only the first failure of a connecting or connected socket is reported.
  void HandleException(StatusCode status);
  void EnqueueDebugReturn(DebugLevel level, std::string message);
  // A direct line to the listener on the calling thread.
  void DebugReturn(DebugLevel level, std::string_view message);

  ISocketPeer& peer_;
  ConnectionId connection_ = 0;
  std::atomic<SocketState> state_{SocketState::Disconnected};
  std::atomic<bool> address_resolved_as_ipv6_{false};
  std::string server_address_;
  int server_port_ = 0;
};

}  // namespace ostrin
