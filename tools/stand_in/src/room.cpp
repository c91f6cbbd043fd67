/*
 * Keeps the state of one room and turns changes to it into messages for its actors. Sends go to
 * the core by session id, and only for actors that are active and have a session, so suspended
 * actors keep their slot but miss what is sent meanwhile. Timers are registered with the core and
 * tracked here, so they can be cancelled together. Seats are counted from actors plus outstanding
 * reservations.
 */
#include "room.h"

#include <algorithm>

#include "server_core.h"
#include "stand_in/log.h"
#include "stand_in/protocol.h"

namespace stand_in {

// With properties {a: 1}, the changes {a: nil, 5: 7, b: 2} leave {b: 2} and return {a: nil, b: 2}.
// The nil is kept so that clients told of the changes learn of the deletion.
Map MergeProperties(Map& properties, const Map& changes) {
  Map applied;
  for (const MapEntry& change : changes) {
    if (!change.key.IsString()) continue;
    if (change.value.IsNil()) {
      properties.Erase(change.key);
    } else {
      properties.Set(change.key, change.value);
    }
    applied.Set(change.key, change.value);
  }
  return applied;
}

Room::Room(ServerCore& core, std::uint64_t id, RoomSetup setup, bool open, bool visible)
    : core_(core), id_(id), setup_(std::move(setup)), open_(open), visible_(visible) {}

Room::~Room() = default;

std::vector<ActorInfo> Room::Actors() const {
  std::vector<ActorInfo> result;
  for (const ActorSlot& slot : actors_) {
    result.push_back({slot.actor_nr, slot.user_id, slot.properties, slot.active});
  }
  return result;
}

std::optional<ActorInfo> Room::Actor(int actor_nr) const {
  for (const ActorSlot& slot : actors_) {
    if (slot.actor_nr == actor_nr) {
      return ActorInfo{slot.actor_nr, slot.user_id, slot.properties, slot.active};
    }
  }
  return std::nullopt;
}

// The message is built once and shared by all receivers. Unknown actor numbers are skipped
// silently.
void Room::SendEvent(const std::vector<int>& receivers, std::uint8_t code, Value content,
                     int sender) {
  Reply event = Reply::Ok(op::kRaiseEvent, Map{{0, code}, {1, std::move(content)}});
  event.additional = sender;
  const Value message = event.ToValue();
  for (int receiver : receivers) {
    const ActorSlot* slot = FindActor(receiver);
    if (slot != nullptr && slot->active && slot->session != 0) {
      core_.SendMessage(slot->session, message, op::kRaiseEvent);
    }
  }
}

void Room::BroadcastEvent(std::uint8_t code, Value content, int sender, int except) {
  std::vector<int> receivers;
  for (const ActorSlot& slot : actors_) {
    if (slot.actor_nr != except) receivers.push_back(slot.actor_nr);
  }
  SendEvent(receivers, code, std::move(content), sender);
}

void Room::SendOperation(int actor_nr, const Reply& reply) {
  const ActorSlot* slot = FindActor(actor_nr);
  if (slot != nullptr && slot->active && slot->session != 0) {
    core_.SendReply(slot->session, reply);
  }
}

void Room::SetRoomProperties(const Map& changes) {
  const Map applied = MergeProperties(setup_.properties, changes);
  // Nothing is sent if no change had a string key. Otherwise clients get just the applied changes,
  // not the full property set.
  if (applied.empty()) return;
  const Reply reply = Reply::Ok(op::kSetRoomProperties, Map{{room_key::kCustomProperties, applied}});
  for (const ActorSlot& slot : actors_) {
    if (slot.active && slot.session != 0) core_.SendReply(slot.session, reply);
  }
}

void Room::SetPlayerProperties(int actor_nr, const Map& changes) {
  ActorSlot* actor = FindActor(actor_nr);
  if (actor == nullptr) return;
  const Map applied = MergeProperties(actor->properties, changes);
  if (applied.empty()) return;
  Reply reply = Reply::Ok(op::kSetPlayerProperties, applied);
  reply.additional = actor_nr;
  for (const ActorSlot& slot : actors_) {
    if (slot.active && slot.session != 0) core_.SendReply(slot.session, reply);
  }
}

// The core's callback holds the room's id, not a pointer, and looks the room up when it fires; if
// the room is gone, the action is dropped.
TimerId Room::Schedule(std::chrono::milliseconds delay, std::function<void()> action) {
  // The timer's id is known only once core_.Schedule returns, after the callback was built, so the
  // callback reads it through this shared holder.
  auto id_holder = std::make_shared<TimerId>(0);
  const std::uint64_t room_id = id_;
  ServerCore& core = core_;
  const TimerId timer = core_.Schedule(delay, [&core, room_id, id_holder, action] {
    Room* room = core.FindRoomById(room_id);
    if (room == nullptr) return;
    // Forgotten before the action runs, so cancelling this timer from inside its own action does
    // nothing.
    room->timers_.erase(*id_holder);
    action();
  });
  *id_holder = timer;
  timers_.insert(timer);
  return timer;
}

void Room::Cancel(TimerId timer) {
  // Only timers still tracked by this room reach the core; ids that have fired or belong elsewhere
  // are ignored.
  if (timers_.erase(timer) > 0) core_.CancelTimer(timer);
}

void Room::CancelTimers() {
  for (TimerId timer : timers_) core_.CancelTimer(timer);
  timers_.clear();
}

void Room::Disconnect(int actor_nr) {
  const ActorSlot* slot = FindActor(actor_nr);
  if (slot == nullptr || slot->session == 0) return;
  const SessionId session = slot->session;
  ServerCore& core = core_;
  // The task captures the session id, not the slot, because actors_ may have changed by the time
  // it runs.
  core_.Post([&core, session] { core.ResetNow(session, "disconnected by the room"); });
}

// The pointer leads into the actors_ vector, so adding or removing an actor can invalidate it.
ActorSlot* Room::FindActor(int actor_nr) {
  for (ActorSlot& slot : actors_) {
    if (slot.actor_nr == actor_nr) return &slot;
  }
  return nullptr;
}

ActorSlot* Room::FindActorOfUser(const std::string& user_id) {
  // Actors without a user id must not be taken for one another.
  if (user_id.empty()) return nullptr;
  for (ActorSlot& slot : actors_) {
    if (slot.user_id == user_id) return &slot;
  }
  return nullptr;
}

ActorSlot& Room::AddActor(const std::string& user_id) {
  ActorSlot slot;
  // Numbers are not reused: after actors 1 and 2, removing 2 still makes the next one 3.
  slot.actor_nr = next_actor_nr_++;
  slot.user_id = user_id;
  actors_.push_back(std::move(slot));
  return actors_.back();
}

void Room::RemoveActor(int actor_nr) {
  actors_.erase(std::remove_if(actors_.begin(), actors_.end(),
                               [&](const ActorSlot& slot) { return slot.actor_nr == actor_nr; }),
                actors_.end());
}

void Room::Reserve(const std::string& user_id, Clock::time_point until) {
  // One entry per user: reserving again replaces the deadline and takes no second seat.
  reservations_[user_id] = until;
}

void Room::DropReservation(const std::string& user_id) { reservations_.erase(user_id); }

void Room::DropExpiredReservations(Clock::time_point now) {
  for (auto it = reservations_.begin(); it != reservations_.end();) {
    // A reservation ending exactly at now counts as expired.
    it = it->second <= now ? reservations_.erase(it) : std::next(it);
  }
}

// With actors A and B and reservations for B, C and D, the result for D is 3: two actors plus C. B
// is already seated, and D's own reservation must not count against D. Suspended actors still
// count.
int Room::Occupancy(const std::string& user_id) const {
  int count = static_cast<int>(actors_.size());
  for (const auto& reservation : reservations_) {
    const std::string& user = reservation.first;
    if (user == user_id) continue;
    const bool already_actor = std::any_of(actors_.begin(), actors_.end(), [&](const ActorSlot& a) {
      return !user.empty() && a.user_id == user;
    });
    if (!already_actor) ++count;
  }
  return count;
}

bool Room::IsFullFor(const std::string& user_id) const {
  // A max_players of 0 or less means no limit.
  return setup_.max_players > 0 && Occupancy(user_id) >= setup_.max_players;
}

Array Room::ActorEntries() const {
  Array entries;
  for (const ActorSlot& slot : actors_) {
    entries.push_back(Map{{0, slot.actor_nr}, {1, slot.active}, {2, slot.properties}});
  }
  return entries;
}

RoomSnapshot Room::Snapshot() const {
  RoomSnapshot snapshot;
  snapshot.name = setup_.name;
  snapshot.lobby = setup_.lobby;
  snapshot.plugin = setup_.plugin;
  snapshot.max_players = setup_.max_players;
  snapshot.open = open_;
  snapshot.visible = visible_;
  snapshot.properties = setup_.properties;
  snapshot.actors = Actors();
  return snapshot;
}

}  // namespace stand_in
