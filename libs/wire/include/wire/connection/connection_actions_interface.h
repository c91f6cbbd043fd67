#pragma once
// The steps the transition table can take, and who carries them out. Frame loop only.

#include <cstdint>
#include <string>

namespace core::connection {

class IConnectionActions {
 public:
  virtual ~IConnectionActions() = default;
  virtual void ConnectToMaster() = 0;
  virtual void Rejoin() = 0;
  virtual void ConnectToLobby() = 0;
  virtual void LeaveRoom() = 0;
  virtual void Disconnect() = 0;
  virtual void CreateRandomRoom() = 0;
  virtual void JoinRandomRoom() = 0;
  virtual void JoinSpecificRoom() = 0;
  virtual void CreateRoomForFriend() = 0;
  virtual void CreateTournamentRoom() = 0;
  virtual void OnTargetStateReached() = 0;
};

// One entry of the transition table: the action to run, or Nothing (the transition counts as
// made and nothing runs). Values are fixed for logs; append only.
enum class ConnectionAction : std::int32_t {
  Nothing = 0,
  ConnectToMaster = 1,
  Rejoin = 2,
  ConnectToLobby = 3,
  LeaveRoom = 4,
  Disconnect = 5,
  CreateRandomRoom = 6,
  JoinRandomRoom = 7,
  JoinSpecificRoom = 8,
  CreateRoomForFriend = 9,
  CreateTournamentRoom = 10,
  OnTargetStateReached = 11,
};

std::string ToString(ConnectionAction action);

// Runs the action on `actions`; Nothing runs nothing.
void Invoke(ConnectionAction action, IConnectionActions& actions);

}  // namespace core::connection
