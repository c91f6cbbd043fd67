/*
 * Takes a client through two servers in turn: it authenticates on the master, requests a room,
 * drops that connection, and authenticates again on the game server to enter the room.
 * OnStatusChanged and OnOperationResponse drive this, and what they do depends on state_, server_
 * and leaving_room_. The request waits in room_params_cache_ across the switch, since
 * HandleAuthentication sends it again on the game server. Handlers throw MalformedReply on replies
 * they cannot use, which OnOperationResponse catches and reports. Results reach the application
 * through callbacks_ and messages_.
 */
#include "ostrin/networking_peer.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <utility>

#include "ostrin/codes.h"
#include "ostrin/property_extensions.h"

namespace ostrin {
namespace {

// A reply that lacks a key its handling reads, or holds another kind there.
class MalformedReply : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string Num(int value) {
  return std::to_string(value);
}

// Looks up a key the handler cannot do without and throws if it is absent. A key that is present
// with a nil value passes, so callers that accept nil test for it themselves. The reference points
// into the reply's own table and must not outlive it.
const Value& Require(const OperationResponse& r, std::uint8_t key) {
  if (!r.parameters) throw MalformedReply("no parameters");
  const Value* value = r.parameters->Find(Value::Byte(key));
  if (!value) throw MalformedReply("key " + Num(key) + " is missing");
  return *value;
}

std::string KindError(std::uint8_t key, const Value& value, std::string_view wanted) {
  return "key " + Num(key) + " holds a " + std::string(ToString(value.Kind())) + ", not " +
         std::string(wanted);
}

// "host:port" with a decimal port: what the socket can connect to.
bool IsConnectableAddress(std::string_view address) {
  const auto colon = address.find(':');
  // An empty host is refused as well: ":5055" has its colon at position 0.
  if (colon == std::string_view::npos || colon == 0) return false;
  std::string_view port = address.substr(colon + 1);
  // Anything from a second colon on is ignored, so "host:5055:x" is judged by 5055 alone.
  port = port.substr(0, port.find(':'));
  int value = 0;
  const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
  // The whole port must be a number from 1 to 65535. "50x5" stops the parse at the x, short of the
  // end; an empty port gives an error; 70000 parses but is out of range.
  return error == std::errc() && end == port.data() + port.size() && value > 0 && value < 65536;
}

}  // namespace

// The room context of this peer: rooms and players hold it weakly.
class NetworkingPeer::Context final : public IRoomContext {
 public:
  // Keeps a plain reference, so the context must not be used once the peer is destroyed.
  explicit Context(NetworkingPeer& peer) : peer_(peer) {}
  bool IsCurrentRoom(const RoomInfo& room) const override {
    // Outside a room current_room_ is null and no room is current. Inside one, rooms are compared
    // with ==, not by address.
    return peer_.current_room_ && *peer_.current_room_ == room;
  }
  int PlayerListLength() const override { return static_cast<int>(peer_.actors_.Players().size()); }
  MessageCenter& Messages() override { return peer_.messages_; }
  bool SendActorProperties(int actor_nr, const OstrinHashtable& properties) override {
    return peer_.OpSetActorProperties(actor_nr, &properties);
  }
  void Log(LogLevel level, std::string_view line) override { peer_.Log(level, line); }

 private:
  NetworkingPeer& peer_;
};

// What a join reply says about the actors in the room. numbers and active run in parallel, one
// entry per listed actor, and properties is keyed by the same numbers so that ReadoutProperties
// can hand each actor its own table.
struct NetworkingPeer::JoinedActors {
  std::vector<int> numbers;
  std::vector<bool> active;
  OstrinHashtable properties;  // int actor number -> properties (table or nil)
};

// actors_ is built from context_, and members are built in declaration order, so context_ has to
// be declared first. The local player starts with id -1 until ChangeLocalID gives it the number
// the game server assigned. The listener is set last, when the members its callbacks use exist.
NetworkingPeer::NetworkingPeer(std::string user_id, NetworkingPeerSettings settings)
    : log_sink_(std::move(settings.log)),
      log_level_(settings.log_level),
      auto_join_lobby_(settings.auto_join_lobby),
      server_only_event_codes_(std::move(settings.server_only_event_codes)),
      user_id_(std::move(user_id)),
      context_(std::make_shared<Context>(*this)),
      actors_(std::make_shared<OstrinPlayer>(true, -1, context_),
              [this](LogLevel level, std::string_view line) { Log(level, line); }) {
  SetState(ClientStates::PeerCreated);
  SetListener(this);
}

NetworkingPeer::~NetworkingPeer() {
  // The socket's thread calls into this listener: end it before the members go.
  ShutdownSocket();
}

// --- Logging ---------------------------------------------------------------------------------

void NetworkingPeer::Log(LogLevel level, std::string_view line) const {
  if (log_sink_) {
    try {
      log_sink_(level, line);
    } catch (...) {
      // A failing sink must not take a background thread down.
    }
  } else {
    // The qualification matters: a plain Log here would call this method again.
    ostrin::Log(level, line);
  }
}

void NetworkingPeer::LogVerbose(std::string_view line) const {
  if (log_level_.load() != OstrinLogLevel::ErrorsOnly) Log(LogLevel::Info, line);
}

void NetworkingPeer::DebugReturn(DebugLevel level, std::string_view message) {
  switch (level) {
    case DebugLevel::ERROR:
      // After the player's own leave the game server closes the connection: expected.
      if (leaving_room_.load() && Server() == ServerConnection::GameServer) {
        Log(LogLevel::Info, "After leaving the room: " + std::string(message));
        break;
      }
      Log(LogLevel::Error, message);
      break;
    case DebugLevel::WARNING:
      Log(LogLevel::Warning, message);
      break;
    case DebugLevel::INFO:
      LogVerbose(message);
      break;
    case DebugLevel::ALL:
      // This chattiest level passes only at Full, while INFO messages pass at any level but
      // ErrorsOnly.
      if (log_level_.load() == OstrinLogLevel::Full) Log(LogLevel::Info, message);
      break;
    default:
      break;
  }
}

void NetworkingPeer::SetState(ClientStates state) {
  Log(LogLevel::Info, "[NetworkingPeer] ClientState => " + std::string(ToString(state)));
  state_.store(state);
}

// --- Connections -----------------------------------------------------------------------------

bool NetworkingPeer::Connect(std::string_view /*address*/) {
  return false;
}

// Opens a connection and records which of the two servers it leads to, because later statuses and
// replies are interpreted by that. On false the state is left for the caller to settle, though
// server_ already names the new target.
bool NetworkingPeer::Connect(const std::string& address, ServerConnection server) {
  // A connect while the end of the previous connection is not reported yet (a disconnect and a
  // connect in one frame): that end will never be reported, so its clean-up happens here. Once
  // reported, the clean-up has already run and running it again changes nothing.
  if (GetPeerState() == PeerState::Disconnected) EndOfConnectionCleanup();
  leaving_room_.store(false);
  // This must follow the clean-up above, which reads server_ to learn which kind of connection has
  // ended.
  server_.store(server);
  if (!OstrinPeer::Connect(address)) return false;
  SetState(server == ServerConnection::GameServer ? ClientStates::ConnectingToGameServer
                                                  : ClientStates::ConnectingToMasterServer);
  return true;
}

bool NetworkingPeer::Authenticate() {
  // Without credentials nothing is sent and the result is false. The Connect status calls this for
  // both servers, so the same values are presented twice on the way into a room.
  if (!auth_values_) return false;
  return OpAuthenticate(&*auth_values_);
}

bool NetworkingPeer::ReconnectToMaster() {
  if (!auth_values_) Log(LogLevel::Error, "NO AUTH VALUES");
  return Connect(master_server_address_, ServerConnection::MasterServer);
}

bool NetworkingPeer::ReconnectAndRejoin() {
  // Going straight back into a room needs both the game server's address and the request that led
  // there; the master is not asked again.
  if (game_server_address_.empty() || !room_params_cache_) return false;
  // The type is set in two places because each is read separately: last_join_type_ makes
  // HandleAuthentication send a join instead of a create, and the cached request carries its own
  // copy to the server.
  last_join_type_ = JoinType::RejoinOnly;
  room_params_cache_->join_type = JoinType::RejoinOnly;
  return Connect(game_server_address_, ServerConnection::GameServer);
}

void NetworkingPeer::Disconnect() {
  if (State() == ClientStates::Disconnected) return;
  // The disconnect that follows a failure report while the leave's way back to the master is
  // under way: the connection ends, the switch goes on.
  if (State() == ClientStates::DisconnectingFromGameServer && leaving_room_.load()) {
    OstrinPeer::Disconnect();
    return;
  }
  // Set before the connection is dropped, so that the Disconnect status ends in PeerCreated
  // instead of starting a switch to the other server. Replies that still arrive in this state are
  // ignored.
  SetState(ClientStates::Disconnecting);
  const PeerState core = GetPeerState();
  if (core == PeerState::Connecting || core == PeerState::Connected) {
    OstrinPeer::Disconnect();
  } else {
    // No live connection: the status Disconnect that ends Disconnecting still comes (queued
    // now unless the last connection's is still on its way).
    ReportDisconnect();
  }
}

// Clears what belonged to the connection that just ended: room and players for the game server,
// lobby membership for the master. It relies on server_ still naming the old connection.
void NetworkingPeer::EndOfConnectionCleanup() {
  if (Server() == ServerConnection::GameServer) {
    LeftRoomCleanup();
  } else {
    inside_lobby_ = false;
  }
}

void NetworkingPeer::DisconnectToReconnect() {
  // The state is the message to OnStatusChanged: when the Disconnect status arrives,
  // DisconnectingFromMasterServer leads to the game server and DisconnectingFromGameServer leads
  // back to the master. Setting it after the drop could let the status arrive first and end the
  // session.
  SetState(Server() == ServerConnection::MasterServer ? ClientStates::DisconnectingFromMasterServer
                                                      : ClientStates::DisconnectingFromGameServer);
  OstrinPeer::Disconnect();
}

// --- Room requests ---------------------------------------------------------------------------

OstrinHashtable NetworkingPeer::GetLocalActorProperties() const {
  if (!LocalPlayer()) {
    OstrinHashtable properties;
    properties.Add(Value("userId"), Value(user_id_));
    return properties;
  }
  return LocalPlayer()->AllProperties();
}

// Sends a create request to whichever server is connected. params is taken by value because it is
// completed here, and because the random-join fallback passes the contents of room_params_cache_,
// which is overwritten below.
bool NetworkingPeer::OpCreateGame(EnterRoomParams params) {
  // HandleAuthentication reads this after the switch to choose create over join on the game
  // server.
  last_join_type_ = JoinType::CreateIfNotExists;
  SetState(ClientStates::Joining);
  params.player_properties = GetLocalActorProperties();
  // Without a lobby the request names none (nil).
  params.lobby = lobby_ ? std::optional<std::string>(lobby_->name) : std::nullopt;
  // On the game server the cache is left alone; on the master the completed request is stored,
  // since it has to survive until the game server has authenticated the client.
  if (Server() == ServerConnection::GameServer) return OpCreateRoomOnGame(&params);
  room_params_cache_ = params;
  return OpCreateRoom(&room_params_cache_.value());
}

bool NetworkingPeer::OpJoinRoom(const EnterRoomParams* params) {
  if (!params) return false;
  // The caller's parameters are const, so the local player's properties go into a copy, and that
  // copy is what gets cached.
  EnterRoomParams request = *params;
  last_join_type_ = request.join_type;
  SetState(ClientStates::Joining);
  request.player_properties = GetLocalActorProperties();
  if (Server() == ServerConnection::GameServer) return OpJoinRoomOnGame(&request);
  room_params_cache_ = request;
  // The base class is named because an unqualified call would resolve to this method and recurse.
  return LoadbalancingPeer::OpJoinRoom(&room_params_cache_.value());
}

bool NetworkingPeer::OpJoinRandomRoom(const EnterRoomParams* params) {
  if (!params) return false;
  SetState(ClientStates::Joining);
  // A random join that succeeds enters the game server as a plain join. If no room is found, the
  // fallback to OpCreateGame replaces this with CreateIfNotExists.
  last_join_type_ = JoinType::JoinOnly;
  room_params_cache_ = *params;
  return LoadbalancingPeer::OpJoinRandomRoom(&room_params_cache_.value());
}

bool NetworkingPeer::OpLeaveRoom() {
  if (State() != ClientStates::Joined) {
    Log(LogLevel::Warning,
        "Not sending leave operation. State is not 'Joined': " + std::string(ToString(State())));
    return false;
  }
  // The flag is raised only once the request was accepted for sending. Raised after a failed send,
  // it would make a later connection loss look like a deliberate leave and send the client back to
  // the master. The next Connect clears it.
  if (!LoadbalancingPeer::OpLeaveRoom()) return false;
  leaving_room_.store(true);
  return true;
}

bool NetworkingPeer::LeavingToMaster() const {
  // True from the sent leave until the switch begins. DisconnectToReconnect moves the state off
  // Joined, which makes this false, so the leave reply and a closing connection cannot both start
  // the switch.
  return leaving_room_.load() && State() == ClientStates::Joined &&
         Server() == ServerConnection::GameServer;
}

bool NetworkingPeer::OpSetActorProperties(int actor_nr, const OstrinHashtable* properties) {
  return LoadbalancingPeer::OpSetActorProperties(actor_nr, properties);
}

bool NetworkingPeer::OpRaiseEvent(const RaiseEventOptions* options) {
  return LoadbalancingPeer::OpRaiseEvent(options);
}

bool NetworkingPeer::OpSync() {
  return LoadbalancingPeer::OpSync();
}

void NetworkingPeer::LeftRoomCleanup() {
  current_room_.reset();
  actors_.Reset();
}

std::string NetworkingPeer::RoomNameOfCache() const {
  // Used for failure reports, where an empty name stands for no cached request.
  return room_params_cache_ ? room_params_cache_->room_name : std::string();
}

// --- Statuses --------------------------------------------------------------------------------

void NetworkingPeer::OnStatusChanged(StatusCode status_code) {
  // Handles the connection's own events. Failures only start a disconnect; the follow-up, whether
  // a switch or an end, is decided in the Disconnect case.
  Log(LogLevel::Info, "[NetworkingPeer]Status chaged to " + ToString(status_code));
  switch (status_code) {
    case StatusCode::SendError:
    case StatusCode::ExceptionOnReceive:
    case StatusCode::DisconnectByServerTimeout: {
      is_initial_connect_ = false;
      // A failure after the leave was sent counts as the expected end of the game connection, so
      // it is turned into a switch before the state is read below.
      if (LeavingToMaster()) SetState(ClientStates::DisconnectingFromGameServer);
      const ClientStates state = State();
      if (state == ClientStates::DisconnectingFromMasterServer ||
          state == ClientStates::DisconnectingFromGameServer) {
        // The connection is already being dropped for a server switch: let the switch go on.
        OstrinPeer::Disconnect();
      } else {
        Disconnect();
      }
      break;
    }
    case StatusCode::Connect:
      // Connect thread: only queue the authentication.
      Authenticate();
      break;
    case StatusCode::Disconnect: {
      // The server may close the connection before the leave reply has been handled. The switch to
      // the master then starts here instead of in the kLeaveRoom case.
      if (LeavingToMaster()) SetState(ClientStates::DisconnectingFromGameServer);
      // Runs before either Connect below, because that call makes server_ name the next server.
      EndOfConnectionCleanup();
      const ClientStates state = State();
      if (state == ClientStates::DisconnectingFromGameServer) {
        // If the next connection cannot even be started, no further status can be counted on to
        // move the state, so it is put back to PeerCreated here.
        if (!Connect(master_server_address_, ServerConnection::MasterServer)) {
          Log(LogLevel::Error, "Could not connect back to the master server.");
          SetState(ClientStates::PeerCreated);
        }
      } else if (state == ClientStates::DisconnectingFromMasterServer) {
        if (!Connect(game_server_address_, ServerConnection::GameServer)) {
          Log(LogLevel::Error, "Could not connect to the game server " + game_server_address_);
          SetState(ClientStates::PeerCreated);
        }
      } else {
        // Not a switch: the connection ended by request or by failure, and the peer is ready for a
        // new Connect.
        is_initial_connect_ = false;
        SetState(ClientStates::PeerCreated);
      }
      break;
    }
    default:
      break;
  }
}

void NetworkingPeer::OnEvent(const EventData& event_data) {
  Log(LogLevel::Error,
      "OnEvent is not implemented: room events arrive as replies of operation 14."
      " Code: " +
          Num(event_data.code));
}

// --- Replies ---------------------------------------------------------------------------------

void NetworkingPeer::OnOperationResponse(const OperationResponse& r) {
  // Replies with this code are dropped without a log line, before the state or the operation is
  // looked at.
  if (r.return_code == -1) return;
  if (State() == ClientStates::Disconnecting) {
    LogVerbose("OperationResponse ignored while disconnecting. Code: " + Num(r.operation_code));
    return;
  }
  switch (r.return_code) {
    case ResponseCodes::kPluginError:
      Log(LogLevel::Error, "Operation " + Num(r.operation_code) +
                               " failed in a server-side plugin. Check the configuration in the "
                               "Dashboard. Message from server-plugin: " +
                               r.debug_message);
      if (r.parameters) {
        for (const auto& [key, value] : *r.parameters) {
          Log(LogLevel::Info, "Key: " + key.ToString() + ", Value: " + value.ToString());
        }
      }
      messages_.OnPluginReportedError(r);
      return;
    // Kept out of the general error message because a random join answers this code by creating a
    // room. HandleResponse still sees it and treats it as a refusal of a plain create or join.
    case ResponseCodes::kGameNotFound:
      Log(LogLevel::Warning, "Operation failed: " + r.ToString());
      break;
    case ResponseCodes::kOk:
      LogVerbose(r.ToString());
      break;
    default:
      // The general notice comes first; HandleResponse then runs as well and reports the failure
      // of the particular operation, so one refused create produces both.
      messages_.OnResponseError(r.return_code);
      Log(LogLevel::Error,
          "Operation failed: " + r.ToString() + " Server: " + std::string(ToString(Server())));
      break;
  }
  try {
    // Only MalformedReply is turned into a report; other exceptions, such as those thrown by
    // application callbacks, pass on to the caller.
    HandleResponse(r);
  } catch (const MalformedReply& error) {
    HandleMalformed(r, error.what());
  }
}

void NetworkingPeer::HandleMalformed(const OperationResponse& r, std::string_view reason) {
  Log(LogLevel::Error,
      "Malformed reply to operation " + Num(r.operation_code) + ": " + std::string(reason));
  // A malformed room reply must not leave the client waiting in Joining for ever: it is
  // reported like a refusal.
  switch (r.operation_code) {
    case MasterCommandCodes::kCreateRoom:
      SetState(ClientStates::JoinedLobby);
      callbacks_.OnRoomCreateOrJoinFailed().Raise(kMalformedReplyCode);
      messages_.OnOstrinCreateRoomFailed(kMalformedReplyCode, r.debug_message);
      break;
    case MasterCommandCodes::kJoinRoom:
      SetState(ClientStates::JoinedLobby);
      callbacks_.OnRoomCreateOrJoinFailed().Raise(kMalformedReplyCode);
      messages_.OnOstrinJoinRoomFailed(kMalformedReplyCode, r.debug_message, RoomNameOfCache());
      break;
    case MasterCommandCodes::kJoinRandomRoom:
      HandleRandomJoinFailure(kMalformedReplyCode);
      break;
    case GameCommandCodes::kCreateRoom:
    case GameCommandCodes::kJoinRoom:
      // Only a client still waiting to enter goes back to the master. In another state the bad
      // reply is logged and the connection stays.
      if (State() == ClientStates::Joining) GameEnterFailed(r, kMalformedReplyCode);
      break;
    default:
      break;
  }
}

void NetworkingPeer::HandleResponse(const OperationResponse& r) {
  const std::int16_t code = r.return_code;
  switch (r.operation_code) {
    case MasterCommandCodes::kJoinLobby:
      SetState(ClientStates::JoinedLobby);
      inside_lobby_ = true;
      messages_.OnJoinedLobby();
      return;
    case MasterCommandCodes::kLeaveLobby:
      SetState(ClientStates::Authenticated);
      inside_lobby_ = false;
      return;
    case MasterCommandCodes::kCreateRoom:
      if (code == ResponseCodes::kOk) {
        MasterRoomReply(r);
      } else {
        Log(LogLevel::Error, "CreateRoom failed. Reason code: " + Num(code));
        SetState(ClientStates::JoinedLobby);
        callbacks_.OnRoomCreateOrJoinFailed().Raise(code);
        messages_.OnOstrinCreateRoomFailed(code, r.debug_message);
      }
      return;
    case MasterCommandCodes::kJoinRoom:
      if (code == ResponseCodes::kOk) {
        MasterRoomReply(r);
      } else {
        Log(LogLevel::Error, "JoinRoom failed. Reason code: " + Num(code));
        SetState(ClientStates::JoinedLobby);
        callbacks_.OnRoomCreateOrJoinFailed().Raise(code);
        messages_.OnOstrinJoinRoomFailed(code, r.debug_message, RoomNameOfCache());
      }
      return;
    case MasterCommandCodes::kJoinRandomRoom:
      if (code == ResponseCodes::kGameNotFound || code == ResponseCodes::kUserAlreadyInGame) {
        // An expected step of every search that finds no room: not an error.
        Log(LogLevel::Info, "JoinRandomRoom Failed. No open games. Trying to create...");
        // The fallback creates a room from the random-join request itself, so that request has to
        // be cached.
        if (!room_params_cache_) throw MalformedReply("no random-join request is cached");
        OpCreateGame(*room_params_cache_);
      } else if (code == ResponseCodes::kOk) {
        MasterRoomReply(r);
      } else {
        HandleRandomJoinFailure(code);
      }
      return;
    case GameCommandCodes::kCreateRoom:
      if (code != ResponseCodes::kOk)
        Log(LogLevel::Error, "CreateRoom failed. Reason code: " + Num(code));
      GameEnteredOnGameServer(r);
      return;
    case GameCommandCodes::kJoinRoom:
      GameEnteredOnGameServer(r);
      return;
    case GameCommandCodes::kLeaveRoom:
      // Raised before the switch is decided. If a callback disconnects, the state is no longer
      // Joined and the check below starts no second disconnect.
      callbacks_.OnLeaveRoom().Raise();
      // Out of the room: back to the master at once rather than waiting for the server to
      // close the connection.
      if (code == ResponseCodes::kOk && LeavingToMaster()) DisconnectToReconnect();
      return;
    case GameCommandCodes::kRaiseEvent:
      HandleEvent(r);
      return;
    case GameCommandCodes::kSetPlayerProperties: {
      int actor = 0;
      // A nil actor number leaves 0, which makes ReadoutProperties treat the table as one entry
      // per actor. With 3 here, the table belongs to actor 3 alone.
      if (!r.additional.IsNull()) {
        const auto number = r.additional.TryGetInt();
        if (!number) throw MalformedReply("the actor number is " + r.additional.ToString());
        actor = *number;
      }
      ReadoutProperties(r.parameters.get(), actor);
      return;
    }
    case GameCommandCodes::kOnActorLeftFromRoom: {
      const Value& number = Require(r, ActorJoinedKeys::kActorNr);
      const auto actor = number.TryGetInt();
      if (!actor) throw MalformedReply(KindError(ActorJoinedKeys::kActorNr, number, "an integer"));
      // An unknown actor is ignored without a callback. The shared pointer taken here keeps the
      // player alive for the callback after it has been removed from the list.
      if (PlayerPtr player = actors_.GetPlayerWithId(*actor)) {
        actors_.RemovePlayer(*actor, player);
        callbacks_.OnActorLeft().Raise(player);
      }
      return;
    }
    case GameCommandCodes::kOnActorJoinedRoom:
      HandleActorJoined(r);
      return;
    case GameCommandCodes::kOnActorSuspended: {
      const Value& number = Require(r, ActorJoinedKeys::kActorNr);
      const auto actor = number.TryGetInt();
      if (!actor) throw MalformedReply(KindError(ActorJoinedKeys::kActorNr, number, "an integer"));
      // A suspended player is only marked inactive and is not removed, so HandleActorJoined can
      // find and reactivate the same object when the actor returns.
      if (PlayerPtr player = actors_.GetPlayerWithId(*actor)) {
        player->SetIsActive(false);
        messages_.OnOstrinPlayerActivityChanged(player);
        callbacks_.OnActorSuspended().Raise(player);
      }
      return;
    }
    case GameCommandCodes::kSetCustomRoomProperties:
      ReadGameProperties(r.parameters.get());
      return;
    case CommandCodes::kAuthentication:
      HandleAuthentication(r);
      return;
    case CommandCodes::kCustomOperaion:
      callbacks_.OnResponse().Raise(r);
      return;
    default:
      Log(LogLevel::Warning, "OperationResponse unhandled: " + r.ToString());
      callbacks_.OnResponse().Raise(r);
      return;
  }
}

void NetworkingPeer::HandleRandomJoinFailure(std::int16_t code) {
  Log(LogLevel::Error, "JoinRandomRoom failed. Reason code: " + Num(code));
  SetState(ClientStates::JoinedLobby);
  callbacks_.OnRoomCreateOrJoinFailed().Raise(code);
}

void NetworkingPeer::HandleAuthentication(const OperationResponse& r) {
  switch (r.return_code) {
    case ResponseCodes::kOk:
      // Both servers answer authentication with this code, so the server decides what comes next:
      // entering the cached room on one, lobby or idle on the other.
      if (Server() == ServerConnection::GameServer) {
        SetState(ClientStates::Joining);
        if (!room_params_cache_)
          throw MalformedReply("no room request is cached for the game server");
        // Create or join follows the last request made, not the cached parameters. After a random
        // join that fell back to creating, this is CreateIfNotExists and a create is sent.
        if (last_join_type_ == JoinType::CreateIfNotExists) {
          OpCreateRoomOnGame(&*room_params_cache_);
        } else {
          OpJoinRoomOnGame(&*room_params_cache_);
        }
      } else {
        SetState(ClientStates::Authenticated);
        // With auto-join the client stays Authenticated until the lobby reply moves it to
        // JoinedLobby. Without it the master is reported as ready at once.
        if (auto_join_lobby_) {
          OpJoinLobby(lobby_);
        } else {
          SetState(ClientStates::ConnectedToMaster);
          messages_.OnConnectedToMaster();
        }
      }
      return;
    case ResponseCodes::kAlreadyAuth:
      Log(LogLevel::Error, "Peer has already been authenticated");
      return;
    case ResponseCodes::kWrongParams:
      Log(LogLevel::Error, "Wrong auth params");
      messages_.OnFailedToConnectToOstrin(DisconnectCause::InvalidAuthentication);
      // The cause has already been reported. With the state on Disconnecting, Disconnect cannot
      // take its branch for a leave in progress, so the session ends in PeerCreated.
      SetState(ClientStates::Disconnecting);
      Disconnect();
      return;
    default:
      callbacks_.OnCustomAuthFailed().Raise(r.debug_message);
      SetState(ClientStates::Disconnecting);
      Disconnect();
      return;
  }
}

// Takes the master's approval of a create, join or random join, stores the room's settings and the
// game server's address, and starts the switch. The reply's debug_message carries that address on
// success. The actual entry happens later, in GameEnteredOnGameServer.
void NetworkingPeer::MasterRoomReply(const OperationResponse& r) {
  const std::uint8_t op = r.operation_code;
  if (!room_params_cache_) throw MalformedReply("no room request is cached");

  // Everything is checked before anything changes, so a malformed reply leaves no trace.
  std::optional<std::string> name;
  // A plain join names its room in the request, so the reply's name is looked up only for the
  // other two operations. Nil is accepted; any other non-string is malformed.
  if (op == MasterCommandCodes::kCreateRoom || op == MasterCommandCodes::kJoinRandomRoom) {
    const Value& value = Require(r, RoomResponseParamCodes::kRoomName);
    if (const ostrin::Text* text = value.AsString()) {
      name = *text;
    } else if (!value.IsNull()) {
      throw MalformedReply(KindError(RoomResponseParamCodes::kRoomName, value, "a string"));
    }
  }
  const Value& max_players = Require(r, RoomParamKeys::kMaxPlayers);
  const auto max = max_players.TryGetByte();
  if (!max) throw MalformedReply(KindError(RoomParamKeys::kMaxPlayers, max_players, "a byte"));
  const Value& opened = Require(r, RoomParamKeys::kIsOpened);
  if (!opened.AsBool()) throw MalformedReply(KindError(RoomParamKeys::kIsOpened, opened, "a bool"));
  const Value& visible = Require(r, RoomParamKeys::kIsVisible);
  if (!visible.AsBool()) {
    throw MalformedReply(KindError(RoomParamKeys::kIsVisible, visible, "a bool"));
  }
  const Value& custom = Require(r, RoomParamKeys::kCusomParams);
  // Nil means no custom properties and is accepted; options then keep their default.
  if (!custom.IsNull() && !custom.AsTable()) {
    throw MalformedReply(KindError(RoomParamKeys::kCusomParams, custom, "a table"));
  }
  std::optional<std::string> plugin;
  // Only a create reply has to contain the plugin key, and even there nil is allowed.
  if (op == MasterCommandCodes::kCreateRoom) {
    const Value& value = Require(r, RoomParamKeys::kPlugins);
    if (const ostrin::Text* text = value.AsString()) {
      plugin = *text;
    } else if (!value.IsNull()) {
      throw MalformedReply(KindError(RoomParamKeys::kPlugins, value, "a string"));
    }
  }
  // Checked now because a useless address would otherwise surface only after the master connection
  // had been given up.
  if (!IsConnectableAddress(r.debug_message)) {
    throw MalformedReply("the game server's address '" + r.debug_message + "' is not host:port");
  }

  EnterRoomParams& cache = *room_params_cache_;
  if (op == MasterCommandCodes::kCreateRoom) {
    // An empty or nil name keeps the one that was requested: asking for "arena" and getting ""
    // back leaves "arena".
    if (name && !name->empty()) cache.room_name = *name;
  } else if (op == MasterCommandCodes::kJoinRandomRoom) {
    // A random join asked for no particular room, so whatever name the cache held is replaced,
    // even by an empty one.
    cache.room_name = name.value_or(std::string());
  }
  game_server_address_ = r.debug_message;
  RoomOptions options;
  options.is_open = *opened.AsBool();
  options.is_visible = *visible.AsBool();
  options.max_players = *max;
  if (const OstrinHashtable* table = custom.AsTable()) options.custom_room_properties = *table;
  if (op == MasterCommandCodes::kCreateRoom && plugin) {
    options.plugins = std::vector<std::string>{*plugin};
  }
  // The Room built on the game server takes its options from here, so it reflects what the master
  // answered rather than what was asked for.
  cache.room_options = std::move(options);
  // Comes last, since the Disconnect status it leads to connects to the address stored above.
  DisconnectToReconnect();
}

// Reads and checks the actor list of a join reply without touching the player list, so an invalid
// entry throws before any player changes.
NetworkingPeer::JoinedActors NetworkingPeer::DeserializeActorsPropertiesOnJoin(
    const OstrinHashtable& source) const {
  JoinedActors joined;
  const Value* list = source.Find(Value::Byte(GameJoinedKeys::kActorsInRoom));
  // A reply without an actor list (a create, typically) lists nobody.
  if (!list || list->IsNull()) return joined;
  const ValueArray* entries = list->AsArray();
  if (!entries) throw MalformedReply(KindError(GameJoinedKeys::kActorsInRoom, *list, "an array"));
  for (const Value& element : *entries) {
    const OstrinHashtable* entry = element.AsTable();
    if (!entry)
      throw MalformedReply("an actor entry is a " + std::string(ToString(element.Kind())));
    const Value number = entry->Get(Value::Byte(GameJoinedKeys::kLoopActorNr));
    const auto actor = number.TryGetInt();
    if (!actor) throw MalformedReply("an actor entry's number is " + number.ToString());
    // An entry without the flag counts as active; one whose flag is not a bool makes the whole
    // reply malformed.
    bool active = true;
    if (const Value* flag = entry->Find(Value::Byte(GameJoinedKeys::kLoopIsActive))) {
      if (!flag->AsBool())
        throw MalformedReply("an actor entry's active flag is " + flag->ToString());
      active = *flag->AsBool();
    }
    Value properties = entry->Get(Value::Byte(GameJoinedKeys::kLoopProperties));
    if (!properties.IsNull() && !properties.AsTable()) {
      throw MalformedReply("an actor entry's properties are " + properties.ToString());
    }
    // Reached only when the entry has passed its checks, which keeps numbers and active the same
    // length.
    joined.numbers.push_back(*actor);
    joined.active.push_back(active);
    joined.properties.Set(Value::Int(*actor), std::move(properties));
  }
  return joined;
}

// Completes a create or join on the game server. The reply is read in full first and the room,
// state and players are changed after that; the application hears of it last, when all of them are
// in place.
void NetworkingPeer::GameEnteredOnGameServer(const OperationResponse& r) {
  if (r.return_code != ResponseCodes::kOk) {
    GameEnterFailed(r, r.return_code);
    return;
  }
  const bool created = r.operation_code == GameCommandCodes::kCreateRoom;
  if (!room_params_cache_) throw MalformedReply("no room request is cached");
  const Value& number = Require(r, GameJoinedKeys::kSelfActorNr);
  const auto actor = number.TryGetInt();
  if (!actor) throw MalformedReply(KindError(GameJoinedKeys::kSelfActorNr, number, "an integer"));
  // Dereferencing the parameters is fine here because Require has already thrown if there were
  // none.
  const JoinedActors joined = DeserializeActorsPropertiesOnJoin(*r.parameters);

  const EnterRoomParams& cache = *room_params_cache_;
  // Name and options come from the cached request, which MasterRoomReply updated. Without cached
  // options the room gets a null pointer.
  current_room_ = std::make_shared<Room>(
      cache.room_name, cache.room_options ? &*cache.room_options : nullptr, context_);
  current_room_->SetIsLocalClientInside(true);
  // Set before the callbacks below so that one of them may already leave the room; OpLeaveRoom
  // refuses in any other state.
  SetState(ClientStates::Joined);
  // Emptied before the reply's properties are read in, so values from before this room do not mix
  // with them.
  LocalPlayer()->CustomProperties().Clear();
  // A create reply typically lists nobody, so the creator's own number is entered explicitly. If
  // the server assigned 1, the list is given actor 1 as active.
  if (created) actors_.UpdatedActorList({*actor}, {true});
  actors_.UpdatedActorList(joined.numbers, joined.active);
  actors_.ChangeLocalID(*actor);
  // Target 0 selects the per-actor form, which matches how DeserializeActorsPropertiesOnJoin keyed
  // the table. The players have to be listed by now, because numbers without a player are skipped.
  ReadoutProperties(&joined.properties, 0);
  if (created) messages_.OnCreatedRoom();
  callbacks_.OnActorJoined().Raise(LocalPlayer());
  messages_.OnJoinedRoom();
}

// Reports a failed entry and returns to the master. A refusal passes the server's return code, a
// malformed reply kMalformedReplyCode; apart from that both end the same way.
void NetworkingPeer::GameEnterFailed(const OperationResponse& r, std::int16_t code) {
  if (r.operation_code == GameCommandCodes::kCreateRoom) {
    LogVerbose("Create failed on GameServer. Changing back to MasterServer. Msg: " +
               r.debug_message);
    callbacks_.OnRoomCreateOrJoinFailed().Raise(code);
    messages_.OnOstrinCreateRoomFailed(code, r.debug_message);
  } else {
    LogVerbose("Join failed on GameServer. Changing back to MasterServer. Msg: " + r.debug_message);
    if (code == ResponseCodes::kGameIdDoesNotExist) {
      LogVerbose("Most likely the game became empty during the switch to GameServer.");
    }
    callbacks_.OnRoomCreateOrJoinFailed().Raise(code);
    messages_.OnOstrinJoinRoomFailed(code, r.debug_message, RoomNameOfCache());
  }
  // The server is the game server here, so this sets DisconnectingFromGameServer and the
  // Disconnect status connects to the master again.
  DisconnectToReconnect();
}

void NetworkingPeer::HandleEvent(const OperationResponse& r) {
  if (!r.parameters) {
    Log(LogLevel::Error, "Could not parse event for response. Code: " + Num(r.operation_code));
    return;
  }
  const Value& code_value = Require(r, EventResponseKeys::kCode);
  const auto code = code_value.AsByte();
  if (!code) throw MalformedReply(KindError(EventResponseKeys::kCode, code_value, "a byte"));
  const Value& content = Require(r, EventResponseKeys::kContent);
  // The key has to exist, and an event that carries nil there is logged and dropped rather than
  // passed on.
  if (content.IsNull()) {
    Log(LogLevel::Error, "wrong data on event: " + Num(*code));
    return;
  }
  // Sender 0 stands for the server and also results from a nil number. The filter below depends on
  // it.
  int sender = 0;
  if (!r.additional.IsNull()) {
    const auto number = r.additional.TryGetInt();
    if (!number) throw MalformedReply("the sender is " + r.additional.ToString());
    sender = *number;
  }
  // Codes on the server-only list are accepted from sender 0 alone. If 200 is listed, an event 200
  // from actor 3 is dropped with a warning, while the same event without a sender is delivered.
  if (sender != 0 && std::find(server_only_event_codes_.begin(), server_only_event_codes_.end(),
                               *code) != server_only_event_codes_.end()) {
    Log(LogLevel::Warning, "Event " + Num(*code) + " from actor " + Num(sender) +
                               " dropped: only the server may send it.");
    return;
  }
  callbacks_.OnEventCall().Raise(*code, content, sender);
}

void NetworkingPeer::HandleActorJoined(const OperationResponse& r) {
  const Value& number = Require(r, ActorJoinedKeys::kActorNr);
  const auto actor = number.TryGetInt();
  if (!actor) throw MalformedReply(KindError(ActorJoinedKeys::kActorNr, number, "an integer"));
  // A number that is already listed means a returning player. The existing object is marked active
  // again, so references held elsewhere stay valid, and the properties in the reply are not read.
  if (PlayerPtr known = actors_.GetPlayerWithId(*actor)) {
    known->SetIsActive(true);
    messages_.OnOstrinPlayerActivityChanged(known);
  } else {
    // Properties are optional for a newcomer: anything but a table creates the player without
    // them.
    const Value properties = r.parameters->Get(Value::Byte(ActorJoinedKeys::kProperties));
    const bool is_local = *actor == LocalPlayer()->Id();
    PlayerPtr player =
        properties.AsTable()
            ? std::make_shared<OstrinPlayer>(is_local, *actor, *properties.AsTable(), context_)
            : std::make_shared<OstrinPlayer>(is_local, *actor, context_);
    actors_.AddNewPlayer(*actor, std::move(player), true);
  }
  // Looked up again because a new player was moved into the list above; the lookup serves both
  // branches.
  callbacks_.OnActorJoined().Raise(actors_.GetPlayerWithId(*actor));
}

// --- Properties ------------------------------------------------------------------------------

const OstrinHashtable* NetworkingPeer::ReadoutPropertiesForActorNr(
    const OstrinHashtable& properties, int actor_nr) const {
  // Two layouts are accepted. For actor 3, a table with the key 3 yields the table stored under
  // it, and a table without that key is taken as the actor's own properties.
  if (const Value* entry = properties.Find(Value::Int(actor_nr))) {
    const OstrinHashtable* table = entry->AsTable();
    if (!table)
      throw MalformedReply("the properties of actor " + Num(actor_nr) + " are not a table");
    return table;
  }
  return &properties;
}

void NetworkingPeer::ReadoutProperties(const OstrinHashtable* properties, int target_actor_nr) {
  // A null or empty table changes nothing and sends no message.
  if (!properties || properties->Empty()) return;
  // A positive number addresses one player, who is updated and announced. Otherwise each integer
  // key is taken as an actor number, and those updates are made without a message.
  if (target_actor_nr > 0) {
    PlayerPtr player = actors_.GetPlayerWithId(target_actor_nr);
    if (!player) return;
    const OstrinHashtable* own = ReadoutPropertiesForActorNr(*properties, target_actor_nr);
    player->InternalCacheProperties(own);
    // own is never null: the lookup returns a table or throws. The cache is updated first, so a
    // receiver that reads the player sees the new values.
    messages_.OnOstrinPlayerPropertiesChanged(player, *own);
    return;
  }
  for (const auto& [key, value] : *properties) {
    const auto actor = key.TryGetInt();
    // Keys that are not integers cannot name an actor and are passed over.
    if (!actor) continue;
    if (PlayerPtr player = actors_.GetPlayerWithId(*actor)) {
      // For an actor listed with nil properties, AsTable gives null, and that null is handed on to
      // the player.
      player->InternalCacheProperties(value.AsTable());
    }
  }
}

void NetworkingPeer::ReadGameProperties(const OstrinHashtable* properties) {
  // Room properties that arrive outside a room have nothing to apply to and are ignored.
  if (!properties || !current_room_) return;
  // The room is updated before the message goes out, and the message is sent only when the custom
  // properties are among the changes. It carries just that table, or null if the entry holds none.
  current_room_->InternalCacheProperties(properties);
  if (const Value* custom = properties->Find(Value::Byte(RoomParamKeys::kCusomParams))) {
    messages_.OnRoomPropertiesChanged(custom->AsTable());
  }
}

}  // namespace ostrin
