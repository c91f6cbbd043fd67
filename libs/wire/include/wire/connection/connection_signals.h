#pragma once
// The sixteen signals of the connection manager, declared by its installer on the project-wide
// bus. Frame loop only (plain data).
//
// Firers that keep one object and fire it again: the connection actions (target reached,
// friend-room create and join), the callback listener (left room, the unspecified failure) and
// the connection watcher (lost and restored).

#include <cstdint>
#include <string>

namespace core {

// A feature wants a room: the quick game or a tournament.
struct StartCreatingRoomSignal {
  enum class Type : std::int32_t { Quick = 0, Tournament = 1 };

  Type room_type = Type::Quick;

  // A new signal of that type on every call.
  static StartCreatingRoomSignal Quick() { return {Type::Quick}; }
  static StartCreatingRoomSignal Tournament() { return {Type::Tournament}; }
};

// The connection manager asks the feature of that room type to create (create true) or join a
// random room with its own options.
struct CreateOrJoinRandomRoomSignal {
  StartCreatingRoomSignal::Type room_type = StartCreatingRoomSignal::Type::Quick;
  bool create = false;
};

// The connection manager asks for the friend's room to be created, or joined.
struct CreateVsFriendRoomSignal {};
struct JoinVsFriendRoomSignal {};

// The table: the local player has joined a room (its players are filled in).
struct JoinedRoomSignal {};

// The target state is reached (repeats on every period while it stays reached).
struct TargetStateReachedSignal {};

// Handled by the master sign-in and the lobby join commands.
struct ConnectToMasterSignal {};
struct JoinLobbySignal {};

struct LeftRoomSignal {};

struct JoinRoomFailedSignal {
  int return_code = 0;
};
struct JoinRandomRoomFailedSignal : JoinRoomFailedSignal {};

struct CreateRoomFailedSignal {
  int return_code = 0;
  std::string error_message;
};

// A room create or join (or a paid action on the table) failed; the features decide what to
// show.
struct FailedNetworkTaskSignal {
  enum class FailureReason : std::int32_t {
    NotSpecified = 0,
    NotEnoughCoins = 1,
    NotEnoughTickets = 2,
    RoomNameAlreadyTaken = 3,
  };

  FailureReason reason = FailureReason::NotSpecified;
  // The server's return code when a refused room request caused it, else 0. 311 (the room no
  // longer exists, as after a server restart) tells a running table its game has ended.
  int return_code = 0;
};

// The player leaves the match: the table's installer takes the client to the lobby.
struct LeaveGameSignal {};

// The connection watcher: the connection was lost, or has come back.
struct LostConnectionSignal {};
struct RestoredConnectionSignal {};

}  // namespace core
