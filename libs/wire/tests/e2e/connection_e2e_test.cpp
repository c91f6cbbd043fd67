// The connection manager against the stand-in real-time server: sign-in to the lobby, return
// to the lobby after server faults, rejoin of a dropped room, a refused sign-in, and passing
// states that never end on their own.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "connection_e2e_rig.h"
#include "core/storage/persistent_storage_keys.h"
#include "core/testing/scratch_folder.h"
#include "stand_in/realtime_server.h"
#include "wire/connection/connection_listeners.h"

namespace core::connection {
namespace {

using namespace std::chrono_literals;
using S = ConnectionInternalState;
using stand_in::Role;
using stand_in::SessionSelector;
using testing_support::E2eConnection;

class ConnectionE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    stand_in::RealtimeServerOptions options;
    options.player_ttl = 5s;
    std::string error;
    ASSERT_TRUE(server_.Start(options, &error)) << error;
  }
  void TearDown() override { server_.Stop(); }

  std::unique_ptr<E2eConnection> Client() {
    return std::make_unique<E2eConnection>(server_.MasterPort(), folder_.Path() / "prefs.json");
  }
  std::size_t Requests(Role role, std::uint8_t op, std::uint64_t since = 0) const {
    std::size_t n = 0;
    for (const auto& entry : server_.Journal()) {
      n += entry.seq > since && entry.kind == stand_in::JournalKind::kRequest &&
                   entry.role == role && entry.op == op
               ? 1
               : 0;
    }
    return n;
  }
  // Plays the quick game's part: a random room of two when the manager asks for one.
  static engine::Disposable ActAsQuickGame(E2eConnection& c) {
    return c.Bus().Subscribe<CreateOrJoinRandomRoomSignal>([&c](CreateOrJoinRandomRoomSignal&) {
      ostrin::RoomOptions options;
      options.max_players = 2;
      c.client.JoinRandomRoom(&options);
    });
  }

  stand_in::RealtimeServer server_;
  core::testing_support::ScratchFolder folder_{"connection_e2e"};
};

TEST_F(ConnectionE2eTest, GuestSignsInAndJoinsTheGameLobby) {
  auto c = Client();
  c->tasks->JoinLobby();
  ASSERT_TRUE(c->PumpUntil(S::InLobby, 5s));

  const auto sessions = server_.Sessions();
  ASSERT_EQ(sessions.size(), 1u);
  EXPECT_TRUE(sessions[0].in_lobby);
  EXPECT_EQ(sessions[0].lobby, "tessoria");
  EXPECT_EQ(sessions[0].user_id, c->client_info->user_id);
  const auto* game = sessions[0].auth_params.Find("game");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(*game->AsString(), "tessoria");
  EXPECT_EQ(c->lost, 0);
}

TEST_F(ConnectionE2eTest, BackInTheLobbyAfterAResetASilentServerOrAMalformedFrame) {
  struct Fault {
    const char* name;
    std::function<void(stand_in::RealtimeServer&)> start;
    std::function<void(stand_in::RealtimeServer&)> end;  // once the drop is seen
  };
  const std::vector<Fault> faults = {
      {"reset", [](auto& s) { s.ResetConnections(SessionSelector::All()); }, {}},
      {"silent", [](auto& s) { s.SetSilent(true); }, [](auto& s) { s.SetSilent(false); }},
      {"malformed frame",
       [](auto& s) {
         s.SendMalformedFrame(SessionSelector::All(), stand_in::MalformedKind::kNotMessagePack);
       },
       {}},
      {"oversize length", [](auto& s) { s.SendOversizeLength(SessionSelector::All()); }, {}},
  };
  auto c = Client();
  c->tasks->JoinLobby();
  ASSERT_TRUE(c->PumpUntil(S::InLobby, 5s));
  int drops = 0;
  for (const auto& fault : faults) {
    SCOPED_TRACE(fault.name);
    const int seen = c->disconnected_seen;
    fault.start(server_);
    ASSERT_TRUE(c->Pump([&] { return c->disconnected_seen > seen; }, 5s));
    ++drops;
    if (fault.end) fault.end(server_);
    ASSERT_TRUE(c->PumpUntil(S::InLobby, 5s));
    EXPECT_EQ(c->lost, drops);
    EXPECT_EQ(c->restored, drops + 1);  // the first sign-in counts as a return too
  }
  EXPECT_EQ(c->scenes->calls.size(), 0u);  // every return came within the loss handler's wait
}

TEST_F(ConnectionE2eTest, DroppedRoomIsRejoinedByTheDirectRejoin) {
  auto c = Client();
  auto quick_game = ActAsQuickGame(*c);
  c->tasks->JoinLobby();
  ASSERT_TRUE(c->PumpUntil(S::InLobby, 5s));
  c->Bus().Fire(StartCreatingRoomSignal::Quick());
  ASSERT_TRUE(c->PumpUntil(S::InRoom, 5s));
  const std::string room = c->client.CurrentRoom()->Name();
  c->Bus().Fire<JoinedRoomSignal>();  // the table's part
  c->game->running = true;
  EXPECT_EQ(c->preferences->GetString(PersistentStorageKeys::LastGameRoom), room);

  const auto mark = server_.JournalMark();
  server_.ResetConnections(SessionSelector::OfRole(Role::kGame));
  ASSERT_TRUE(c->PumpUntil(S::Disconnected, 5s));
  ASSERT_TRUE(c->PumpUntil(S::InRoom, 5s));
  EXPECT_EQ(c->client.CurrentRoom()->Name(), room);
  EXPECT_EQ(c->lost, 1);
  EXPECT_EQ(c->restored, 2);  // the first sign-in, then back in the room
  EXPECT_EQ(c->analytics->in_game, 1);

  // Straight back to the game server with a rejoin-only join; no new room search.
  const auto join = server_.WaitForRequest(Role::kGame, stand_in::op::kJoinGame, 1s, mark);
  ASSERT_TRUE(join.has_value());
  const auto* join_type = join->Params().Get(stand_in::room_key::kJoinType);
  ASSERT_NE(join_type, nullptr) << stand_in::ToString(join->Params());
  EXPECT_EQ(join_type->AsInt(), static_cast<int>(stand_in::JoinType::kRejoinOnly));
  EXPECT_EQ(Requests(Role::kMaster, stand_in::op::kJoinRandomRoom, mark), 0u);
  const auto snapshot = server_.Room(room);
  ASSERT_TRUE(snapshot.has_value());
}

TEST_F(ConnectionE2eTest, RefusedSignInIsRetriedAndReportedOnceAsALoss) {
  server_.RefuseAuthentication(32755, kForceUpdateKey, Role::kMaster);
  auto c = Client();
  c->scenes->active = {"Login"};
  std::vector<std::string> refusals;
  const auto id = c->client.OnCustomAuthFailed().Add(
      [&](const std::string& text) { refusals.push_back(text); });
  c->tasks->JoinLobby();
  c->PumpFor(2500ms);
  c->client.OnCustomAuthFailed().Remove(id);

  EXPECT_EQ(c->state->State(), S::Disconnected);
  ASSERT_GE(refusals.size(), 3u);  // a try every period
  for (const auto& text : refusals) EXPECT_EQ(text, kForceUpdateKey);
  EXPECT_EQ(c->lost, 1);                  // the watcher's deadline
  EXPECT_TRUE(c->scenes->calls.empty());  // the login screen handles it

  server_.AcceptAuthentication();
  EXPECT_TRUE(c->PumpUntil(S::InLobby, 5s));
}

TEST_F(ConnectionE2eTest, PassingStatesThatDoNotPassAreEndedAndTheTargetReached) {
  struct Stuck {
    const char* name;
    Role role;
    std::uint8_t op;
  };
  for (const Stuck stuck :
       {Stuck{"sign-in", Role::kMaster, stand_in::op::kAuthenticate},
        Stuck{"room search", Role::kMaster, stand_in::op::kJoinRandomRoom},
        Stuck{"room on the game server", Role::kGame, stand_in::op::kCreateGame}}) {
    SCOPED_TRACE(stuck.name);
    server_.ClearFaultRules();
    server_.AddFaultRule({stuck.role, stuck.op, stand_in::FaultAction::NoAnswer(), 1});
    auto c = Client();
    auto quick_game = ActAsQuickGame(*c);
    c->tasks->CreateOrJoinRoom();
    ASSERT_TRUE(c->PumpUntil(S::InRoom, 10s));
    EXPECT_GE(Requests(stuck.role, stuck.op), 2u);
    c->client.LeaveRoom();
    c->PumpFor(100ms);
  }
}

}  // namespace
}  // namespace core::connection
