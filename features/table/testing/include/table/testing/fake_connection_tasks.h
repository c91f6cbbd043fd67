#pragma once
// Connection tasks that count the lobby requests the table made; the others do nothing.

#include "wire/connection/connection_tasks.h"

namespace game::testing {

class FakeConnectionTasks final : public core::connection::IConnectionTasks {
 public:
  int join_lobby = 0;
  void JoinLobby() override { ++join_lobby; }
  void CreateOrJoinRoom() override {}
  void CreateRoomForFriend() override {}
  void JoinRoomByInvitation() override {}
  void CreateTournamentRoom() override {}
  void RejoinRoom() override {}
  void Disconnect() override {}
};

}  // namespace game::testing
