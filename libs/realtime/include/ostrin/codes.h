#pragma once
// The vocabulary shared with the real-time server: operation codes, parameter keys of requests
// and replies, return codes and the small enumerations that travel in requests.
//
// Everything here is wire format and append-only: never renumber, only add. Names keep the
// protocol's own spelling. Constants only; usable from any thread.

#include <cstdint>
#include <string_view>

#include "ostrin/enum_table.h"

namespace ostrin {

// Operations outside the room flow.
struct CommandCodes {
  CommandCodes() = delete;
  static constexpr std::uint8_t kUnknown = 99;
  static constexpr std::uint8_t kAuthentication = 100;
  static constexpr std::uint8_t kPing = 101;
  static constexpr std::uint8_t kCustomOperaion = 102;
};

// Operations on the master server.
struct MasterCommandCodes : CommandCodes {
  static constexpr std::uint8_t kJoinLobby = 0;
  static constexpr std::uint8_t kLeaveLobby = 1;
  static constexpr std::uint8_t kCreateRoom = 2;
  static constexpr std::uint8_t kJoinRoom = 3;
  static constexpr std::uint8_t kJoinRandomRoom = 4;
  static constexpr std::uint8_t kGetGamePropreties = 5;  // declared; no request uses it
};

// Operations and notifications on the game server. 16 to 18 arrive as replies without a
// request; the client never sends them.
struct GameCommandCodes : CommandCodes {
  static constexpr std::uint8_t kCreateRoom = 11;
  static constexpr std::uint8_t kJoinRoom = 12;
  static constexpr std::uint8_t kLeaveRoom = 13;
  static constexpr std::uint8_t kRaiseEvent = 14;
  static constexpr std::uint8_t kSetPlayerProperties = 15;
  static constexpr std::uint8_t kOnActorLeftFromRoom = 16;
  static constexpr std::uint8_t kOnActorJoinedRoom = 17;
  static constexpr std::uint8_t kOnActorSuspended = 18;
  static constexpr std::uint8_t kSetCustomRoomProperties = 19;
};

// Parameter keys (all written and read as unsigned 8-bit keys).
struct ParamCodes {
  ParamCodes() = delete;
  static constexpr std::uint8_t kLobbyName = 0;
};
struct RoomResponseParamCodes {
  RoomResponseParamCodes() = delete;
  static constexpr std::uint8_t kRoomName = 0;
};
struct RoomParamKeys {
  RoomParamKeys() = delete;
  static constexpr std::uint8_t kMaxPlayers = 1;
  static constexpr std::uint8_t kIsOpened = 2;
  static constexpr std::uint8_t kIsVisible = 3;
  static constexpr std::uint8_t kCusomParams = 4;
  static constexpr std::uint8_t kPlugins = 5;
};
struct EventResponseKeys {
  EventResponseKeys() = delete;
  static constexpr std::uint8_t kCode = 0;
  static constexpr std::uint8_t kContent = 1;
};
struct GameCreatedKeys {
  GameCreatedKeys() = delete;
  static constexpr std::uint8_t kProperties = 0;
  static constexpr std::uint8_t kActorNr = 1;
};
struct GameJoinedKeys {
  GameJoinedKeys() = delete;
  static constexpr std::uint8_t kActorsInRoom = 0;
  static constexpr std::uint8_t kSelfActorNr = 1;
  // Keys of one entry of the actor list.
  static constexpr std::uint8_t kLoopActorNr = 0;
  static constexpr std::uint8_t kLoopIsActive = 1;
  static constexpr std::uint8_t kLoopProperties = 2;
};
struct ActorJoinedKeys {
  ActorJoinedKeys() = delete;
  static constexpr std::uint8_t kActorNr = 0;
  static constexpr std::uint8_t kIsActive = 1;
  static constexpr std::uint8_t kProperties = 2;
};
struct CreateRoomParams {
  static constexpr std::uint8_t kRoomName = 0;
  static constexpr std::uint8_t kMaxPlayers = 1;
  static constexpr std::uint8_t kIsOpened = 2;
  static constexpr std::uint8_t kIsVisible = 3;
  static constexpr std::uint8_t kSqlParams = 4;
  static constexpr std::uint8_t kLobbyId = 5;
  static constexpr std::uint8_t kJoinType = 6;
  static constexpr std::uint8_t kPlugin = 7;
  static constexpr std::uint8_t kActorProperties = 9;  // 8 is not used
};
struct JoinRoomParams {
  static constexpr std::uint8_t kRoomName = 0;
  static constexpr std::uint8_t kJoinMode = 1;
  static constexpr std::uint8_t kActorNr = 2;
  static constexpr std::uint8_t kActorProperties = 9;
};

// Return codes of replies. `kOk` is unsigned 8-bit, the others signed 16-bit; a reply's return
// code is a signed 16-bit value.
#define OSTRIN_RESPONSE_CODES(X)   \
  X(WrongParams, 300)              \
  X(AlreadyAuth, 301)              \
  X(NotAuthenticated, 302)         \
  X(InitFailed, 303)               \
  X(JoinedOrJoiningToLobby, 304)   \
  X(NotInLobby, 305)               \
  X(GameAlreadyExists, 306)        \
  X(GameNotFound, 307)             \
  X(GameIsFull, 308)               \
  X(UserAlreadyInGame, 309)        \
  X(GameIsClosed, 310)             \
  X(GameIdDoesNotExist, 311)       \
  X(NoServers, 312)                \
  X(Internal, 400)                 \
  X(ReceivedCorruptedData, 401)    \
  X(NonImplementedLobbyCmd, 402)   \
  X(NonImplementedRoomCmd, 403)    \
  X(PeerHasAlreadyJoined, 500)     \
  X(OperationInvalid, 501)         \
  X(FoundActiveJoiner, 502)        \
  X(FoundInactiveJoiner, 503)      \
  X(RejoinerNotFound, 504)         \
  X(UserNotFound, 505)             \
  X(RoomIsDisposed, 506)           \
  X(PluginError, 507)              \
  X(RoomCreationOnWrongState, 508) \
  X(WrongState, 509)

struct ResponseCodes {
  ResponseCodes() = delete;
  static constexpr std::uint8_t kOk = 200;
#define OSTRIN_X(name, value) static constexpr std::int16_t k##name = value;
  OSTRIN_RESPONSE_CODES(OSTRIN_X)
#undef OSTRIN_X
};

// The name of a return code for logs ("Ok", "GameNotFound"); empty for codes not in the table.
std::string_view ResponseCodeName(int code);

#define OSTRIN_LOBBY_TYPE(X) X(Default, 0) X(SqlLobby, 2) X(AsyncRandomLobby, 3)
OSTRIN_ENUM(LobbyType, std::uint8_t, OSTRIN_LOBBY_TYPE)

// Declared for callers; no request carries it.
#define OSTRIN_MATCHMAKING_MODE(X) X(FillRoom, 0) X(SerialMatching, 1) X(RandomMatching, 2)
OSTRIN_ENUM(MatchmakingMode, std::uint8_t, OSTRIN_MATCHMAKING_MODE)

#define OSTRIN_CUSTOM_AUTHENTICATION_TYPE(X) \
  X(Custom, 0) X(Steam, 1) X(Facebook, 2) X(Oculus, 3) X(PlayStation, 4) X(Xbox, 5) X(None, 255)
OSTRIN_ENUM(CustomAuthenticationType, std::uint8_t, OSTRIN_CUSTOM_AUTHENTICATION_TYPE)

// How a room request joins; travels as a signed 32-bit integer.
#define OSTRIN_JOIN_TYPE(X) \
  X(JoinOnly, 0) X(CreateIfNotExists, 1) X(RejoinOrJoin, 2) X(RejoinOnly, 3)
OSTRIN_ENUM(JoinType, std::int32_t, OSTRIN_JOIN_TYPE)

}  // namespace ostrin
