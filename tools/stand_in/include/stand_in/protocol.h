#pragma once
// The real-time protocol's numbers as the server speaks them: operation codes, parameter keys,
// return codes and join types. Constant data; any thread.

#include <cstdint>

namespace stand_in {

// Which listener a connection came in on.
enum class Role : std::uint8_t { kMaster, kGame };

const char* RoleName(Role role);

namespace op {
// Master server.
inline constexpr std::uint8_t kJoinLobby = 0;
inline constexpr std::uint8_t kLeaveLobby = 1;
inline constexpr std::uint8_t kCreateRoom = 2;
inline constexpr std::uint8_t kJoinRoom = 3;
inline constexpr std::uint8_t kJoinRandomRoom = 4;
// Game server.
inline constexpr std::uint8_t kCreateGame = 11;
inline constexpr std::uint8_t kJoinGame = 12;
inline constexpr std::uint8_t kLeaveRoom = 13;
inline constexpr std::uint8_t kRaiseEvent = 14;
inline constexpr std::uint8_t kSetPlayerProperties = 15;
inline constexpr std::uint8_t kActorLeft = 16;       // notice only, never a request
inline constexpr std::uint8_t kActorJoined = 17;     // notice only
inline constexpr std::uint8_t kActorSuspended = 18;  // notice only
inline constexpr std::uint8_t kSetRoomProperties = 19;
// Both.
inline constexpr std::uint8_t kUnknown = 99;
inline constexpr std::uint8_t kAuthenticate = 100;
inline constexpr std::uint8_t kPing = 101;

// Codes the server itself handles; every other code is a custom operation.
constexpr bool IsProtocolOperation(std::uint8_t code) {
  return code <= 19 || (code >= 99 && code <= 101);
}
}  // namespace op

// Keys of the room requests (create 2 and 11, join 3 and 12) and of the master's room reply.
namespace room_key {
inline constexpr std::uint8_t kName = 0;
inline constexpr std::uint8_t kMaxPlayers = 1;
inline constexpr std::uint8_t kIsOpen = 2;
inline constexpr std::uint8_t kIsVisible = 3;
inline constexpr std::uint8_t kCustomProperties = 4;
inline constexpr std::uint8_t kLobby = 5;        // create request
inline constexpr std::uint8_t kPluginReply = 5;  // master's create reply
inline constexpr std::uint8_t kJoinTypeOnCreate = 6;
inline constexpr std::uint8_t kPlugin = 7;
inline constexpr std::uint8_t kActorProperties = 9;
inline constexpr std::uint8_t kJoinType = 1;  // join request
inline constexpr std::uint8_t kActorNr = 2;   // join request
}  // namespace room_key

namespace return_code {
inline constexpr std::int16_t kIgnore = -1;
inline constexpr std::int16_t kOk = 200;
inline constexpr std::int16_t kWrongParams = 300;
inline constexpr std::int16_t kAlreadyAuth = 301;
inline constexpr std::int16_t kNotAuthenticated = 302;
inline constexpr std::int16_t kInitFailed = 303;
inline constexpr std::int16_t kJoinedOrJoiningToLobby = 304;
inline constexpr std::int16_t kNotInLobby = 305;
inline constexpr std::int16_t kGameAlreadyExists = 306;
inline constexpr std::int16_t kGameNotFound = 307;
inline constexpr std::int16_t kGameIsFull = 308;
inline constexpr std::int16_t kUserAlreadyInGame = 309;
inline constexpr std::int16_t kGameIsClosed = 310;
inline constexpr std::int16_t kGameIdDoesNotExist = 311;
inline constexpr std::int16_t kNoServers = 312;
inline constexpr std::int16_t kInternal = 400;
inline constexpr std::int16_t kReceivedCorruptedData = 401;
inline constexpr std::int16_t kNonImplementedLobbyCmd = 402;
inline constexpr std::int16_t kNonImplementedRoomCmd = 403;
inline constexpr std::int16_t kPeerHasAlreadyJoined = 500;
inline constexpr std::int16_t kOperationInvalid = 501;
inline constexpr std::int16_t kFoundActiveJoiner = 502;
inline constexpr std::int16_t kFoundInactiveJoiner = 503;
inline constexpr std::int16_t kRejoinerNotFound = 504;
inline constexpr std::int16_t kUserNotFound = 505;
inline constexpr std::int16_t kRoomIsDisposed = 506;
inline constexpr std::int16_t kPluginError = 507;
inline constexpr std::int16_t kRoomCreationOnWrongState = 508;
inline constexpr std::int16_t kWrongState = 509;
}  // namespace return_code

enum class JoinType : std::int32_t {
  kJoinOnly = 0,
  kCreateIfNotExists = 1,
  kRejoinOrJoin = 2,
  kRejoinOnly = 3,
};

}  // namespace stand_in
