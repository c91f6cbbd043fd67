#pragma once
// Room plug-ins: the game logic that runs inside a room of the game server.
//
// A room is made with the plug-in named in its create request (key 7; "default" when the
// client names none). The plug-in hears every raised event, custom operation, arrival,
// suspension and departure of the room's actors, and acts through the room context: events to
// actors (sender 0 when the server raises them), room and player properties, operation replies
// pushed to an actor, timers, disconnecting an actor.
//
// Server thread only: every hook and every context call runs on the server's loop thread. A
// context is valid for the room's life; timers scheduled through it never fire after the room
// is gone.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "stand_in/message.h"
#include "stand_in/value.h"

namespace stand_in {

struct ActorInfo {
  int actor_nr = 0;
  std::string user_id;
  Map properties;  // string keys only
  bool active = true;
};

// A room event raised by an actor (operation 14).
struct RaisedEvent {
  int sender = 0;
  std::uint8_t code = 0;
  Value content;
  // The receivers the client named: -1 (or none) for every other actor, 0 for the server only,
  // otherwise actor numbers. A binary receiver list (the sync request's) reads as its bytes.
  std::vector<int> receivers;
};

enum class LeaveReason {
  kLeft,        // the actor sent a leave
  kTimedOut,    // suspended longer than the rejoin grace time
  kRoomClosed,  // the server stopped
};

// What a hook does with a custom operation.
struct CustomOperationOutcome {
  enum class Kind { kPass, kNoAnswer, kAnswer };
  Kind kind = Kind::kPass;
  OperationAnswer answer;

  static CustomOperationOutcome Pass() { return {}; }
  static CustomOperationOutcome NoAnswer() { return {Kind::kNoAnswer, {}}; }
  static CustomOperationOutcome Answer(OperationAnswer answer) {
    return {Kind::kAnswer, std::move(answer)};
  }
};

using TimerId = std::uint64_t;

class IRoomContext {
 public:
  virtual ~IRoomContext() = default;

  virtual const std::string& Name() const = 0;
  virtual const std::string& PluginName() const = 0;
  virtual const std::string& LobbyName() const = 0;
  virtual int MaxPlayers() const = 0;  // 0: no limit
  virtual bool IsOpen() const = 0;
  virtual bool IsVisible() const = 0;
  virtual const Map& Properties() const = 0;
  virtual std::vector<ActorInfo> Actors() const = 0;  // in actor-number order
  virtual std::optional<ActorInfo> Actor(int actor_nr) const = 0;
  // Actors plus the seats the master holds for users on their way to the game server.
  virtual int SeatsTaken() const = 0;

  // Sends room event `code` to each listed actor that is connected: {0: code, 1: content},
  // return code 200, sender in the additional value.
  virtual void SendEvent(const std::vector<int>& receivers, std::uint8_t code, Value content,
                         int sender = 0) = 0;
  // Sends to every connected actor except `except` (0: nobody excepted).
  virtual void BroadcastEvent(std::uint8_t code, Value content, int sender = 0, int except = 0) = 0;
  // Pushes an operation response (a custom operation's reply shape) to one actor.
  virtual void SendOperation(int actor_nr, const Reply& reply) = 0;

  // Merges string-keyed changes (nil deletes) and tells every actor with reply 19 {4: changes}.
  virtual void SetRoomProperties(const Map& changes) = 0;
  // Merges changes into an actor's properties (nil deletes) and tells every actor with reply 15
  // (the changes, the actor number as additional value).
  virtual void SetPlayerProperties(int actor_nr, const Map& changes) = 0;
  virtual void SetOpen(bool open) = 0;
  virtual void SetVisible(bool visible) = 0;

  virtual TimerId Schedule(std::chrono::milliseconds delay, std::function<void()> action) = 0;
  virtual void Cancel(TimerId timer) = 0;
  // Resets the actor's connection on the next loop turn; the actor is then suspended as after
  // any drop.
  virtual void Disconnect(int actor_nr) = 0;
  // Seats an actor that has no connection (a bot): it gets the next actor number, "uid" =
  // `user_id` among its properties, and the others are told it joined. Its events go nowhere.
  // Returns the actor number.
  virtual int AddServerActor(const std::string& user_id, const Map& properties) = 0;
  // Takes an actor out of the room, as the server's own leave: a connected actor gets the
  // leave reply (its client sees it left the room) and its connection is closed; the others
  // are told it left; the plug-in hears OnActorLeft with kLeft.
  virtual void RemoveActor(int actor_nr) = 0;
};

class IRoomPlugin {
 public:
  virtual ~IRoomPlugin() = default;

  virtual void OnCreated(IRoomContext&) {}
  // After the joiner has its join reply and the others their joined notice.
  virtual void OnActorJoined(IRoomContext&, int /*actor_nr*/, bool /*rejoined*/) {}
  virtual void OnActorSuspended(IRoomContext&, int /*actor_nr*/) {}
  virtual void OnActorLeft(IRoomContext&, int /*actor_nr*/, LeaveReason) {}
  // After the change was merged and announced.
  virtual void OnPlayerPropertiesChanged(IRoomContext&, int /*actor_nr*/, const Map&) {}
  virtual void OnRoomPropertiesChanged(IRoomContext&, int /*actor_nr*/, const Map&) {}
  virtual void OnRaiseEvent(IRoomContext& room, const RaisedEvent& event) = 0;
  // kPass hands the operation to the server's custom-operation table.
  virtual CustomOperationOutcome OnCustomOperation(IRoomContext&, int /*actor_nr*/,
                                                   std::uint8_t /*code*/, const Value& /*params*/) {
    return CustomOperationOutcome::Pass();
  }
  virtual void OnClosing(IRoomContext&) {}
};

// What a plug-in factory learns about the room it is made for.
struct RoomSetup {
  std::string name;
  std::string plugin;
  std::string lobby;
  int max_players = 0;
  Map properties;
};

using RoomPluginFactory = std::function<std::unique_ptr<IRoomPlugin>(const RoomSetup&)>;

// The plug-in of rooms named "default": relays every event to the receivers the sender named
// (-1 or none: every other actor; 0: nobody) with the sender's actor number. Codes in
// `echo_to_sender` also go back to the sender (chat, 15, by default).
class RelayPlugin : public IRoomPlugin {
 public:
  explicit RelayPlugin(std::set<std::uint8_t> echo_to_sender = {15})
      : echo_to_sender_(std::move(echo_to_sender)) {}
  void OnRaiseEvent(IRoomContext& room, const RaisedEvent& event) override;

 private:
  std::set<std::uint8_t> echo_to_sender_;
};

}  // namespace stand_in
