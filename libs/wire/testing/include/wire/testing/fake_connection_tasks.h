/*
 * Each overridden task appends its own method name to one shared list and does nothing else, so a
 * test can check the order of the requests directly and how often one was made through Count.
 */
#pragma once
// Connection tasks that only record which were asked for, in order.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "wire/connection/connection_tasks.h"

namespace core::testing_support {

class RecordingConnectionTasks final : public connection::IConnectionTasks {
 public:
  void JoinLobby() override { calls.emplace_back("JoinLobby"); }
  void CreateOrJoinRoom() override { calls.emplace_back("CreateOrJoinRoom"); }
  void CreateRoomForFriend() override { calls.emplace_back("CreateRoomForFriend"); }
  void JoinRoomByInvitation() override { calls.emplace_back("JoinRoomByInvitation"); }
  void CreateTournamentRoom() override { calls.emplace_back("CreateTournamentRoom"); }
  void RejoinRoom() override { calls.emplace_back("RejoinRoom"); }
  void Disconnect() override { calls.emplace_back("Disconnect"); }

  // Compares whole names with the recorded strings, so a misspelt name gives 0 rather than an
  // error.
  int Count(std::string_view call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }
  int LobbyJoins() const { return Count("JoinLobby"); }

  std::vector<std::string> calls;
};

}  // namespace core::testing_support
