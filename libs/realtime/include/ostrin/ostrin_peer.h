#pragma once
// The connection object of the real-time client.
//
// Owns one socket per connection, queues outgoing messages until the frame loop sends them,
// turns each received message into an OperationResponse and queues it, and queues statuses
// and debug lines so that the listener receives them on the frame loop inside
// DispatchIncomeCommand. The one exception is status Connect, which the listener receives on
// the connect thread (before any message of that connection can be dispatched).
//
// Locks: the outgoing, incoming and action queues each have their own mutex, never two held at
// once and never held while a listener or an action runs. The socket pointer has its own mutex
// (the keep-alive thread pings through it while the frame loop may replace it). PeerState and
// PongCount are atomic.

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
  // non-empty address. Replaces socket, protocol and both message queues (queued messages are
  // dropped; queued actions stay), then starts the socket's connect; true when it started.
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

  // Receive thread: the protocol's handler of one complete payload. A ping answer resets
  // PongCount; any other message is queued as an OperationResponse. A payload that does not
  // decode, or whose keys 0, 2 or 3 hold the wrong kinds, is a violation (ExceptionOnReceive).
  ReceiveResult MessageArrived(std::span<const std::uint8_t> payload);

  // ISocketPeer hooks; any thread unless said.
  IListener* Listener() override { return listener_; }
  std::chrono::milliseconds DisconnectTimeout() const override { return disconnect_timeout_; }
  void EnqueueStatusCallback(StatusCode status) override;
  void EnqueueDebugReturn(DebugLevel level, std::string message) override;
  void EnqueueActionForDispatch(std::function<void()> action) override;
  // Connect thread: PeerState Connected, then the listener's OnStatusChanged(Connect) at once.
  void InitCallback() override;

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
  // Frame loop, before Connect.
  void SetSocketFactory(SocketFactory factory) { socket_factory_ = std::move(factory); }

  // Numbers of queued entries (tests and diagnostics). Any thread.
  std::size_t OutgoingCount() const;
  std::size_t IncomingCount() const;
  std::size_t ActionCount() const;

 protected:
  // Set once by the derived class before the first Connect.
  void SetListener(IListener* listener) { listener_ = listener; }
  // Closes and destroys the socket, waiting for its thread. A derived peer that is also the
  // listener calls this from its destructor, so no socket thread calls into it half destroyed.
  void ShutdownSocket();
  void EnqueueOutcome(OstrinHashtable message);
  void EnqueueIncome(OperationResponse response);

 private:
  // A direct line to the listener on the calling thread.
  void DebugReturn(DebugLevel level, std::string_view message);
  std::shared_ptr<ISocket> CurrentSocket() const;

  std::unique_ptr<IPacker> packer_;
  IListener* listener_ = nullptr;
  std::chrono::milliseconds disconnect_timeout_{10000};
  SocketFactory socket_factory_;
  std::string server_address_;

  mutable std::mutex socket_mutex_;
  std::shared_ptr<ISocket> socket_;
  std::atomic<bool> has_socket_{false};

  mutable std::mutex outgoing_mutex_;
  std::deque<OstrinHashtable> outgoing_;
  mutable std::mutex incoming_mutex_;
  std::deque<OperationResponse> incoming_;
  // Responses ever queued, and ever delivered or dropped: an action stamped with the first
  // count runs only once the second has reached it.
  std::atomic<std::uint64_t> income_enqueued_{0};
  std::atomic<std::uint64_t> income_consumed_{0};

  struct QueuedAction {
    std::function<void()> run;
    std::uint64_t after_responses = 0;
  };
  void EnqueueAction(std::function<void()> action, std::uint64_t after_responses);
  void DropIncoming();  // with incoming_mutex_ held

  mutable std::mutex action_mutex_;
  std::deque<QueuedAction> actions_;

  std::atomic<ostrin::PeerState> peer_state_{ostrin::PeerState::Disconnected};
  std::atomic<int> pong_count_{0};
};

}  // namespace ostrin
