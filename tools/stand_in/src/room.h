#pragma once
// A room of the game server: its options, properties, actors, reservations and plug-in.
//
// Server thread only. The room is its plug-in's context: sends go through the server core,
// timers are the core's and are cancelled when the room is disposed.

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "stand_in/room_plugin.h"
#include "stand_in/server_types.h"

namespace stand_in {

class ServerCore;

using Clock = std::chrono::steady_clock;

struct ActorSlot {
  int actor_nr = 0;
  std::string user_id;
  Map properties;
  bool active = true;
  SessionId session = 0;  // 0 while suspended
  TimerId ttl_timer = 0;  // removal of a suspended actor
};

class Room final : public IRoomContext {
 public:
  Room(ServerCore& core, std::uint64_t id, RoomSetup setup, bool open, bool visible);
  ~Room() override;

  // --- IRoomContext ---
  const std::string& Name() const override { return setup_.name; }
  const std::string& PluginName() const override { return setup_.plugin; }
  const std::string& LobbyName() const override { return setup_.lobby; }
  int MaxPlayers() const override { return setup_.max_players; }
  bool IsOpen() const override { return open_; }
  bool IsVisible() const override { return visible_; }
  const Map& Properties() const override { return setup_.properties; }
  std::vector<ActorInfo> Actors() const override;
  std::optional<ActorInfo> Actor(int actor_nr) const override;
  int SeatsTaken() const override { return Occupancy(std::string()); }
  void SendEvent(const std::vector<int>& receivers, std::uint8_t code, Value content,
                 int sender) override;
  void BroadcastEvent(std::uint8_t code, Value content, int sender, int except) override;
  void SendOperation(int actor_nr, const Reply& reply) override;
  void SetRoomProperties(const Map& changes) override;
  void SetPlayerProperties(int actor_nr, const Map& changes) override;
  void SetOpen(bool open) override { open_ = open; }
  void SetVisible(bool visible) override { visible_ = visible; }
  TimerId Schedule(std::chrono::milliseconds delay, std::function<void()> action) override;
  void Cancel(TimerId timer) override;
  void Disconnect(int actor_nr) override;
  int AddServerActor(const std::string& user_id, const Map& properties) override;
  void RemoveActor(int actor_nr) override;

  // --- For the server core ---
  std::uint64_t id() const { return id_; }
  std::uint64_t creation_order() const { return id_; }
  IRoomPlugin& plugin() { return *plugin_; }
  void SetPlugin(std::unique_ptr<IRoomPlugin> plugin) { plugin_ = std::move(plugin); }
  bool created_on_game() const { return created_on_game_; }
  void MarkCreatedOnGame() { created_on_game_ = true; }

  ActorSlot* FindActor(int actor_nr);
  ActorSlot* FindActorOfUser(const std::string& user_id);
  std::vector<ActorSlot>& actors() { return actors_; }
  ActorSlot& AddActor(const std::string& user_id);
  void EraseActor(int actor_nr);

  // Slots the master promised to users that have not reached the game server yet.
  void Reserve(const std::string& user_id, Clock::time_point until);
  void DropReservation(const std::string& user_id);
  void DropExpiredReservations(Clock::time_point now);
  bool HasReservations() const { return !reservations_.empty(); }
  // Actors plus reservations of other users; what a newcomer `user_id` would add to.
  int Occupancy(const std::string& user_id) const;
  bool IsFullFor(const std::string& user_id) const;

  // Each actor as {0: number, 1: active, 2: properties}, the join reply's actor list.
  Array ActorEntries() const;
  RoomSnapshot Snapshot() const;

  // Cancels every timer the room or its plug-in scheduled.
  void CancelTimers();

 private:
  ServerCore& core_;
  std::uint64_t id_;
  RoomSetup setup_;
  bool open_;
  bool visible_;
  bool created_on_game_ = false;
  std::vector<ActorSlot> actors_;
  int next_actor_nr_ = 1;
  std::map<std::string, Clock::time_point> reservations_;
  std::unique_ptr<IRoomPlugin> plugin_;
  std::set<TimerId> timers_;
};

// Merges string-keyed changes into properties: nil deletes, other keys are ignored.
// Returns the changes that were applied (string keys only, nils kept).
Map MergeProperties(Map& properties, const Map& changes);

}  // namespace stand_in
