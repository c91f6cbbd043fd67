// What a lost connection leads to: the loss handler's four roads, and the watchdog that ends
// a passing state that does not pass.

#include <gtest/gtest.h>

#include <memory>

#include "connection_test_rig.h"
#include "core/testing/scratch_folder.h"
#include "wire/connection/application_state_game_running.h"  // the adapters compile against
#include "wire/connection/handle_connection_loss_command.h"
#include "wire/connection/intermediate_state_watchdog.h"
#include "wire/connection/scene_transition_loss_scenes.h"  // the real types

namespace core::connection {
namespace {

using ostrin::ClientStates;
using S = ConnectionInternalState;
using namespace testing_support;

// Follows a lost connection from the drop to its outcome on a virtual clock, with fakes for the
// running game, the active scenes and the analytics. Run starts the loss command, which either
// ends at once or stays pending while the test changes the connection state and moves the frames
// on. One test reaches the same outcome through the full rig, and the last checks the watchdog
// alone.
class ConnectionLossTest : public ::testing::Test {
 protected:
  // The command is kept alive, as its container keeps it, while its runs wait.
  engine::Task<ExecutionResult> Run() { return command_.Execute(); }
  void Advance(double seconds) { clock_.Advance(engine::Seconds(seconds)); }

  // Must be declared before the clock, which is built on a reference to the loop, and before the
  // command, which is given the loop too.
  std::shared_ptr<engine::FrameLoop> loop_ = std::make_shared<engine::FrameLoop>();
  engine::VirtualClock clock_{*loop_};
  std::shared_ptr<ManualStateAdapter> state_ = std::make_shared<ManualStateAdapter>();
  std::shared_ptr<FakeGameRunning> game_ = std::make_shared<FakeGameRunning>();
  std::shared_ptr<FakeLossScenes> scenes_ = std::make_shared<FakeLossScenes>();
  std::shared_ptr<FakeAnalytics> analytics_ = std::make_shared<FakeAnalytics>();
  HandleConnectionLossCommand command_{
      game_, scenes_, state_, nullptr, analytics_, loop_, std::make_shared<ConnectionTimings>()};
};

TEST_F(ConnectionLossTest, OnTheLoginScreenNothingHappens) {
  scenes_->active = {"Login", "Lobby_Background"};
  // A running game alone would count an in-game event, so the zero below shows that the login
  // screen is checked first.
  game_->running = true;
  auto run = Run();
  ASSERT_TRUE(run.IsDone());
  EXPECT_TRUE(run.Result().IsSuccess());
  EXPECT_EQ(analytics_->in_game + analytics_->out_of_game, 0);
  EXPECT_TRUE(scenes_->calls.empty());
}

TEST_F(ConnectionLossTest, DuringAGameOrOnTheResultsOnlyTheInGameEventIsCounted) {
  game_->running = true;
  EXPECT_TRUE(Run().IsDone());
  game_->running = false;
  // The game has stopped, so this second run depends on the results scene alone. Each run adds one
  // event, giving the 2 below.
  scenes_->active = {"GameOver"};
  EXPECT_TRUE(Run().IsDone());
  EXPECT_EQ(analytics_->in_game, 2);
  EXPECT_EQ(analytics_->out_of_game, 0);
  EXPECT_TRUE(scenes_->calls.empty());
}

TEST_F(ConnectionLossTest, ConnectionBackInTimeLeavesTheUserWhereTheyWere) {
  scenes_->active = {"Lobby_Main"};
  auto run = Run();
  Advance(4.0);
  state_->Set(S::Intermediate);
  clock_.Frame();
  state_->Set(S::InLobby);
  // The state is already InLobby, but the command only looks at it when a frame runs, so setting
  // it does not finish the wait.
  EXPECT_FALSE(run.IsDone());
  clock_.Frame();  // the frame in which the connected state is first seen
  ASSERT_TRUE(run.IsDone());
  EXPECT_EQ(analytics_->out_of_game, 0);
  EXPECT_TRUE(scenes_->calls.empty());
}

TEST_F(ConnectionLossTest, NoConnectionWithinTheTimeoutGoesToTheLoginScreen) {
  scenes_->active = {"Lobby_Main", "Lobby_Bars"};
  auto run = Run();
  // An Intermediate state does not count as being back, so the timeout keeps running through it.
  state_->Set(S::Intermediate);
  Advance(9.9);
  EXPECT_FALSE(run.IsDone());
  // Takes the total from 9.9 to 10.1 s, just over the 10 s timeout.
  Advance(0.2);
  ASSERT_TRUE(run.IsDone());
  EXPECT_EQ(analytics_->out_of_game, 1);
  // The order matters: the old scenes go first, then the background is loaded, and the login
  // screen comes last.
  EXPECT_EQ(scenes_->calls,
            (std::vector<std::string>{"DeactivateAll", "LoadAndActivate Lobby_Background",
                                      "LoadAndActivate Login"}));
}

TEST(ConnectionLossWiringTest, ADropInTheLobbyWithoutReturnEndsOnTheLoginScreen) {
  core::testing_support::ScratchFolder folder("connection_loss");
  ConnectionRig rig(folder.Path() / "prefs.json");
  rig.scenes->active = {"Lobby_Main"};
  rig.Client(ClientStates::JoinedLobby);
  rig.tasks->JoinLobby();
  // PeerCreated reduces to Disconnected, so after the lobby it reads as a drop and fires the lost
  // signal once.
  rig.Client(ClientStates::PeerCreated);
  ASSERT_EQ(rig.lost.Count(), 1u);
  rig.Advance(10.1);  // the retries go nowhere
  EXPECT_EQ(rig.analytics->out_of_game, 1);
  EXPECT_EQ(rig.scenes->calls.back(), "LoadAndActivate Login");
}

TEST(IntermediateStateWatchdogTest, DisconnectsOnlyAStateThatDoesNotPass) {
  engine::FrameLoop loop;
  engine::VirtualClock clock(loop);
  auto state = std::make_shared<ManualStateAdapter>();
  auto connection = std::make_shared<FakeRealtimeConnection>();
  connection->state = ClientStates::Joining;
  ConnectionTimings timings;
  // Set here so that the times below hold whatever the default limit is.
  timings.max_intermediate_time = engine::Seconds(15.0);
  IntermediateStateWatchdog watchdog(state, connection,
                                     std::make_shared<ConnectionTimings>(timings));
  auto ticking = loop.Add(watchdog);

  // Short passing stretches are normal.
  for (int i = 0; i < 3; ++i) {
    state->Set(S::Intermediate);
    clock.Advance(engine::Seconds(10.0));
    state->Set(S::InLobby);
    // The watchdog has to see the good state in a frame to start counting afresh. The three
    // stretches add up to 30 s, twice the limit, yet none of them reaches 15 s by itself.
    clock.Frame();
  }
  EXPECT_EQ(watchdog.Interventions(), 0);

  state->Set(S::Intermediate);
  clock.Advance(engine::Seconds(14.9));
  EXPECT_EQ(connection->Count("Disconnect"), 0u);
  // 14.9 + 0.2 = 15.1 s, the first moment past the limit.
  clock.Advance(engine::Seconds(0.2));
  EXPECT_EQ(connection->Count("Disconnect"), 1u);
  clock.Advance(engine::Seconds(15.0));  // still stuck: once more a full period later
  // The count is 2 and not one per frame: each intervention starts a new period, which gives the
  // client time to act on the disconnect.
  EXPECT_EQ(connection->Count("Disconnect"), 2u);
}

}  // namespace
}  // namespace core::connection
