#pragma once
// The records through which tests steer and watch the real-time stand-in: sessions and their
// selection, the journal of what arrived and left, fault actions and rules, custom-operation
// handlers, scheduled pushes and the authentication decision. Plain value types.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "stand_in/message.h"
#include "stand_in/protocol.h"
#include "stand_in/room_plugin.h"
#include "stand_in/value.h"

namespace stand_in {

using SessionId = std::uint64_t;

// One client connection as the server sees it.
struct SessionInfo {
  SessionId id = 0;
  Role role = Role::kMaster;
  bool open = true;
  bool authenticated = false;
  std::string user_id;  // the "uid" authentication parameter
  Map auth_params;      // every authentication parameter as sent
  bool in_lobby = false;
  std::string lobby;
  std::string room;  // game role: the room the actor is in
  int actor_nr = 0;  // game role: 0 outside a room
};

// Chooses sessions; an empty field matches everything.
struct SessionSelector {
  std::optional<SessionId> id;
  std::optional<Role> role;
  std::optional<std::string> user_id;
  std::optional<std::string> room;
  std::optional<int> actor_nr;

  static SessionSelector All() { return {}; }
  static SessionSelector Id(SessionId session) { return {session, {}, {}, {}, {}}; }
  static SessionSelector OfRole(Role role) { return {{}, role, {}, {}, {}}; }
  static SessionSelector User(std::string user_id, std::optional<Role> role = std::nullopt) {
    return {{}, role, std::move(user_id), {}, {}};
  }
  static SessionSelector RoomActor(std::string room, int actor_nr) {
    return {{}, Role::kGame, {}, std::move(room), actor_nr};
  }
  bool Matches(const SessionInfo& session) const;
};

enum class JournalKind {
  kConnected,
  kRequest,   // a decoded client message (pings included)
  kSent,      // a message the server wrote (faulty frames included, as raw bytes)
  kBadInput,  // bytes that broke framing or decoding; the connection was reset
  kClosed,
};

struct JournalEntry {
  std::uint64_t seq = 0;  // 1, 2, ... in the order things happened
  JournalKind kind = JournalKind::kConnected;
  SessionId session = 0;
  Role role = Role::kMaster;
  std::uint8_t op = 0;                // requests and sent messages
  Value message;                      // the whole decoded message
  std::vector<std::uint8_t> payload;  // the raw MessagePack (sent faults: the raw frame)
  std::string note;                   // close reason, decode error, fault name

  // The request's or reply's parameters (key 1), nil when absent.
  const Value& Params() const;
  std::optional<std::int64_t> ReturnCode() const;  // key 3 of a sent message
};

using JournalPredicate = std::function<bool(const JournalEntry&)>;

// Frames a client must refuse.
enum class MalformedKind {
  kNotMessagePack,  // payload c1 (a byte MessagePack never uses)
  kNotAMap,         // payload [1, 2, 3]
  kTruncated,       // a map header promising two entries, one given
  kShortExtInt,     // {0: 1, 1: {0: ext42 of 3 bytes}}
  kCodeNotAByte,    // {0: "x"}
  kPongAsShort,     // {0: d1 00 65}, a ping answer in the wrong width
  kTopLevelNil,     // payload c0
  kNegativeLength,  // length field ff ff ff ff, nothing after it
};

const char* MalformedKindName(MalformedKind kind);
// The bytes written for a malformed frame (length field included).
std::vector<std::uint8_t> MalformedFrame(MalformedKind kind);

enum class FaultKind {
  kReset,           // reset the connection (RST) without answering
  kMalformed,       // write a malformed frame instead of the answer
  kOversizeLength,  // write a length field above any sane limit, then nothing
  kNoAnswer,        // swallow the request
  kSlow,            // answer after `delay`
};

struct FaultAction {
  FaultKind kind = FaultKind::kReset;
  MalformedKind malformed = MalformedKind::kNotMessagePack;
  std::int32_t announced_length = 16 * 1024 * 1024 + 1;
  std::chrono::milliseconds delay{0};

  static FaultAction Reset() { return {}; }
  static FaultAction Malformed(MalformedKind kind) {
    return {FaultKind::kMalformed, kind, 16 * 1024 * 1024 + 1, {}};
  }
  static FaultAction Oversize(std::int32_t length = 16 * 1024 * 1024 + 1) {
    return {FaultKind::kOversizeLength, MalformedKind::kNotMessagePack, length, {}};
  }
  static FaultAction NoAnswer() {
    return {FaultKind::kNoAnswer, MalformedKind::kNotMessagePack, 0, {}};
  }
  static FaultAction Slow(std::chrono::milliseconds delay) {
    return {FaultKind::kSlow, MalformedKind::kNotMessagePack, 0, delay};
  }
};

// A fault that fires on matching requests in place of the normal answer.
struct FaultRule {
  std::optional<Role> role;
  std::optional<std::uint8_t> op;
  FaultAction action;
  int times = 1;  // how many requests it takes; -1 for every one, 0 for none
};

// Who sent a custom operation.
struct OperationContext {
  SessionId session = 0;
  Role role = Role::kMaster;
  std::string user_id;
  std::string room;
  int actor_nr = 0;
  std::uint8_t code = 0;
  // Every session as the server holds it now (server thread only, during the call).
  std::function<std::vector<SessionInfo>()> sessions;
};

// Payload in, answer out; std::nullopt sends no answer. Runs on the server thread.
using OperationHandler =
    std::function<std::optional<OperationAnswer>(const OperationContext&, const Value& params)>;

enum class PushTrigger {
  kAuthenticated,  // after the authentication reply
  kLobbyJoined,    // after the lobby reply (the player-info push)
  kRoomJoined,     // after the game server's create or join reply
};

// An operation response the server sends by itself when `trigger` happens on a session.
struct Push {
  PushTrigger trigger = PushTrigger::kLobbyJoined;
  std::optional<Role> role;
  std::uint8_t code = 0;
  std::chrono::milliseconds delay{0};
  // Makes the answer for the session; std::nullopt sends nothing this time.
  std::function<std::optional<OperationAnswer>(const SessionInfo&)> make;

  static Push Fixed(PushTrigger trigger, std::uint8_t code, OperationAnswer answer);
};

struct AuthRequest {
  SessionId session = 0;
  Role role = Role::kMaster;
  Map params;
};

struct AuthDecision {
  bool accept = true;
  std::int16_t return_code = 200;
  std::string debug_message;

  static AuthDecision Accept() { return {}; }
  static AuthDecision Refuse(std::int16_t code, std::string message) {
    return {false, code, std::move(message)};
  }
};

using AuthHandler = std::function<AuthDecision(const AuthRequest&)>;

// A room as the server holds it, for inspection.
struct RoomSnapshot {
  std::string name;
  std::string lobby;
  std::string plugin;
  int max_players = 0;
  bool open = true;
  bool visible = true;
  Map properties;
  std::vector<ActorInfo> actors;
};

}  // namespace stand_in
