/*
 * Moves messages between a socket's threads and the frame loop. Requests wait in outgoing_ until
 * SendOutgoingCommand; decoded responses wait in incoming_, and statuses, log lines and posted
 * work in actions_, until DispatchIncomeCommand hands them to the listener. Each Connect takes a
 * new connection id, and whatever carries an older id is dropped. Each queue has its own mutex,
 * with atomic counters beside it so that an idle frame takes no lock.
 */
#include "ostrin/ostrin_peer.h"

#include <utility>

#include "ostrin/ostrin_socket.h"

namespace ostrin {
namespace {

// Requests use Int keys, whereas MessageArrived looks up the fields of a response by Byte keys.
const Value kKeyOperation = Value::Int(0);
const Value kKeyParameters = Value::Int(1);

}  // namespace

OstrinPeer::OstrinPeer(std::unique_ptr<IPacker> packer)
    : packer_(std::move(packer)),
      socket_factory_([](ISocketPeer& peer, std::shared_ptr<IProtocol> protocol) {
        return std::make_unique<OstrinSocket>(peer, std::move(protocol));
      }) {}

OstrinPeer::~OstrinPeer() {
  ShutdownSocket();
}

// The socket is taken out under the lock but disconnected outside it, as its callbacks may call
// back into this peer. Sockets that Connect retired refer to this peer too, so the reaper is
// drained as well.
void OstrinPeer::ShutdownSocket() {
  std::shared_ptr<ISocket> socket;
  {
    std::lock_guard lock(socket_mutex_);
    socket = std::move(socket_);
    socket_.reset();
  }
  if (socket) socket->Disconnect();
  // Destroying the socket waits for its thread; no lock of ours is held here.
  socket.reset();
  reaper_.Drain();
}

void OstrinPeer::DebugReturn(DebugLevel level, std::string_view message) {
  if (listener_) listener_->DebugReturn(level, message);
}

// Returns a shared owner, so the socket outlives the caller's use of it even if Connect replaces
// it meanwhile.
std::shared_ptr<ISocket> OstrinPeer::CurrentSocket() const {
  std::lock_guard lock(socket_mutex_);
  return socket_;
}

SocketState OstrinPeer::GetSocketState() const {
  auto socket = CurrentSocket();
  return socket ? socket->State() : SocketState::Disconnected;
}

int OstrinPeer::ServerPort() const {
  auto socket = CurrentSocket();
  return socket ? socket->ServerPort() : 0;
}

bool OstrinPeer::Connect(std::string_view server_address) {
  if (peer_state_.load() != ostrin::PeerState::Disconnected) {
    DebugReturn(DebugLevel::WARNING,
                "Connect() can't be called if peer is not Disconnected. Not connecting.");
    return false;
  }
  if (server_address.empty()) return false;
  server_address_ = std::string(server_address);

  // A new connection: from here on, whatever the earlier one still reports is dropped.
  const bool report_was_pending = disconnect_report_pending_;
  const ConnectionId id = ++last_connection_;
  {
    // Taken before the queue locks. It keeps the id from changing while InitCallback is telling
    // the listener about a connection.
    std::lock_guard lifecycle(lifecycle_mutex_);
    {
      std::lock_guard lock(incoming_mutex_);
      // Changed under the incoming lock, so EnqueueIncome cannot pass its id check and then add an
      // old response to the emptied queue.
      connection_.store(id);
      DropIncoming();
    }
    std::lock_guard lock(outgoing_mutex_);
    // Requests left over from the earlier connection must not go out on the new one.
    outgoing_.clear();
    outgoing_queued_.store(0);
  }
  disconnect_report_pending_ = false;

  auto protocol = std::make_shared<OstrinProtocol>(*packer_);
  // The id is captured by value, so late data from a replaced socket still shows its old id and is
  // ignored.
  protocol->SetMessageArrived(
      [this, id](std::span<const std::uint8_t> payload) { return MessageArrived(id, payload); });
  std::shared_ptr<ISocket> socket = socket_factory_(*this, protocol);
  if (socket) socket->SetConnectionId(id);
  std::shared_ptr<ISocket> previous;
  {
    std::lock_guard lock(socket_mutex_);
    previous = std::exchange(socket_, socket);
  }
  has_socket_.store(true);
  // The old connection's thread may still be in a name lookup: never wait for it here.
  if (previous) reaper_.Retire(std::move(previous));

  // State and counter are set before the socket starts: its connect thread may report the
  // connection (PeerState Connected) before Connect() returns.
  pong_count_.store(0);
  peer_state_.store(ostrin::PeerState::Connecting);
  if (!socket || !socket->Connect(server_address)) {
    peer_state_.store(ostrin::PeerState::Disconnected);
    // The end of the earlier connection was still to be reported: it still is.
    if (report_was_pending) QueueDisconnectStatus();
    return false;
  }
  return true;
}

void OstrinPeer::InitCallback(ConnectionId connection) {
  // Held while the listener handles Connect, so a disconnect and a new connect on the frame
  // loop cannot slip in between the check and the status.
  std::lock_guard lifecycle(lifecycle_mutex_);
  if (connection != connection_.load()) return;
  auto expected = ostrin::PeerState::Connecting;
  // Only Connecting may become Connected. If Disconnect has already moved the state on, the late
  // report is ignored and the listener hears nothing.
  if (!peer_state_.compare_exchange_strong(expected, ostrin::PeerState::Connected)) return;
  pong_count_.store(0);
  // Called directly on the reporting thread, not through actions_, so the listener must cope with
  // that thread.
  if (listener_) listener_->OnStatusChanged(StatusCode::Connect);
}

// Refused only before the first Connect. After that a request is queued in any state and waits for
// a connected socket, or is discarded by the next Connect. Missing parameters are sent as a null
// value.
bool OstrinPeer::OpCustom(std::uint8_t custom_op_code, std::optional<OstrinHashtable> parameters,
                          bool /*send_reliable*/) {
  if (!has_socket_.load()) return false;
  OstrinHashtable message(2);
  message.Add(kKeyOperation, Value::Byte(custom_op_code));
  message.Add(kKeyParameters, parameters ? Value(std::move(*parameters)) : Value());
  EnqueueOutcome(std::move(message));
  return true;
}

void OstrinPeer::EnqueueOutcome(OstrinHashtable message) {
  DebugReturn(DebugLevel::ALL, "[OstrinPeer]EnqueueOutcome()");
  std::lock_guard lock(outgoing_mutex_);
  outgoing_.push_back(std::move(message));
  outgoing_queued_.store(outgoing_.size());
}

void OstrinPeer::EnqueueIncome(ConnectionId connection, OperationResponse response) {
  DebugReturn(DebugLevel::ALL, "[OstrinPeer]EnqueueIncome()");
  std::lock_guard lock(incoming_mutex_);
  // Checked under the lock a new connection takes to change the id.
  if (connection != connection_.load()) return;
  incoming_.push_back(std::move(response));
  income_enqueued_.fetch_add(1);
}

// The caller must hold incoming_mutex_. Dropped responses count as consumed, or a status waiting
// behind them would never run: with 7 enqueued and 4 consumed, dropping the 3 left brings both
// counters to 7.
void OstrinPeer::DropIncoming() {
  income_consumed_.fetch_add(incoming_.size());
  incoming_.clear();
}

bool OstrinPeer::SendOutgoingCommand() {
  if (outgoing_queued_.load() == 0) return false;  // most frames: nothing to lock or look up
  if (peer_state_.load() == ostrin::PeerState::Disconnected) return false;
  auto socket = CurrentSocket();
  if (!socket || socket->State() != SocketState::Connected) return false;
  std::deque<OstrinHashtable> batch;
  {
    std::lock_guard lock(outgoing_mutex_);
    // Takes the whole queue at once, so other threads can go on queueing while the batch is sent.
    batch.swap(outgoing_);
    outgoing_queued_.store(0);
  }
  for (const auto& message : batch) socket->Send(message);
  // Every path returns false, so a caller looping on the result makes a single pass.
  return false;
}

// Bypasses the outgoing queue, so a ping goes out even when no frame is running.
bool OstrinPeer::SendAcksOnly() {
  auto socket = CurrentSocket();
  if (!socket) return false;
  OstrinHashtable ping(2);
  ping.Add(kKeyOperation, Value::Int(kPingCode));
  ping.Add(kKeyParameters, Value(OstrinHashtable()));
  // Counted before sending: an answer arriving at once resets the count to 0, and counting
  // afterwards would leave it at 1.
  pong_count_.fetch_add(1);
  return socket->Send(ping);
}

// Turns one payload into a queued response. Empty or outdated payloads are ignored without an
// error, while undecodable data or a field of the wrong type is a violation. Missing fields keep
// their defaults, and nothing is queued until all checks have passed.
ReceiveResult OstrinPeer::MessageArrived(ConnectionId connection,
                                         std::span<const std::uint8_t> payload) {
  if (payload.empty() || connection != connection_.load()) return ReceiveResult::Ok();
  std::optional<OstrinHashtable> message = packer_->Deserialize(payload);
  if (!message) return ReceiveResult::Violation("Received data could not be decoded");

  OperationResponse response;
  if (const Value* code = message->Find(Value::Byte(ResponseKeys::OperationCode))) {
    const auto byte = code->AsByte();
    if (!byte) {
      return ReceiveResult::Violation("Operation code is a " + std::string(ToString(code->Kind())) +
                                      ", not a byte");
    }
    if (*byte == kPingCode) {
      // Checked again because the connection may have been replaced during decoding; an old answer
      // must not clear the new connection's count.
      if (connection == connection_.load()) pong_count_.store(0);
      return ReceiveResult::Ok();
    }
    response.operation_code = *byte;
  }
  if (const Value* parameters = message->Find(Value::Byte(ResponseKeys::Parameters))) {
    response.parameters = parameters->TableRef();
  }
  if (const Value* debug = message->Find(Value::Byte(ResponseKeys::DebugMessage))) {
    if (const ostrin::Text* text = debug->AsString()) {
      response.debug_message = *text;
    } else if (!debug->IsNull()) {
      return ReceiveResult::Violation("Debug message is a " + std::string(ToString(debug->Kind())) +
                                      ", not a string");
    }
  }
  if (const Value* code = message->Find(Value::Byte(ResponseKeys::ReturnCode))) {
    if (!code->IsNull()) {
      // Goes through a short, so a value that does not convert is rejected and not cut off.
      const auto value = code->TryGetShort();
      if (!value)
        return ReceiveResult::Violation("Return code " + code->ToString() + " is invalid");
      response.return_code = *value;
    }
  }
  if (const Value* additional = message->Find(Value::Byte(ResponseKeys::Additional))) {
    response.additional = *additional;
  }
  EnqueueIncome(connection, std::move(response));
  return ReceiveResult::Ok();
}

// Runs all actions that are due, then at most one response. True means a response was handled and
// the caller should call again; false can follow even when actions ran.
bool OstrinPeer::DispatchIncomeCommand() {
  // Most frames nothing has arrived: two counters say so without taking a lock.
  if (actions_queued_.load() == 0 && income_consumed_.load() == income_enqueued_.load()) {
    return false;
  }
  for (;;) {
    std::function<void()> action;
    {
      std::lock_guard lock(action_mutex_);
      if (actions_.empty()) break;
      const ConnectionId owner = actions_.front().connection;
      if (owner != kAnyConnection && owner != connection_.load()) {
        actions_.pop_front();  // a replaced connection's status or action
        actions_queued_.store(actions_.size());
        continue;
      }
      // Queued after responses that are still waiting: those go first.
      if (actions_.front().after_responses > income_consumed_.load()) break;
      action = std::move(actions_.front().run);
      actions_.pop_front();
      actions_queued_.store(actions_.size());
    }
    // Run without the lock and already removed, so an action may queue others, and one that throws
    // is not repeated.
    if (action) action();
  }
  std::optional<OperationResponse> response;
  {
    std::lock_guard lock(incoming_mutex_);
    if (!incoming_.empty()) {
      response = std::move(incoming_.front());
      incoming_.pop_front();
      income_consumed_.fetch_add(1);
    }
  }
  if (!response) return false;
  if (listener_) listener_->OnOperationResponse(*response);
  return true;
}

void OstrinPeer::Disconnect() {
  const auto state = peer_state_.load();
  if (state == ostrin::PeerState::Disconnected || state == ostrin::PeerState::Disconnecting) return;
  DebugReturn(DebugLevel::ALL, "TPeer.Disconnect()");
  StopConnection();
}

// Leaving Connecting first makes a late InitCallback fail. Waiting responses are thrown away, and
// the listener learns of the disconnect at a later dispatch, not inside this call.
void OstrinPeer::StopConnection() {
  peer_state_.store(ostrin::PeerState::Disconnecting);
  if (auto socket = CurrentSocket()) socket->Disconnect();
  {
    std::lock_guard lock(incoming_mutex_);
    DropIncoming();
  }
  peer_state_.store(ostrin::PeerState::Disconnected);
  pong_count_.store(0);
  QueueDisconnectStatus();
}

void OstrinPeer::ReportDisconnect() {
  if (!disconnect_report_pending_) QueueDisconnectStatus();
}

void OstrinPeer::QueueDisconnectStatus() {
  DebugReturn(DebugLevel::ALL, "[OstrinPeer]EnqueueStatusCallback()");
  disconnect_report_pending_ = true;
  EnqueueAction(
      [this] {
        // Cleared before the listener is called, so a Connect made from the handler does not see
        // this report as still pending.
        disconnect_report_pending_ = false;
        if (listener_) listener_->OnStatusChanged(StatusCode::Disconnect);
      },
      0, connection_.load());
}

void OstrinPeer::EnqueueStatusCallback(ConnectionId connection, StatusCode status) {
  DebugReturn(DebugLevel::ALL, "[OstrinPeer]EnqueueStatusCallback()");
  EnqueueAction(
      [this, status] {
        if (listener_) listener_->OnStatusChanged(status);
      },
      income_enqueued_.load(), connection);
}

void OstrinPeer::EnqueueActionForDispatch(ConnectionId connection, std::function<void()> action) {
  DebugReturn(DebugLevel::ALL, "[OstrinPeer]EnqueueActionForDispatch()");
  EnqueueAction(std::move(action), 0, connection);
}

void OstrinPeer::EnqueueDebugReturn(DebugLevel level, std::string message) {
  EnqueueAction(
      [this, level, message = std::move(message)] {
        DebugReturn(DebugLevel::ALL, "[OstrinPeer]EnqueueDebugReturn()");
        DebugReturn(level, message);
      },
      0, kAnyConnection);
}

void OstrinPeer::EnqueueAction(std::function<void()> action, std::uint64_t after_responses,
                               ConnectionId connection) {
  std::lock_guard lock(action_mutex_);
  actions_.push_back({std::move(action), after_responses, connection});
  actions_queued_.store(actions_.size());
}

std::size_t OstrinPeer::OutgoingCount() const {
  std::lock_guard lock(outgoing_mutex_);
  return outgoing_.size();
}

std::size_t OstrinPeer::IncomingCount() const {
  std::lock_guard lock(incoming_mutex_);
  return incoming_.size();
}

// Includes actions of replaced connections until a dispatch discards them.
std::size_t OstrinPeer::ActionCount() const {
  std::lock_guard lock(action_mutex_);
  return actions_.size();
}

}  // namespace ostrin
