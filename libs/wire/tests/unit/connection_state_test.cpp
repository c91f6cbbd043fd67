// The reduction of the client's states, the per-frame state adapter and the waits on it.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "connection_test_fakes.h"
#include "engine/frame_loop.h"
#include "wire/connection/network_state_adapter.h"
#include "wire/connection/wait_for_connection_commands.h"

namespace core::connection {
namespace {

using ostrin::ClientStates;
using S = ConnectionInternalState;
using testing_support::FakeRealtimeConnection;
using testing_support::ManualStateAdapter;

// Checks how the client's many states become the few internal ones, and how the rest of the code
// learns of them. Convert does the reduction, the adapter applies it once per tick and publishes
// changes, and the wait commands complete on the published states. The tests call Tick or Set by
// hand, so no clock or frame loop is involved.
TEST(ConnectionStateTest, EveryClientStateReducesAsTheTableSays) {
  // The last two rows are numbers outside the named states. They reduce to Intermediate, so an
  // unknown state reads neither as a connection nor as a loss.
  const std::vector<std::pair<ClientStates, S>> table = {
      {ClientStates::Uninitialized, S::Intermediate},
      {ClientStates::PeerCreated, S::Disconnected},
      {ClientStates::Authenticated, S::Intermediate},
      {ClientStates::JoinedLobby, S::InLobby},
      {ClientStates::DisconnectingFromMasterServer, S::Intermediate},
      {ClientStates::ConnectingToGameServer, S::Intermediate},
      {ClientStates::ConnectedToGameServer, S::Intermediate},
      {ClientStates::Joining, S::Intermediate},
      {ClientStates::Joined, S::InRoom},
      {ClientStates::Leaving, S::Intermediate},
      {ClientStates::DisconnectingFromGameServer, S::Intermediate},
      {ClientStates::ConnectingToMasterServer, S::Intermediate},
      {ClientStates::Disconnecting, S::Intermediate},
      {ClientStates::Disconnected, S::Disconnected},
      {ClientStates::ConnectedToMaster, S::OnMaster},
      {ClientStates::Authenticating, S::Intermediate},
      {static_cast<ClientStates>(16), S::Intermediate},
      {static_cast<ClientStates>(-1), S::Intermediate},
  };
  for (const auto& [client, internal] : table) {
    // The number is printed because all rows share this one check, and a failure would not
    // otherwise say which row it was.
    EXPECT_EQ(Convert(client), internal) << static_cast<int>(client);
  }
}

TEST(ConnectionStateTest, ConnectedIsExactlyLobbyRoomAndMaster) {
  EXPECT_TRUE(IsDisconnected(S::Disconnected));
  EXPECT_FALSE(IsConnected(S::Disconnected));
  for (S state : {S::InLobby, S::InRoom, S::OnMaster}) {
    EXPECT_TRUE(IsConnected(state));
    EXPECT_FALSE(IsDisconnected(state));
  }
  // Intermediate is neither connected nor disconnected, so the two questions are not opposites: a
  // negated IsConnected must not stand in for IsDisconnected.
  EXPECT_FALSE(IsConnected(S::Intermediate));
  EXPECT_FALSE(IsDisconnected(S::Intermediate));
  EXPECT_EQ(ToString(S::OnMaster), "OnMaster");
  EXPECT_EQ(ToString(ConnectionTargetState::CreateTournamentRoom), "CreateTournamentRoom");
  // A value without a name is printed as its number, so a log line stays readable for it too.
  EXPECT_EQ(ToString(static_cast<S>(9)), "9");
}

TEST(ConnectionStateTest, AdapterPublishesOnFrameBoundariesOnlyWhatChanged) {
  auto connection = std::make_shared<FakeRealtimeConnection>();
  ClientStateAdapter adapter(connection);
  EXPECT_EQ(adapter.State(), S::Disconnected);  // before the first tick
  std::vector<S> heard;
  auto subscription = adapter.StateObservable().Subscribe([&](const S& s) { heard.push_back(s); });

  const engine::FrameTime frame;
  connection->state = ClientStates::PeerCreated;
  adapter.Tick(frame);
  adapter.Tick(frame);  // same state: silent
  // A sign-in passes through states that are all Intermediate: none reads as Disconnected.
  for (auto passing : {ClientStates::ConnectingToMasterServer, ClientStates::Authenticating,
                       ClientStates::ConnectingToGameServer, ClientStates::Leaving}) {
    connection->state = passing;
    // The adapter compares reduced states, not the client's own. These four differ from each other
    // but all reduce to Intermediate, so only the first tick has something to publish.
    adapter.Tick(frame);
  }
  connection->state = ClientStates::JoinedLobby;
  connection->state = ClientStates::Joined;  // two changes between frames: only the last counts
  adapter.Tick(frame);

  // Seven ticks give three entries: the two on PeerCreated share one Disconnected, the four
  // passing states share one Intermediate, and the last gives InRoom. The lobby was overwritten
  // before a tick could see it.
  EXPECT_EQ(heard, (std::vector<S>{S::Disconnected, S::Intermediate, S::InRoom}));
}

TEST(ConnectionStateTest, WaitForConnectedCompletesAtOnceWhenConnectedElseOnTheFirstConnected) {
  auto state = std::make_shared<ManualStateAdapter>();
  WaitForConnectedNetworkStateCommand wait(state);

  state->Set(S::InRoom);
  // Already connected, so the wait is over without any further change of state. The empty argument
  // is a token that nobody cancels.
  EXPECT_TRUE(wait.Execute({}).IsDone());

  state->Set(S::Disconnected);
  auto pending = wait.Execute({});
  state->Set(S::Intermediate);
  // Leaving Disconnected is not enough; the wait goes on until a connected state arrives.
  EXPECT_FALSE(pending.IsDone());
  state->Set(S::OnMaster);
  // Any connected state will do, here the master. The wait completes inside Set, with no frame in
  // between.
  EXPECT_TRUE(pending.IsDone());
}

TEST(ConnectionStateTest, WaitsEndAsCancelledWithTheirToken) {
  auto state = std::make_shared<ManualStateAdapter>();
  engine::CancellationSource source;
  // The command is a temporary that is gone after this line, while its task stays pending until
  // the cancel below; the task has to carry what it needs by itself.
  auto connected = WaitForConnectedNetworkStateCommand(state).Execute(source.Token());
  auto disconnected_wait = WaitForConnectionCommand(state);
  auto in_lobby = disconnected_wait.Execute(S::InLobby, source.Token());
  // The target belongs to each Execute call, so one command can serve a second wait while the
  // first is pending. The state is Disconnected from the start, so this one ends at once.
  EXPECT_TRUE(disconnected_wait.Execute(S::Disconnected, {}).IsDone());
  source.Cancel();
  ASSERT_TRUE(connected.IsDone());
  ASSERT_TRUE(in_lobby.IsDone());
  // A cancelled wait also counts as done, so IsDone alone does not mean the state was reached;
  // only Result tells the two apart, by throwing.
  EXPECT_THROW(connected.Result(), engine::TaskCancelled);
  EXPECT_THROW(in_lobby.Result(), engine::TaskCancelled);
}

}  // namespace
}  // namespace core::connection
