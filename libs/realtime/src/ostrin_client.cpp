/*
 * Runs a client's connection from two sides: Service, called once per frame, and a keep-alive tick
 * on a background thread. Service delivers what peer_ has queued and then sends, paced by two
 * intervals; the tick pings in between, so a stalled frame loop does not silence the client. The
 * tick does not disconnect by itself but posts the disconnect for Service to run. Room operations
 * such as JoinRoom check the client's state first and log a refusal, or else hand over to peer_.
 * Switching the message queue off halts Service but not the tick.
 */
#include "ostrin/ostrin_client.h"

#include <exception>
#include <utility>

namespace ostrin {
namespace {

// Integer division loses precision, so a rate does not always survive the round trip through
// IntervalOf: 60 becomes 16 ms, which reads back as 62. An interval above 1000 ms reads back as 0.
int RateOf(Milliseconds interval) {
  return interval.count() <= 0 ? 0 : static_cast<int>(1000 / interval.count());
}

// A rate of 0 or less, or one above 1000, gives 0 ms. Service then sends whenever the clock has
// moved on, so 0 means unthrottled and not off.
Milliseconds IntervalOf(int rate) {
  return Milliseconds(rate <= 0 ? 0 : 1000 / rate);
}

NetworkingPeerSettings PeerSettings(const RealtimeConfig& config, LogSink log) {
  NetworkingPeerSettings settings;
  settings.auto_join_lobby = config.auto_join_lobby;
  settings.server_only_event_codes = config.server_only_event_codes;
  settings.log = std::move(log);
  return settings;
}

}  // namespace

// The later initializers read config_, since the parameter has been moved from by then. This
// relies on config_ being declared before clock_, peer_ and the intervals in the class.
OstrinClient::OstrinClient(RealtimeConfig config, LogSink log)
    : config_(std::move(config)),
      clock_(config_.clock ? config_.clock : SystemMonotonicClock()),
      peer_(std::make_unique<NetworkingPeer>(std::string(), PeerSettings(config_, std::move(log)))),
      update_interval_(config_.send_interval),
      update_interval_on_serialize_(config_.send_interval_on_serialize) {
  peer_->SetDisconnectTimeout(config_.disconnect_timeout);
  peer_->SetWriteQueueLimit(config_.write_queue_limit);
  // Comes last because the tick uses peer_ and clock_ from another thread.
  StartFallbackSendAckThread();
}

OstrinClient::~OstrinClient() {
  // The tick captures this, so it is stopped before the members it uses are destroyed.
  StopFallbackSendAckThread();
}

// --- Per-frame handler -----------------------------------------------------------------------

void OstrinClient::Service() {
  // Also without a connection: what is queued then (the last status, log lines, a posted
  // disconnect) is still delivered on this frame, never left for a later connection.
  if (!message_queue_running_.load()) return;
  // Everything queued, and everything that arrives meanwhile, is handled in this frame. A
  // subscriber's exception ends the handling of its own message only.
  bool dispatched = true;
  // A handler may switch the queue off, so the flag is read again before each message; what is
  // left waits for a later frame.
  while (message_queue_running_.load() && dispatched) {
    try {
      dispatched = peer_->DispatchIncomeCommand();
    } catch (const std::exception& error) {
      peer_->Log(LogLevel::Exception, std::string("Exception while dispatching: ") + error.what());
      dispatched = true;
    } catch (...) {
      peer_->Log(LogLevel::Exception, "Unknown exception while dispatching");
      dispatched = true;
    }
  }

  const Milliseconds now = clock_();
  // With an interval of 100 ms and now at 1000, the next forced send is due once the clock passes
  // 1100. Clearing next_send_tick_ makes the check below succeed even if the ordinary send
  // interval has not run out.
  if (message_queue_running_.load() && now > next_send_tick_on_serialize_) {
    next_send_tick_ = Milliseconds(0);  // forces a send in this frame
    next_send_tick_on_serialize_ = now + update_interval_on_serialize_;
  }
  const Milliseconds now2 = clock_();
  if (now2 > next_send_tick_) {
    while (message_queue_running_.load() && peer_->SendOutgoingCommand()) {
    }
    // Counted from now2, read before sending, so time spent in the send loop does not stretch the
    // interval.
    next_send_tick_ = now2 + update_interval_;
  }
}

void OstrinClient::OnApplicationPause(bool paused) {
  // A timeout of 100 ms or less turns background tracking off: no pause is recorded, so the tick
  // finds nothing to time out.
  if (config_.background_timeout <= Milliseconds(100)) return;
  // The start time is shared with the keep-alive thread; -1 means not paused, which is why the
  // tick tests for values of 0 and above.
  pause_started_ms_.store(paused ? clock_().count() : -1);
}

void OstrinClient::OnApplicationQuit() {
  app_quits_ = true;
  Disconnect();
}

void OstrinClient::StartFallbackSendAckThread() {
  // Makes repeated calls harmless, as SetIsMessageQueueRunning(true) calls this each time. The
  // flag is set even when the configuration rules the thread out.
  if (send_thread_should_run_.exchange(true)) return;
  if (!config_.run_keep_alive_thread) return;
  keep_alive_id_ = background_.Start([this] { return KeepAliveTick(); },
                                     config_.keep_alive_interval, "ostrin-keepalive");
}

void OstrinClient::StopFallbackSendAckThread() {
  // Cleared first, so a tick already under way returns false and asks not to be run again.
  send_thread_should_run_.store(false);
  if (keep_alive_id_) background_.Stop(*keep_alive_id_);
  keep_alive_id_.reset();
}

// Runs on the background thread, and its result says whether to go on. Exceptions are caught and
// logged here, so one failed tick neither escapes into the thread nor ends the keep-alive.
bool OstrinClient::KeepAliveTick() {
  if (!send_thread_should_run_.load()) return false;
  try {
    const std::int64_t paused_at = pause_started_ms_.load();
    // With a timeout of 60000 ms and a pause begun at 5000, this holds from 65001 on.
    if (paused_at >= 0 && clock_().count() - paused_at > config_.background_timeout.count()) {
      if (Connected())
        PostDisconnect("Disconnecting: the application stayed in the background too long.");
      // Ends the measurement, so one long pause is acted on once and not on every later tick.
      pause_started_ms_.store(-1);
    }
    // SendAcksOnly raises the count and a ping answer resets it. With a limit of 5, the sixth ping
    // in a row without an answer leads to a disconnect on the next tick, and no further pings go
    // out while the count stays above the limit.
    if (peer_->PongCount() > config_.max_unanswered_pings) {
      if (Connected()) PostDisconnect("Disconnecting: the server did not answer the last pings.");
    } else if (Connected()) {
      peer_->SendAcksOnly();
    }
  } catch (const std::exception& error) {
    peer_->Log(LogLevel::Exception, std::string("Keep-alive failed: ") + error.what());
  } catch (...) {
    peer_->Log(LogLevel::Exception, "Keep-alive failed");
  }
  return send_thread_should_run_.load();
}

void OstrinClient::PostDisconnect(std::string reason) {
  // One posted disconnect per connection; it belongs to that connection and is dropped if a
  // new one replaced it before the frame loop ran it.
  const ConnectionId connection = peer_->Connection();
  // The exchange stores the id and returns the previous one in a single step. The first call for
  // connection 3 finds another id and goes on; a second finds 3 and returns.
  if (disconnect_posted_for_.exchange(connection) == connection) return;
  peer_->EnqueueActionForDispatch(connection, [this, reason = std::move(reason)] {
    // Runs later, inside Service, when the application may already have disconnected by itself.
    if (!Connected()) return;
    peer_->Log(LogLevel::Warning, reason);
    Disconnect();
  });
}

// --- State -----------------------------------------------------------------------------------

bool OstrinClient::Connected() const {
  // Counts every state except these three, so a client still connecting to the master server is
  // already Connected here. Use ConnectedAndReady before calling operations.
  const ClientStates state = peer_->State();
  return state != ClientStates::PeerCreated && state != ClientStates::Disconnected &&
         state != ClientStates::Disconnecting;
}

// Narrower than Connected: states not listed, such as ConnectingToMasterServer, are connected but
// not ready. Leaving and the two states for disconnecting from one particular server do count as
// ready.
bool OstrinClient::ConnectedAndReady() const {
  if (!Connected()) return false;
  switch (peer_->State()) {
    case ClientStates::Authenticated:
    case ClientStates::JoinedLobby:
    case ClientStates::DisconnectingFromMasterServer:
    case ClientStates::ConnectedToGameServer:
    case ClientStates::Joined:
    case ClientStates::Leaving:
    case ClientStates::DisconnectingFromGameServer:
    case ClientStates::ConnectedToMaster:
      return true;
    default:
      return false;
  }
}

// Reports the transport's state, not the client's progress through servers and rooms. Peer states
// without a case of their own read as Disconnected.
ostrin::ConnectionState OstrinClient::GetConnectionState() const {
  switch (peer_->GetPeerState()) {
    case PeerState::Connecting:
      return ostrin::ConnectionState::Connecting;
    case PeerState::Connected:
      return ostrin::ConnectionState::Connected;
    case PeerState::Disconnecting:
      return ostrin::ConnectionState::Disconnecting;
    default:
      return ostrin::ConnectionState::Disconnected;
  }
}

void OstrinClient::SetAuthValues(std::optional<AuthenticationValues> values) {
  peer_->SetAuthValues(std::move(values));
}

// While off, Service neither delivers nor sends, and messages pile up in peer_. The keep-alive
// thread goes on, so the connection can outlast a pause such as a long load.
void OstrinClient::SetIsMessageQueueRunning(bool running) {
  message_queue_running_.store(running);
  if (running) StartFallbackSendAckThread();
}

int OstrinClient::SendRate() const {
  return RateOf(update_interval_);
}

void OstrinClient::SetSendRate(int rate) {
  // Stored before the check below, because SetSendRateOnSerialize compares against SendRate().
  // Going from 20 to 5 with a serialize rate of 10 stores 200 ms and then lowers the serialize
  // rate to 5 as well.
  update_interval_ = IntervalOf(rate);
  if (rate < SendRateOnSerialize()) SetSendRateOnSerialize(rate);
}

int OstrinClient::SendRateOnSerialize() const {
  return RateOf(update_interval_on_serialize_);
}

void OstrinClient::SetSendRateOnSerialize(int rate) {
  // The serialize rate may not exceed the send rate, and a higher value is cut down to it with an
  // error logged. The limit is the rounded rate: after SetSendRate(60) it is 62.
  if (rate > SendRate()) {
    peer_->Log(LogLevel::Error,
               "Error: Can not set the OnSerialize rate higher than the overall SendRate.");
    rate = SendRate();
  }
  update_interval_on_serialize_ = IntervalOf(rate);
}

// --- Operations ------------------------------------------------------------------------------

bool OstrinClient::ConnectToMaster(const std::string& master_server_address, int port) {
  if (peer_->GetPeerState() != PeerState::Disconnected) return false;
  // Service delivers nothing while the queue is off, so the outcome of connecting would never
  // reach the application.
  if (!message_queue_running_.load()) SetIsMessageQueueRunning(true);
  peer_->SetIsInitialConnect(true);
  // Port 0 takes the address as given; any other port is appended after a colon. The stored
  // address is what Reconnect later depends on.
  peer_->SetMasterServerAddress(port == 0 ? master_server_address
                                          : master_server_address + ":" + std::to_string(port));
  return peer_->Connect(peer_->MasterServerAddress(), ServerConnection::MasterServer);
}

// Accepted only while connecting to the master server; in any other state nothing is sent.
bool OstrinClient::Authenticate(const AuthenticationValues& values) {
  if (peer_->State() != ClientStates::ConnectingToMasterServer) {
    peer_->Log(LogLevel::Info, "State != ConnectingToMasterServer");
    return false;
  }
  return peer_->OpAuthenticate(&values);
}

bool OstrinClient::Reconnect() {
  // Empty until a master server address has been set, as ConnectToMaster does.
  if (peer_->MasterServerAddress().empty()) return false;
  if (!message_queue_running_.load()) SetIsMessageQueueRunning(true);
  peer_->SetIsInitialConnect(false);
  return peer_->ReconnectToMaster();
}

// All refusals come before the first change, so a refused call leaves the queue flag and the
// initial-connect flag as they were.
bool OstrinClient::ReconnectAndRejoin() {
  if (peer_->GetPeerState() != PeerState::Disconnected) {
    peer_->Log(LogLevel::Warning,
               "ReconnectAndRejoin() failed. Can only connect while in state 'Disconnected'. "
               "Current state: " +
                   std::string(ToString(peer_->State())));
    return false;
  }
  if (peer_->GameServerAddress().empty()) {
    peer_->Log(LogLevel::Warning,
               "ReconnectAndRejoin() failed. It seems the client wasn't connected to a game "
               "server before (no address).");
    return false;
  }
  if (!message_queue_running_.load()) {
    peer_->Log(LogLevel::Warning,
               "ReconnectAndRejoin() enabled isMessageQueueRunning. Needs to be able to dispatch "
               "incoming messages.");
    SetIsMessageQueueRunning(true);
  }
  peer_->SetIsInitialConnect(false);
  return peer_->ReconnectAndRejoin();
}

// Shared gate for creating and joining rooms. The refusal text is the operation's name, put at the
// start of the logged error.
bool OstrinClient::ReadyOnMaster(const char* refusal) const {
  if (Server() == ServerConnection::MasterServer && ConnectedAndReady()) return true;
  peer_->Log(LogLevel::Error,
             std::string(refusal) +
                 " failed. Client is not on Master Server or not yet ready to call "
                 "operations. Wait for callback: OnJoinedLobby or "
                 "OnConnectedToMaster.");
  return false;
}

// The lobby argument is ignored. Without options, those of a fresh EnterRoomParams apply, and an
// empty name is passed on, whereas JoinRoom refuses one.
bool OstrinClient::CreateRoom(const std::string& room_name, const RoomOptions* room_options,
                              const TypedLobby* /*lobby*/) {
  if (!ReadyOnMaster("CreateRoom")) return false;
  EnterRoomParams params;
  params.room_name = room_name;
  if (room_options) params.room_options = *room_options;
  return peer_->OpCreateGame(std::move(params));
}

bool OstrinClient::JoinRoom(const std::string& room_name) {
  return JoinRoom(room_name, 0);
}

bool OstrinClient::JoinRoom(const std::string& room_name, int actor_nr) {
  if (!ReadyOnMaster("JoinRoom")) return false;
  if (room_name.empty()) {
    peer_->Log(
        LogLevel::Error,
        "JoinRoom failed. A roomname is required. If you don't know one, how will you join?");
    return false;
  }
  EnterRoomParams params;
  params.room_name = room_name;
  params.join_type = JoinType::JoinOnly;
  params.actor_nr = actor_nr;
  return peer_->OpJoinRoom(&params);
}

bool OstrinClient::RejoinRoom(const std::string& room_name) {
  if (!ReadyOnMaster("ReJoinRoom")) return false;
  if (room_name.empty()) {
    peer_->Log(LogLevel::Error,
               "ReJoinRoom failed. A roomname is required. If you don't know one, how will you "
               "join?");
    return false;
  }
  EnterRoomParams params;
  params.room_name = room_name;
  params.join_type = JoinType::RejoinOnly;
  return peer_->OpJoinRoom(&params);
}

bool OstrinClient::JoinRandomRoom(const RoomOptions* room_options) {
  if (!ReadyOnMaster("JoinRandomRoom")) return false;
  EnterRoomParams params;
  if (room_options) params.room_options = *room_options;
  return peer_->OpJoinRandomRoom(&params);
}

bool OstrinClient::JoinLobby(const TypedLobby& lobby) {
  if (!Connected() || Server() != ServerConnection::MasterServer) return false;
  // The lobby is recorded only once the operation was accepted, so a refused call keeps the
  // previous one.
  if (!peer_->OpJoinLobby(lobby)) return false;
  peer_->SetLobby(lobby);
  return true;
}

bool OstrinClient::LeaveLobby() {
  if (!Connected() || Server() != ServerConnection::MasterServer) return false;
  return peer_->OpLeaveLobby();
}

bool OstrinClient::LeaveRoom() {
  // Only warns: the leave operation is issued even when there is no current room.
  if (!CurrentRoom()) {
    peer_->Log(LogLevel::Warning,
               "OstrinNetwork.room is null. You don't have to call LeaveRoom() when you're not in "
               "one. State: " +
                   std::string(ToString(peer_->State())));
  }
  return peer_->OpLeaveRoom();
}

// The reliability flag and the options argument are ignored; the event is built from the code, the
// content and the receivers alone.
bool OstrinClient::RaiseEvent(std::uint8_t event_code, const OstrinHashtable* event_content,
                              bool /*send_reliable*/, const RaiseEventOptions* /*options*/,
                              const std::vector<std::int16_t>* receivers) {
  if (!InRoom()) {
    peer_->Log(LogLevel::Warning, "RaiseEvent() failed. You are not in room!");
    return false;
  }
  RaiseEventOptions event;
  event.event_code = event_code;
  if (event_content) event.event_data = *event_content;
  // Null and empty differ: a null pointer becomes a list holding just -1, while an empty list
  // stays empty.
  event.event_receivers = receivers ? *receivers : std::vector<std::int16_t>{-1};
  return peer_->OpRaiseEvent(&event);
}

bool OstrinClient::OpCustomCommand(std::uint8_t command_code, const OstrinHashtable* content) {
  return peer_->OpCustomCommand(command_code, content);
}

bool OstrinClient::OpSync() {
  return peer_->OpSync();
}

void OstrinClient::SetPlayerCustomProperties(const OstrinHashtable* custom_properties) {
  const PlayerPtr& local = LocalPlayer();
  OstrinHashtable clear_all;
  if (!custom_properties) {
    // Null means clear everything: each existing key is paired with a null value, so {a: 1, b: 2}
    // becomes {a: null, b: null}. The table is declared outside this block because the pointer to
    // it is used below.
    for (const auto& [key, value] : local->CustomProperties()) clear_all.Add(key, Value());
    custom_properties = &clear_all;
  }
  // Inside a room the change goes through SetCustomProperties; otherwise it is only cached on the
  // local player.
  if (CurrentRoom() && CurrentRoom()->IsLocalClientInside()) {
    local->SetCustomProperties(custom_properties, nullptr);
  } else {
    local->InternalCacheProperties(custom_properties);
  }
}

void OstrinClient::Disconnect() {
  peer_->Disconnect();
}

void OstrinClient::SetupLobby(const std::string& name, LobbyType type) {
  peer_->SetLobby(TypedLobby(name, type));
}

}  // namespace ostrin
