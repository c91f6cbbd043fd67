// The connection tasks over the whole manager: sign-in to lobby, rooms kept and rejoined, the
// connection watcher's lost and restored signals, and the stored room name.

#include <gtest/gtest.h>

#include "connection_test_rig.h"
#include "core/storage/persistent_storage_keys.h"
#include "core/testing/scratch_folder.h"

namespace core::connection {
namespace {

using ostrin::ClientStates;
using testing_support::ConnectionRig;

class ConnectionTasksTest : public ::testing::Test {
 protected:
  std::filesystem::path PreferencesFile() const { return folder_.Path() / "prefs.json"; }
  core::testing_support::ScratchFolder folder_{"connection_tasks"};
};

TEST_F(ConnectionTasksTest, JoinLobbySignsInThenJoinsTheLobbyAndReportsItReached) {
  ConnectionRig rig(PreferencesFile());
  rig.tasks->JoinLobby();
  EXPECT_EQ(rig.connection->calls,
            (std::vector<std::string>{"SetAuthValues", "ConnectToMaster 127.0.0.1:4530"}));

  rig.Client(ClientStates::ConnectingToMasterServer);
  rig.Client(ClientStates::ConnectedToMaster);
  rig.Advance(3.05);
  EXPECT_EQ(rig.connection->calls.back(), "JoinLobby lobby 'tessoria'[SqlLobby]");
  rig.Client(ClientStates::JoinedLobby);
  EXPECT_EQ(rig.reached.Count(), 1u);
  rig.Advance(3.05);
  EXPECT_EQ(rig.reached.Count(), 2u);  // repeats while it stays reached
  EXPECT_EQ(rig.lost.Count(), 0u);
  EXPECT_EQ(rig.restored.Count(), 1u);  // Disconnected -> OnMaster outside a game
}

TEST_F(ConnectionTasksTest, RoomReachedIsKeptAndAFallOutRejoinsItByTheStoredName) {
  ConnectionRig rig(PreferencesFile());
  rig.Client(ClientStates::JoinedLobby);
  rig.tasks->CreateOrJoinRoom();
  ASSERT_EQ(rig.create_or_join.Count(), 1u);
  EXPECT_EQ(rig.create_or_join.fired[0].room_type, StartCreatingRoomSignal::Type::Quick);
  EXPECT_FALSE(rig.create_or_join.fired[0].create);

  rig.Client(ClientStates::Joining);
  rig.Client(ClientStates::Joined);
  rig.connection->room_name = "room-7";
  rig.Bus().Fire<JoinedRoomSignal>();
  auto* tasks = dynamic_cast<ConnectionTasks*>(rig.tasks.get());
  ASSERT_NE(tasks, nullptr);
  EXPECT_NE(tasks->ActiveTask(), nullptr);  // the room keeper
  rig.Advance(10.0);
  EXPECT_EQ(rig.create_or_join.Count(), 1u);  // in the room: target None, nothing more

  // Falling back to the lobby asks for the room again, by its stored name.
  rig.Client(ClientStates::JoinedLobby);
  EXPECT_EQ(rig.connection->calls.back(), "RejoinRoom room-7");

  // The name is on disk: a new start reads it.
  engine::Preferences reread(PreferencesFile());
  EXPECT_EQ(reread.GetString(PersistentStorageKeys::LastGameRoom), "room-7");
}

TEST_F(ConnectionTasksTest, PlannedDisconnectReportsNoLoss) {
  ConnectionRig rig(PreferencesFile());
  rig.Client(ClientStates::JoinedLobby);
  rig.tasks->JoinLobby();
  rig.tasks->Disconnect();
  EXPECT_EQ(rig.connection->calls.back(), "Disconnect");
  rig.Client(ClientStates::Disconnecting);
  rig.Client(ClientStates::PeerCreated);
  rig.Advance(12.0);
  EXPECT_EQ(rig.lost.Count(), 0u);
  EXPECT_GE(rig.reached.Count(), 1u);  // Disconnected is the target
}

TEST_F(ConnectionTasksTest, NoConnectionWithinTheDeadlineIsOneLossAndALaterCallArmsNoNewDeadline) {
  ConnectionRig rig(PreferencesFile());
  rig.scenes->active = {"Login"};  // the loss handler leaves the login screen alone
  rig.tasks->JoinLobby();
  rig.Advance(5.0);
  rig.tasks->JoinLobby();
  rig.Advance(5.1);
  EXPECT_EQ(rig.lost.Count(), 1u);
  rig.Advance(20.0);
  EXPECT_EQ(rig.lost.Count(), 1u);
  EXPECT_GE(rig.connection->Count("ConnectToMaster 127.0.0.1:4530"), 6u);  // every 3 s
}

TEST_F(ConnectionTasksTest, DropAndReturnFireOneLostAndOneRestored) {
  struct Case {
    bool in_game;
    ClientStates connected;
    ClientStates restored_on;  // the first state that counts as restored
  };
  for (const Case c : {Case{true, ClientStates::Joined, ClientStates::Joined},
                       Case{false, ClientStates::JoinedLobby, ClientStates::ConnectedToMaster}}) {
    SCOPED_TRACE(c.in_game ? "in game" : "outside a game");
    ConnectionRig rig(PreferencesFile());
    rig.game->running = c.in_game;
    rig.Client(c.connected);
    rig.tasks->JoinLobby();
    const auto restored_before = rig.restored.Count();
    rig.Client(ClientStates::Leaving);
    rig.Client(ClientStates::Disconnecting);
    rig.Client(ClientStates::PeerCreated);
    EXPECT_EQ(rig.lost.Count(), 1u);
    rig.Client(ClientStates::ConnectingToMasterServer);
    rig.Client(ClientStates::ConnectedToMaster);
    EXPECT_EQ(rig.restored.Count() - restored_before,
              c.restored_on == ClientStates::ConnectedToMaster ? 1u : 0u);
    rig.Client(ClientStates::JoinedLobby);
    rig.Client(ClientStates::Joined);
    EXPECT_EQ(rig.restored.Count() - restored_before, 1u);
    EXPECT_EQ(rig.lost.Count(), 1u);
  }
}

TEST_F(ConnectionTasksTest, JoinedRoomWithoutARoomStoresNothing) {
  ConnectionRig rig(PreferencesFile());
  rig.Bus().Fire<JoinedRoomSignal>();
  EXPECT_FALSE(rig.preferences->HasKey(PersistentStorageKeys::LastGameRoom));
}

}  // namespace
}  // namespace core::connection
