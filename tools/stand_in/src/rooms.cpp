// The room registry of the server core: making, reserving and disposing rooms.

#include "server_core.h"
#include "stand_in/log.h"
#include "stand_in/protocol.h"

namespace stand_in {
namespace {

constexpr const char* kChannel = "rooms";

}  // namespace

Room* ServerCore::FindRoom(const std::string& name) {
  auto it = rooms_.find(name);
  return it == rooms_.end() ? nullptr : it->second.get();
}

// Counts up until a name is free: if a client already holds "room-1", the first generated name is
// "room-2". The counter never goes back, so generated names are not handed out again after their
// room is gone.
std::string ServerCore::NewRoomName() {
  std::string name;
  do {
    name = "room-" + std::to_string(++room_name_counter_);
  } while (rooms_.count(name) > 0);
  return name;
}

RoomSetup ServerCore::SetupFromCreateRequest(const Map& params) const {
  RoomSetup setup;
  if (const Value* name = params.Find(room_key::kName); name && name->IsString()) {
    setup.name = *name->AsString();
  }
  if (std::optional<std::int64_t> max = IntegerAt(params, room_key::kMaxPlayers)) {
    // Clamped as 64-bit before the cast, so an outsized number cannot wrap: 300 becomes 255 and -5
    // becomes 0.
    setup.max_players = static_cast<int>(std::clamp<std::int64_t>(*max, 0, 255));
  }
  if (const Value* custom = params.Find(room_key::kCustomProperties)) {
    if (const Map* properties = custom->AsMap()) MergeProperties(setup.properties, *properties);
  }
  if (const Value* lobby = params.Find(room_key::kLobby); lobby && lobby->IsString()) {
    setup.lobby = *lobby->AsString();
  }
  if (const Value* plugin = params.Find(room_key::kPlugin); plugin && plugin->IsString()) {
    setup.plugin = *plugin->AsString();
  }
  // A missing, non-string or empty plug-in name all end up here.
  if (setup.plugin.empty()) setup.plugin = "default";
  return setup;
}

// Writes *failure only when it returns nullptr. The returned pointer is owned by rooms_ and lasts
// until DisposeRoom erases the entry.
Room* ServerCore::CreateRoom(RoomSetup setup, bool open, bool visible, std::int16_t* failure) {
  if (setup.name.empty()) setup.name = NewRoomName();
  if (rooms_.count(setup.name) > 0) {
    *failure = return_code::kGameAlreadyExists;
    return nullptr;
  }
  RoomPluginFactory factory = config_.FindPlugin(setup.plugin);
  if (!factory) {
    if (!options_.unknown_plugin_falls_back_to_relay) {
      LogWarning(kChannel, "unknown plug-in '" + setup.plugin + "' for room '" + setup.name + "'");
      *failure = return_code::kPluginError;
      return nullptr;
    }
    LogWarning(kChannel,
               "unknown plug-in '" + setup.plugin + "': room '" + setup.name + "' relays events");
    factory = config_.FindPlugin("default");
  }
  // The relay plug-in covers both an absent "default" factory and a factory that returns null, so
  // the room gets a plug-in either way.
  std::unique_ptr<IRoomPlugin> plugin = factory ? factory(setup) : nullptr;
  if (!plugin) plugin = std::make_unique<RelayPlugin>();
  // Copied because setup is moved into the room before the map key is needed.
  const std::string name = setup.name;
  auto room = std::make_unique<Room>(*this, next_room_id_++, std::move(setup), open, visible);
  room->SetPlugin(std::move(plugin));
  Room* made = room.get();
  rooms_.emplace(name, std::move(room));
  // Runs after the insertion, so a plug-in that looks the room up by name or id already finds it.
  made->plugin().OnCreated(*made);
  return made;
}

void ServerCore::ReserveSlot(Room& room, const std::string& user_id) {
  room.Reserve(user_id, Clock::now() + options_.reservation_ttl);
  const std::uint64_t id = room.id();
  // Captures the id rather than the room, which may be disposed before the timer fires. The extra
  // millisecond puts the check past the expiry time, so this reservation already counts as
  // expired.
  Schedule(options_.reservation_ttl + std::chrono::milliseconds(1), [this, id] {
    if (Room* still = FindRoomById(id)) {
      still->DropExpiredReservations(Clock::now());
      DisposeIfUnused(id);
    }
  });
}

// Posting defers the check to a later run of posted tasks, so a caller still using the room does
// not lose it mid-call.
void ServerCore::DisposeLater(std::uint64_t room_id) {
  Post([this, room_id] { DisposeIfUnused(room_id); });
}

void ServerCore::DisposeIfUnused(std::uint64_t room_id) {
  Room* room = FindRoomById(room_id);
  // Tested when the task runs, not when it was posted: someone may have joined or reserved in
  // between.
  if (room == nullptr || !room->actors().empty() || room->HasReservations()) return;
  DisposeRoom(room_id, LeaveReason::kRoomClosed);
}

void ServerCore::DisposeRoom(std::uint64_t room_id, LeaveReason) {
  Room* room = FindRoomById(room_id);
  if (room == nullptr) return;
  LogInfo(kChannel, "room '" + room->Name() + "' closed");
  try {
    room->plugin().OnClosing(*room);
  } catch (const std::exception& e) {
    LogError(kChannel, std::string("plug-in OnClosing failed: ") + e.what());
  }
  // Timers go before the room is erased, so none of them fires for a room that no longer exists.
  room->CancelTimers();
  for (ActorSlot& actor : room->actors()) CancelTimer(actor.ttl_timer);
  rooms_.erase(room->Name());
}

}  // namespace stand_in
