// The master role: the lobby and the matchmaking that hands a room's game-server address to
// the client in the debug message of its room reply.

#include "request_fields.h"
#include "server_core.h"
#include "stand_in/log.h"
#include "stand_in/protocol.h"

namespace stand_in {
namespace {

constexpr const char* kChannel = "master";

// Both types let a user back into a slot that HandleJoinOnMaster finds suspended; they differ when
// there is none, where only kRejoinOnly is refused.
bool IsRejoin(JoinType type) {
  return type == JoinType::kRejoinOnly || type == JoinType::kRejoinOrJoin;
}

}  // namespace

// Each request gets one answer: the handlers called here reply on every path, and an operation
// that is not listed gets an error rather than silence.
void ServerCore::HandleMaster(Connection& connection, const Request& request) {
  switch (request.op) {
    case op::kJoinLobby:
      HandleJoinLobby(connection, request);
      return;
    case op::kLeaveLobby:
      if (!connection.info.in_lobby) {
        Answer(connection.info.id, Reply::Error(op::kLeaveLobby, return_code::kNotInLobby));
        return;
      }
      connection.info.in_lobby = false;
      Answer(connection.info.id, Reply::Ok(op::kLeaveLobby));
      return;
    case op::kCreateRoom:
      HandleCreateOnMaster(connection, request);
      return;
    case op::kJoinRoom:
      HandleJoinOnMaster(connection, request);
      return;
    case op::kJoinRandomRoom:
      HandleRandomJoin(connection, request);
      return;
    default:
      Answer(connection.info.id, Reply::Error(request.op, return_code::kNonImplementedLobbyCmd,
                                              "Operation " + std::to_string(request.op) +
                                                  " is not a master operation"));
  }
}

void ServerCore::HandleJoinLobby(Connection& connection, const Request& request) {
  SessionInfo& info = connection.info;
  if (info.in_lobby) {
    Answer(info.id, Reply::Error(op::kJoinLobby, return_code::kJoinedOrJoiningToLobby,
                                 "Already in the lobby"));
    return;
  }
  info.in_lobby = true;
  // A request without parameters gives an empty lobby name, with which HandleRandomJoin does not
  // filter rooms by lobby.
  info.lobby = request.ParamsMap() ? StringAt(*request.ParamsMap(), 0) : std::string();
  LogInfo(kChannel, "session " + std::to_string(info.id) + " joined lobby '" + info.lobby + "'");
  Answer(info.id, Reply::Ok(op::kJoinLobby));
  // Comes after the answer, so the join is confirmed before pushes such as the player info are
  // sent. That push is also what creates the player record in LobbySetup.
  FirePushes(info.id, PushTrigger::kLobbyJoined);
}

// with_name is off for a join by name, where the client sent the name itself; with_plugin is on
// only for a created room.
Reply ServerCore::RoomReply(std::uint8_t op, const Room& room, bool with_name,
                            bool with_plugin) const {
  Map params;
  if (with_name) params.Set(room_key::kName, room.Name());
  params.Set(room_key::kMaxPlayers, room.MaxPlayers());
  params.Set(room_key::kIsOpen, room.IsOpen());
  params.Set(room_key::kIsVisible, room.IsVisible());
  params.Set(room_key::kCustomProperties, room.Properties());
  if (with_plugin) params.Set(room_key::kPluginReply, room.PluginName());
  Reply reply = Reply::Ok(op, std::move(params));
  reply.debug_message = GameAddress();
  return reply;
}

void ServerCore::HandleCreateOnMaster(Connection& connection, const Request& request) {
  const SessionInfo& info = connection.info;
  // Used when the request has no parameters; it has to live as long as params, which may refer to
  // it.
  const Map empty;
  const Map& params = request.ParamsMap() ? *request.ParamsMap() : empty;
  RoomSetup setup = SetupFromCreateRequest(params);
  // A room that names no lobby goes into the creator's, so that random joins from that lobby can
  // find it.
  if (setup.lobby.empty()) setup.lobby = info.lobby;
  const Value* open = params.Find(room_key::kIsOpen);
  const Value* visible = params.Find(room_key::kIsVisible);
  std::int16_t failure = 0;
  // Open and visible are true unless the request holds a boolean false; a value of another type
  // counts as absent.
  Room* room = CreateRoom(std::move(setup), open && open->AsBool() ? *open->AsBool() : true,
                          visible && visible->AsBool() ? *visible->AsBool() : true, &failure);
  if (room == nullptr) {
    Answer(info.id, Reply::Error(op::kCreateRoom, failure,
                                 failure == return_code::kGameAlreadyExists
                                     ? "A game with that name exists already"
                                     : "The room's plug-in is unknown"));
    return;
  }
  // Done before the answer hands out the address, so the creator's place is reserved by the time
  // the client acts on it.
  ReserveSlot(*room, info.user_id);
  LogInfo(kChannel, "session " + std::to_string(info.id) + " created room '" + room->Name() +
                        "' (plug-in " + room->PluginName() + ")");
  Answer(info.id, RoomReply(op::kCreateRoom, *room, true, true));
}

// Once the room is found, the user's slot there decides: an active one is refused, a suspended one
// needs a rejoin type, and without a slot kRejoinOnly fails. A user let back into a suspended slot
// skips the open, full and reservation steps, because the place is theirs already; kRejoinOrJoin
// without a slot goes on as a new join.
void ServerCore::HandleJoinOnMaster(Connection& connection, const Request& request) {
  const SessionInfo& info = connection.info;
  const Map empty;
  const Map& params = request.ParamsMap() ? *request.ParamsMap() : empty;
  const std::string name = StringAt(params, room_key::kName);
  const JoinType type = JoinTypeAt(params, room_key::kJoinType);
  Room* room = FindRoom(name);
  // A request without a name never creates a room. If CreateRoom fails, room stays null and the
  // answer below is that the game does not exist, whatever the failure was.
  if (room == nullptr && type == JoinType::kCreateIfNotExists && !name.empty()) {
    RoomSetup setup;
    setup.name = name;
    setup.plugin = "default";
    setup.lobby = info.lobby;
    std::int16_t failure = 0;
    room = CreateRoom(std::move(setup), true, true, &failure);
  }
  if (room == nullptr) {
    Answer(info.id, Reply::Error(op::kJoinRoom, return_code::kGameIdDoesNotExist,
                                 "Game '" + name + "' does not exist"));
    return;
  }
  ActorSlot* mine = room->FindActorOfUser(info.user_id);
  if (mine != nullptr && mine->active) {
    Answer(info.id, Reply::Error(op::kJoinRoom, return_code::kFoundActiveJoiner,
                                 "The user is active in the game already"));
    return;
  }
  if (mine == nullptr && type == JoinType::kRejoinOnly) {
    Answer(info.id, Reply::Error(op::kJoinRoom, return_code::kRejoinerNotFound,
                                 "No suspended actor of this user in the game"));
    return;
  }
  if (mine != nullptr && !IsRejoin(type)) {
    Answer(info.id, Reply::Error(op::kJoinRoom, return_code::kFoundInactiveJoiner,
                                 "The user has a suspended actor in the game; rejoin it"));
    return;
  }
  if (mine == nullptr) {
    if (!room->IsOpen()) {
      Answer(info.id, Reply::Error(op::kJoinRoom, return_code::kGameIsClosed, "Game closed"));
      return;
    }
    if (room->IsFullFor(info.user_id)) {
      Answer(info.id, Reply::Error(op::kJoinRoom, return_code::kGameIsFull, "Game full"));
      return;
    }
    ReserveSlot(*room, info.user_id);
  }
  Answer(info.id, RoomReply(op::kJoinRoom, *room, false, false));
}

// Picks one room among those that are open, visible, not full, in a compatible lobby and without
// an actor of this user. Each request parameter must equal the room property of the same key, so
// an empty filter accepts any such room.
void ServerCore::HandleRandomJoin(Connection& connection, const Request& request) {
  const SessionInfo& info = connection.info;
  const Map empty;
  const Map& filter = request.ParamsMap() ? *request.ParamsMap() : empty;
  Room* best = nullptr;
  for (auto& [name, room] : rooms_) {
    if (!room->IsOpen() || !room->IsVisible()) continue;
    // Lobbies are compared only when both are named: a session in "A" skips a room of "B" but may
    // match a room with no lobby.
    if (!info.lobby.empty() && !room->LobbyName().empty() && room->LobbyName() != info.lobby) {
      continue;
    }
    if (room->FindActorOfUser(info.user_id) != nullptr || room->IsFullFor(info.user_id)) continue;
    bool matches = true;
    for (const MapEntry& wanted : filter) {
      const Value* have = room->Properties().Find(wanted.key);
      if (have == nullptr || !(*have == wanted.value)) {
        matches = false;
        break;
      }
    }
    if (!matches) continue;
    // The choice does not depend on the order of rooms_: with creation orders 7, 3 and 5, the room
    // with 3 wins.
    if (best == nullptr || room->creation_order() < best->creation_order()) best = room.get();
  }
  if (best == nullptr) {
    Answer(info.id,
           Reply::Error(op::kJoinRandomRoom, return_code::kGameNotFound, "No match found"));
    return;
  }
  ReserveSlot(*best, info.user_id);
  LogInfo(kChannel, "session " + std::to_string(info.id) + " matched room '" + best->Name() + "'");
  Answer(info.id, RoomReply(op::kJoinRandomRoom, *best, true, false));
}

}  // namespace stand_in
