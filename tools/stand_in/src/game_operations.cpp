// The game role: entering rooms, events, properties, leaving, and what a dropped connection
// does to its actor (suspension, then removal after the rejoin grace time).

#include "request_fields.h"
#include "server_core.h"
#include "stand_in/log.h"
#include "stand_in/protocol.h"

namespace stand_in {
namespace {

constexpr const char* kChannel = "game";

// Accepts an array of integers, a binary with one actor number per byte, or a single integer.
// Array elements that are not integers are skipped, so {2, "x", 3} gives 2 and 3. No receivers at
// all gives an empty list.
std::vector<int> ReadReceivers(const Value* receivers) {
  std::vector<int> result;
  if (receivers == nullptr) return result;
  if (const Array* array = receivers->AsArray()) {
    for (const Value& element : *array) {
      if (std::optional<std::int64_t> number = element.AsInt()) {
        result.push_back(static_cast<int>(*number));
      }
    }
  } else if (const Binary* bytes = receivers->As<Binary>()) {
    for (std::uint8_t byte : bytes->bytes) result.push_back(byte);
  } else if (std::optional<std::int64_t> number = receivers->AsInt()) {
    result.push_back(static_cast<int>(*number));
  }
  return result;
}

}  // namespace

// Each handler sends its own replies, and an operation outside the list gets an error back instead
// of silence.
void ServerCore::HandleGame(Connection& connection, const Request& request) {
  const SessionId id = connection.info.id;
  switch (request.op) {
    case op::kCreateGame:
      HandleCreateOnGame(connection, request);
      return;
    case op::kJoinGame:
      HandleJoinOnGame(connection, request);
      return;
    case op::kLeaveRoom:
      HandleLeave(connection);
      return;
    case op::kRaiseEvent:
      HandleRaiseEvent(connection, request);
      return;
    case op::kSetPlayerProperties:
      HandleSetPlayerProperties(connection, request);
      return;
    case op::kSetRoomProperties:
      HandleSetRoomProperties(connection, request);
      return;
    default:
      Answer(id, Reply::Error(request.op, return_code::kNonImplementedRoomCmd,
                              "Operation " + std::to_string(request.op) +
                                  " is not a game-server operation"));
  }
}

// Enters a room already known under the requested name if it has not been marked as created, and
// otherwise makes one. In both cases the creator goes in through EnterRoom like any joiner.
void ServerCore::HandleCreateOnGame(Connection& connection, const Request& request) {
  // A copy, because EnterRoom changes the room and actor number in connection.info while this
  // function still reads the old values.
  const SessionInfo info = connection.info;
  if (!info.room.empty()) {
    Answer(info.id, Reply::Error(op::kCreateGame, return_code::kPeerHasAlreadyJoined,
                                 "Already in a room"));
    return;
  }
  // Stands in for missing parameters so the lookups below simply find nothing. It has to live as
  // long as the params reference.
  const Map empty;
  const Map& params = request.ParamsMap() ? *request.ParamsMap() : empty;
  RoomSetup setup = SetupFromCreateRequest(params);
  Room* room = setup.name.empty() ? nullptr : FindRoom(setup.name);
  // Only a marked room counts as a duplicate. One that exists unmarked is entered and marked
  // further down.
  if (room != nullptr && room->created_on_game()) {
    Answer(info.id, Reply::Error(op::kCreateGame, return_code::kGameAlreadyExists,
                                 "A game with that name exists already"));
    return;
  }
  if (room == nullptr) {
    // Straight to the game server, without the master: make the room here.
    const Value* open = params.Find(room_key::kIsOpen);
    const Value* visible = params.Find(room_key::kIsVisible);
    std::int16_t failure = 0;
    // Both flags default to true when absent or not boolean. CreateRoom reports its reason through
    // failure, which goes to the client as the return code.
    room = CreateRoom(std::move(setup), open && open->AsBool() ? *open->AsBool() : true,
                      visible && visible->AsBool() ? *visible->AsBool() : true, &failure);
    if (room == nullptr) {
      Answer(info.id, Reply::Error(op::kCreateGame, failure, "Cannot create the game"));
      return;
    }
  }
  if (room->IsFullFor(info.user_id)) {
    Answer(info.id, Reply::Error(op::kCreateGame, return_code::kGameIsFull, "Game full"));
    return;
  }
  // Marked only after the check for a full room, so a refused create leaves the room open to
  // another attempt. From here on a second create with this name is an error.
  room->MarkCreatedOnGame();
  const Value* join_properties = params.Find(room_key::kActorProperties);
  ActorSlot& actor = room->AddActor(info.user_id);
  EnterRoom(info.id, *room, actor.actor_nr, op::kCreateGame, false,
            join_properties ? join_properties->AsMap() : nullptr);
}

// The order of the checks decides which error a client sees. A user's existing actor is dealt with
// before the open and full checks, so a suspended player can return to a room that has since
// closed or filled up.
void ServerCore::HandleJoinOnGame(Connection& connection, const Request& request) {
  const SessionInfo info = connection.info;
  if (!info.room.empty()) {
    Answer(info.id, Reply::Error(op::kJoinGame, return_code::kPeerHasAlreadyJoined,
                                 "Already in a room"));
    return;
  }
  const Map empty;
  const Map& params = request.ParamsMap() ? *request.ParamsMap() : empty;
  const std::string name = StringAt(params, room_key::kName);
  const JoinType type = JoinTypeAt(params, room_key::kJoinType);
  const Value* join_properties_value = params.Find(room_key::kActorProperties);
  const Map* join_properties = join_properties_value ? join_properties_value->AsMap() : nullptr;
  Room* room = FindRoom(name);
  // Only this join type may make a room, and only with a name. The failure code is not passed on:
  // if creation fails, the client hears that the game does not exist.
  if (room == nullptr && type == JoinType::kCreateIfNotExists && !name.empty()) {
    RoomSetup setup;
    setup.name = name;
    setup.plugin = "default";
    std::int16_t failure = 0;
    room = CreateRoom(std::move(setup), true, true, &failure);
  }
  if (room == nullptr) {
    Answer(info.id, Reply::Error(op::kJoinGame, return_code::kGameIdDoesNotExist,
                                 "Game '" + name + "' does not exist"));
    return;
  }
  ActorSlot* mine = room->FindActorOfUser(info.user_id);
  const bool rejoin = type == JoinType::kRejoinOnly || type == JoinType::kRejoinOrJoin;
  // Even a rejoin is refused while the user's actor is active, so one actor is not shared by two
  // sessions.
  if (mine != nullptr && mine->active) {
    Answer(info.id, Reply::Error(op::kJoinGame, return_code::kFoundActiveJoiner,
                                 "The user is active in the game already"));
    return;
  }
  if (mine != nullptr && !rejoin) {
    Answer(info.id, Reply::Error(op::kJoinGame, return_code::kFoundInactiveJoiner,
                                 "The user has a suspended actor in the game; rejoin it"));
    return;
  }
  // What remains here is a suspended actor and a request to rejoin. It keeps its old actor number,
  // and no new slot is added.
  if (mine != nullptr) {
    LogInfo(kChannel, "session " + std::to_string(info.id) + " rejoined '" + room->Name() +
                          "' as actor " + std::to_string(mine->actor_nr));
    EnterRoom(info.id, *room, mine->actor_nr, op::kJoinGame, true, join_properties);
    return;
  }
  // The user has no actor in the room at this point. A rejoin-or-join request carries on below as
  // an ordinary join, while a rejoin-only request ends here.
  if (type == JoinType::kRejoinOnly) {
    Answer(info.id, Reply::Error(op::kJoinGame, return_code::kRejoinerNotFound,
                                 "No suspended actor of this user in the game"));
    return;
  }
  if (!room->IsOpen()) {
    Answer(info.id, Reply::Error(op::kJoinGame, return_code::kGameIsClosed, "Game closed"));
    return;
  }
  if (room->IsFullFor(info.user_id)) {
    Answer(info.id, Reply::Error(op::kJoinGame, return_code::kGameIsFull, "Game full"));
    return;
  }
  ActorSlot& actor = room->AddActor(info.user_id);
  EnterRoom(info.id, *room, actor.actor_nr, op::kJoinGame, false, join_properties);
}

// The shared last step of creating, joining and rejoining. It binds the session to the actor slot
// first, then answers the client, tells the other actors, fires the pushes and finally calls the
// plugin, so whatever the plugin does comes after the client's own answer.
void ServerCore::EnterRoom(SessionId session, Room& room, int actor_nr, std::uint8_t op,
                           bool rejoined, const Map* join_properties) {
  Connection* connection = Find(session);
  ActorSlot* actor = room.FindActor(actor_nr);
  if (connection == nullptr || actor == nullptr) return;
  room.DropReservation(actor->user_id);
  // Without this, the removal scheduled when the actor was suspended would still fire and throw
  // out a player who has come back.
  CancelTimer(actor->ttl_timer);
  actor->ttl_timer = 0;
  actor->active = true;
  actor->session = session;
  // Merged into what the slot holds, so a rejoining actor keeps its earlier properties beside the
  // ones it sends now.
  if (join_properties != nullptr) MergeProperties(actor->properties, *join_properties);
  // Clients learn each other's user id from the "uid" property.
  if (!actor->user_id.empty() && !actor->properties.Contains("uid")) {
    actor->properties.Set("uid", actor->user_id);
  }
  // From now on the connection counts as being in a room: the other handlers and
  // OnGameSessionEnded find the room and actor through these two fields.
  connection->info.room = room.Name();
  connection->info.actor_nr = actor_nr;
  const Map properties = actor->properties;

  Map params;
  params.Set(0, room.ActorEntries());
  params.Set(1, actor_nr);
  Answer(session, Reply::Ok(op, std::move(params)));
  LogInfo(kChannel, "session " + std::to_string(session) + " is actor " +
                        std::to_string(actor_nr) + " of '" + room.Name() + "'");

  Reply joined = Reply::Ok(op::kActorJoined, Map{{0, actor_nr}, {1, true}, {2, properties}});
  for (const ActorSlot& other : room.actors()) {
    // Skips the newcomer, who already has the answer, and suspended actors, whose session is 0.
    if (other.actor_nr != actor_nr && other.active && other.session != 0) {
      SendReply(other.session, joined);
    }
  }
  FirePushes(session, PushTrigger::kRoomJoined);
  room.plugin().OnActorJoined(room, actor_nr, rejoined);
}

void ServerCore::HandleLeave(Connection& connection) {
  // The copy keeps the room name and actor number, which are cleared on the connection below but
  // still needed for the log and the removal.
  const SessionInfo info = connection.info;
  Room* room = info.room.empty() ? nullptr : FindRoom(info.room);
  if (room == nullptr) {
    Answer(info.id, Reply::Error(op::kLeaveRoom, return_code::kOperationInvalid, "Not in a room"));
    return;
  }
  // Cleared before the actor is removed, so when this session ends later, OnGameSessionEnded sees
  // no room and does not treat the player as dropped.
  connection.info.room.clear();
  connection.info.actor_nr = 0;
  Answer(info.id, Reply::Ok(op::kLeaveRoom));
  ResetAfterFlush(info.id);
  LogInfo(kChannel, "actor " + std::to_string(info.actor_nr) + " left '" + info.room + "'");
  RemoveActor(room->id(), info.actor_nr, LeaveReason::kLeft);
}

// Takes ids instead of pointers because it also runs from a timer, by which time the room or the
// actor may be gone. In that case it returns without doing anything.
void ServerCore::RemoveActor(std::uint64_t room_id, int actor_nr, LeaveReason reason) {
  Room* room = FindRoomById(room_id);
  if (room == nullptr) return;
  ActorSlot* actor = room->FindActor(actor_nr);
  if (actor == nullptr) return;
  CancelTimer(actor->ttl_timer);
  // Removed before the notices go out, so the loop reaches only those who remain.
  room->RemoveActor(actor_nr);
  Reply left = Reply::Ok(op::kActorLeft, Map{{0, actor_nr}});
  for (const ActorSlot& other : room->actors()) {
    if (other.active && other.session != 0) SendReply(other.session, left);
  }
  room->plugin().OnActorLeft(*room, actor_nr, reason);
  // Comes last because the plugin call above still uses the room.
  DisposeLater(room_id);
}

// With a positive player_ttl a dropped player is suspended and may rejoin within that time;
// otherwise the actor is removed at once.
void ServerCore::OnGameSessionEnded(const SessionInfo& info) {
  if (info.room.empty()) return;
  Room* room = FindRoom(info.room);
  if (room == nullptr) return;
  ActorSlot* actor = room->FindActor(info.actor_nr);
  // If the slot no longer belongs to this session, its end must not suspend whoever holds the
  // actor now.
  if (actor == nullptr || actor->session != info.id) return;
  const std::uint64_t room_id = room->id();
  const int actor_nr = actor->actor_nr;
  if (options_.player_ttl <= std::chrono::milliseconds::zero()) {
    RemoveActor(room_id, actor_nr, LeaveReason::kTimedOut);
    return;
  }
  actor->active = false;
  actor->session = 0;
  // The timer captures ids and looks everything up again when it fires. With a player_ttl of 30
  // seconds, a rejoin after 20 cancels it in EnterRoom, while a player who stays away is removed
  // with the reason kTimedOut.
  actor->ttl_timer = Schedule(options_.player_ttl, [this, room_id, actor_nr] {
    LogInfo(kChannel, "actor " + std::to_string(actor_nr) + " did not come back in time");
    RemoveActor(room_id, actor_nr, LeaveReason::kTimedOut);
  });
  LogInfo(kChannel, "actor " + std::to_string(actor_nr) + " of '" + room->Name() +
                        "' suspended");
  Reply suspended = Reply::Ok(op::kActorSuspended, Map{{0, actor_nr}});
  // The suspended actor was set inactive above, so this loop passes over it.
  for (const ActorSlot& other : room->actors()) {
    if (other.active && other.session != 0) SendReply(other.session, suspended);
  }
  room->plugin().OnActorSuspended(*room, actor_nr);
}

// Only checks and unpacks the event. Who receives it is left to the plugin, and bad input is
// logged without a reply.
void ServerCore::HandleRaiseEvent(Connection& connection, const Request& request) {
  const SessionInfo info = connection.info;
  Room* room = info.room.empty() ? nullptr : FindRoom(info.room);
  if (room == nullptr) {
    LogWarning(kChannel, "session " + std::to_string(info.id) + " raised an event outside a room");
    return;  // a reply 14 would read as an event on the client
  }
  const Map* params = request.ParamsMap();
  const std::optional<std::int64_t> code = params ? IntegerAt(*params, 0) : std::nullopt;
  // Checked before the cast to one byte, which would otherwise turn 256 into code 0.
  if (!code || *code < 0 || *code > 255) {
    LogWarning(kChannel, "event without a code 0 to 255 from actor " +
                             std::to_string(info.actor_nr) + ": " + ToString(request.params));
    return;
  }
  RaisedEvent event;
  event.sender = info.actor_nr;
  event.code = static_cast<std::uint8_t>(*code);
  if (const Value* content = params->Find(1)) event.content = *content;
  // With no receivers named the list is empty, and the plugin decides what that means.
  event.receivers = ReadReceivers(params->Find(2));
  room->plugin().OnRaiseEvent(*room, event);
}

void ServerCore::HandleSetPlayerProperties(Connection& connection, const Request& request) {
  const SessionInfo info = connection.info;
  Room* room = info.room.empty() ? nullptr : FindRoom(info.room);
  if (room == nullptr || request.ParamsMap() == nullptr) {
    Answer(info.id, Reply::Error(op::kSetPlayerProperties, return_code::kOperationInvalid,
                                 "Not in a room"));
    return;
  }
  // The whole parameter map is the set of changes. It is copied once, so the room and the plugin
  // work from the same values. Nothing is answered from here on success, only on failure.
  const Map changes = *request.ParamsMap();
  room->SetPlayerProperties(info.actor_nr, changes);
  room->plugin().OnPlayerPropertiesChanged(*room, info.actor_nr, changes);
}

void ServerCore::HandleSetRoomProperties(Connection& connection, const Request& request) {
  const SessionInfo info = connection.info;
  Room* room = info.room.empty() ? nullptr : FindRoom(info.room);
  const Map* params = request.ParamsMap();
  if (room == nullptr || params == nullptr) {
    Answer(info.id, Reply::Error(op::kSetRoomProperties, return_code::kOperationInvalid,
                                 "Not in a room"));
    return;
  }
  const Value* wrapped = params->Find(room_key::kCustomProperties);
  // Accepts changes wrapped under the custom-properties key or given directly. If that key is
  // absent or holds something other than a map, the whole parameter map is used.
  const Map changes = wrapped && wrapped->IsMap() ? *wrapped->AsMap() : *params;
  // Applied before the plugin is told, so the plugin is called with the change already made to the
  // room.
  room->SetRoomProperties(changes);
  room->plugin().OnRoomPropertiesChanged(*room, info.actor_nr, changes);
}

}  // namespace stand_in
