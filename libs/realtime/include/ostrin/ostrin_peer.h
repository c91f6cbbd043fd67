#pragma once
// The connection object of the real-time client.
//
// Owns one socket per connection, queues outgoing messages until the frame loop sends them,
// turns each received message into an OperationResponse and queues it, and queues statuses
// and debug lines so that the listener receives them on the frame loop inside
// DispatchIncomeCommand. The one exception is status Connect, which the listener receives on
// the connect thread (before any message of that connection can be dispatched).
//
// Connections: every accepted Connect starts a new connection with a new id. Statuses, actions
// and received messages carry the id of the connection they belong to; those of a connection
// that was replaced are dropped, so a late report of an old connection never acts on the next
// one. A replaced socket is destroyed off the frame loop (SocketReaper): no call here waits for
// a socket's thread, except the destructor.
//
// Locks: the outgoing, incoming and action queues each have their own mutex, never two held at
// once and never held while a listener or an action runs. The socket pointer has its own mutex
// (the keep-alive thread pings through it while the frame loop may replace it). The lifecycle
// mutex orders a new connection against the connect thread's InitCallback; it is held while
// the listener handles status Connect, which may only queue outgoing messages (so the outgoing
// queue's mutex is the one lock ever taken inside it). PeerState and PongCount are atomic.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ostrin/client_enums.h"
#include "ostrin/hashtable.h"
#include "ostrin/listener.h"
#include "ostrin/operation_response.h"
#include "ostrin/packer.h"
#include "ostrin/protocol.h"
#include "ostrin/socket.h"
#include "ostrin/socket_reaper.h"

namespace ostrin {

class OstrinPeer : public ISocketPeer {
 public:
  // Makes the socket of one connection; the default makes an OstrinSocket. Tests pass fakes.
  using SocketFactory =
      std::function<std::unique_ptr<ISocket>(ISocketPeer& peer, std::shared_ptr<IProtocol>)>;

  // The outgoing operation code of a ping and the code that marks a ping answer.
  static constexpr std::uint8_t kPingCode = 101;

  explicit OstrinPeer(std::unique_ptr<IPacker> packer);
  ~OstrinPeer() override;
  OstrinPeer(const OstrinPeer&) = delete;
  OstrinPeer& operator=(const OstrinPeer&) = delete;

  // Frame loop. Only in PeerState Disconnected (else a WARNING line and false) and with a
  // non-empty address. Starts a new connection: new socket, protocol and message queues
  // (queued messages are dropped; statuses and actions of the earlier connection will be
  // dropped at dispatch, log lines stay), then starts the socket's connect; true when it
  // started. The earlier socket is handed to the reaper, not waited for.
  virtual bool Connect(std::string_view server_address);
  // Keep-alive thread. Writes a ping straight to the socket (not through the queue) and counts
  // it in PongCount; the result is the socket's Send.
  virtual bool SendAcksOnly();
  // Frame loop (also run by the socket's queued action after a failure). Nothing when
  // Disconnected or Disconnecting; otherwise StopConnection().
  void Disconnect() override;
  // Any thread. Queues {int 0: byte code, int 1: parameters or nil} for the next send; false
  // only when no connect was ever made. `send_reliable` has no effect (TCP carries everything).
  virtual bool OpCustom(std::uint8_t custom_op_code, std::optional<OstrinHashtable> parameters,
                        bool send_reliable);

  // Frame loop. Runs every queued action (statuses, debug lines, actions queued while running),
  // then delivers at most one response; true when it delivered one. A status the socket queues
  // waits for the responses that arrived before it (and what was queued behind it waits too),
  // so a reply received just before the connection failed is still delivered, ahead of the
  // failure and the disconnect that follows it. An exception thrown by the listener leaves this
  // call; what raised it is consumed, the rest stays queued.
  bool DispatchIncomeCommand();
  // Frame loop. Writes every queued message, in order, when the socket is connected; while
  // connecting they wait. A message the socket refuses is lost. Always false (nothing more to
  // send after the call).
  bool SendOutgoingCommand();

  // Frame loop. Closes the socket, drops the received messages, PeerState Disconnected,
  // PongCount 0, then queues status Disconnect. Outgoing messages and actions stay queued.
  void StopConnection();

  // Receive thread: the protocol's handler of one complete payload of that connection. A ping
  // answer resets PongCount; any other message is queued as an OperationResponse; messages of
  // a replaced connection are dropped. A payload that does not decode, or whose keys 0, 2 or 3
  // hold the wrong kinds, is a violation (ExceptionOnReceive).
  ReceiveResult MessageArrived(ConnectionId connection, std::span<const std::uint8_t> payload);

  // ISocketPeer hooks; any thread unless said.
  IListener* Listener() override { return listener_; }
  std::chrono::milliseconds DisconnectTimeout() const override { return disconnect_timeout_; }
  std::size_t WriteQueueLimit() const override { return write_queue_limit_; }
  void EnqueueStatusCallback(ConnectionId connection, StatusCode status) override;
  void EnqueueDebugReturn(DebugLevel level, std::string message) override;
  void EnqueueActionForDispatch(ConnectionId connection, std::function<void()> action) override;
  // Connect thread: when that connection is still the current one and connecting, PeerState
  // Connected, then the listener's OnStatusChanged(Connect) at once; otherwise nothing.
  void InitCallback(ConnectionId connection) override;
  // Any thread: the same for the current connection.
  void EnqueueStatusCallback(StatusCode status) { EnqueueStatusCallback(Connection(), status); }
  void EnqueueActionForDispatch(std::function<void()> action) {
    EnqueueActionForDispatch(Connection(), std::move(action));
  }

  // Any thread. The id of the latest connection (0 before the first Connect).
  ConnectionId Connection() const { return connection_.load(); }
  // Frame loop. Status Disconnect of the current connection is queued and not delivered yet.
  bool DisconnectReportPending() const { return disconnect_report_pending_; }

  // Any thread.
  ostrin::PeerState GetPeerState() const { return peer_state_.load(); }
  int PongCount() const { return pong_count_.load(); }
  // The socket's state; Disconnected before the first connect.
  SocketState GetSocketState() const;

  // Frame loop.
  const std::string& ServerAddress() const { return server_address_; }
  int ServerPort() const;
  // Frame loop, before Connect: the socket's send and receive time-out (default 10000 ms).
  void SetDisconnectTimeout(std::chrono::milliseconds timeout) { disconnect_timeout_ = timeout; }
  // Frame loop, before Connect: bytes a socket may hold for writing (see socket.h).
  void SetWriteQueueLimit(std::size_t bytes) { write_queue_limit_ = bytes; }
  // Frame loop, before Connect.
  void SetSocketFactory(SocketFactory factory) { socket_factory_ = std::move(factory); }

  // Numbers of queued entries (tests and diagnostics). Any thread.
  std::size_t OutgoingCount() const;
  std::size_t IncomingCount() const;
  std::size_t ActionCount() const;

 protected:
  // Set once by the derived class before the first Connect.
  void SetListener(IListener* listener) { listener_ = listener; }
  // Closes and destroys the socket and every retired one, waiting for their threads. A derived
  // peer that is also the listener calls this from its destructor, so no socket thread calls
  // into it half destroyed.
  void ShutdownSocket();
  void EnqueueOutcome(OstrinHashtable message);
  // Frame loop: queues status Disconnect for the current connection unless one is pending, so a
  // caller that ends a connection which is already gone still sees its last status.
  void ReportDisconnect();

 private:
  // A direct line to the listener on the calling thread.
  void DebugReturn(DebugLevel level, std::string_view message);
  std::shared_ptr<ISocket> CurrentSocket() const;

  std::unique_ptr<IPacker> packer_;
  IListener* listener_ = nullptr;
  std::chrono::milliseconds disconnect_timeout_{10000};
  std::size_t write_queue_limit_ = kDefaultWriteQueueLimit;
  SocketFactory socket_factory_;
  std::string server_address_;

  mutable std::mutex socket_mutex_;
  std::shared_ptr<ISocket> socket_;
  std::atomic<bool> has_socket_{false};

  mutable std::mutex outgoing_mutex_;
  std::deque<OstrinHashtable> outgoing_;
  std::atomic<std::size_t> outgoing_queued_{0};  // outgoing_.size(), written under its mutex
  mutable std::mutex incoming_mutex_;
  std::deque<OperationResponse> incoming_;
  // Responses ever queued, and ever delivered or dropped: an action stamped with the first
  // count runs only once the second has reached it.
  std::atomic<std::uint64_t> income_enqueued_{0};
  std::atomic<std::uint64_t> income_consumed_{0};

  struct QueuedAction {
    std::function<void()> run;
    std::uint64_t after_responses = 0;
    ConnectionId connection = kAnyConnection;
  };
  // The owner of queued log lines: they belong to no connection and always run.
  static constexpr ConnectionId kAnyConnection = ~ConnectionId{0};
  void EnqueueAction(std::function<void()> action, std::uint64_t after_responses,
                     ConnectionId connection);
  void EnqueueIncome(ConnectionId connection, OperationResponse response);
  void QueueDisconnectStatus();
  void DropIncoming();  // with incoming_mutex_ held

  mutable std::mutex action_mutex_;
  std::deque<QueuedAction> actions_;
  std::atomic<std::size_t> actions_queued_{0};  // actions_.size(), written under its mutex

  std::atomic<ostrin::PeerState> peer_state_{ostrin::PeerState::Disconnected};
  std::atomic<int> pong_count_{0};

  std::mutex lifecycle_mutex_;
  std::atomic<ConnectionId> connection_{0};  // written under lifecycle_ and incoming_ mutexes
  ConnectionId last_connection_ = 0;         // frame loop
  bool disconnect_report_pending_ = false;   // frame loop

  // Last: retired sockets are destroyed before the queues their threads report to.
  SocketReaper reaper_;
};

}  // namespace ostrin
