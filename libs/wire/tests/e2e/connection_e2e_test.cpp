// The connection manager against the stand-in real-time server: sign-in to the lobby, one
// lobby join per master session, the way back from a room, return to the lobby after server
// faults, rejoin of a dropped room, a refused sign-in, and passing states that never end on
// their own.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "connection_e2e_rig.h"
#include "core/storage/persistent_storage_keys.h"
#include "core/testing/scratch_folder.h"
#include "stand_in/realtime_server.h"
#include "wire/connection/connection_listeners.h"
#include "wire/connection/master_sign_in.h"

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

  std::unique_ptr<E2eConnection> Client(
      ConnectionTimings timings = testing_support::FastTimings()) {
    return std::make_unique<E2eConnection>(server_.MasterPort(), folder_.Path() / "prefs.json",
                                           timings);
  }
  // Whether the stand-in has answered operation `op` with `code` since the mark.
  bool Answered(std::uint8_t op, std::int16_t code, std::uint64_t since) const {
    for (const auto& entry : server_.Journal()) {
      if (entry.seq > since && entry.kind == stand_in::JournalKind::kSent && entry.op == op &&
          entry.ReturnCode() == code) {
        return true;
      }
    }
    return false;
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

// The arrival on the master asks for the lobby at once (the retry period is the default 3 s
// here, so a wait for its tick would show), and nothing asks again on the same session; a
// join answered 304 "already in the lobby" leaves the client in the lobby, asking no more.
TEST_F(ConnectionE2eTest, OneLobbyJoinPerMasterSessionAndA304CountsAsInTheLobby) {
  auto c = Client(ConnectionTimings{});
  c->tasks->JoinLobby();
  ASSERT_TRUE(c->PumpUntil(S::InLobby, 2500ms));
  c->PumpFor(500ms);
  EXPECT_EQ(Requests(Role::kMaster, stand_in::op::kJoinLobby), 1u);

  const auto mark = server_.JournalMark();
  ASSERT_TRUE(c->client.JoinLobby(GameLobby()));
  ASSERT_TRUE(c->Pump([&] { return Answered(stand_in::op::kJoinLobby, 304, mark); }, 5s));
  c->PumpFor(500ms);
  EXPECT_EQ(c->state->State(), S::InLobby);
  EXPECT_EQ(c->client.ConnectionStateDetailed(), ostrin::ClientStates::JoinedLobby);
  EXPECT_EQ(Requests(Role::kMaster, stand_in::op::kJoinLobby, mark), 1u);
  EXPECT_EQ(c->lost, 0);
}

// A master that never answers the lobby join is asked again after the retry period, not
// sooner, and the client gets there on the next answer.
TEST_F(ConnectionE2eTest, AnUnansweredLobbyJoinIsRetriedAfterThePeriod) {
  server_.AddFaultRule(
      {Role::kMaster, stand_in::op::kJoinLobby, stand_in::FaultAction::NoAnswer(), 1});
  auto c = Client();  // a period of 0.3 s
  const auto start = std::chrono::steady_clock::now();
  c->tasks->JoinLobby();
  ASSERT_TRUE(c->PumpUntil(S::InLobby, 5s));
  EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
  c->PumpFor(400ms);
  EXPECT_EQ(Requests(Role::kMaster, stand_in::op::kJoinLobby), 2u);
}

// The player's own leave: the game server ends the connection after its reply, and that is
// the way back to the master, not a loss. The client never shows Disconnected, and joins the
// lobby on the new master session at once.
TEST_F(ConnectionE2eTest, LeavingTheRoomReturnsToTheLobbyWithoutALoss) {
  auto c = Client(ConnectionTimings{});
  auto quick_game = ActAsQuickGame(*c);
  c->tasks->JoinLobby();
  ASSERT_TRUE(c->PumpUntil(S::InLobby, 2500ms));
  c->Bus().Fire(StartCreatingRoomSignal::Quick());
  ASSERT_TRUE(c->PumpUntil(S::InRoom, 5s));
  c->Bus().Fire<JoinedRoomSignal>();

  const int disconnected = c->disconnected_seen;
  const auto left = std::chrono::steady_clock::now();
  c->tasks->JoinLobby();
  ASSERT_TRUE(c->PumpUntil(S::InLobby, 2500ms));
  std::printf("[connection] leave to the lobby: %.3f s\n",
              std::chrono::duration<double>(std::chrono::steady_clock::now() - left).count());
  c->PumpFor(300ms);
  EXPECT_EQ(c->disconnected_seen, disconnected);
  EXPECT_EQ(c->lost, 0);
  EXPECT_EQ(c->analytics->in_game + c->analytics->out_of_game, 0);
  EXPECT_TRUE(c->scenes->calls.empty());
  EXPECT_EQ(Requests(Role::kMaster, stand_in::op::kJoinLobby), 2u);  // one per master session
  EXPECT_EQ(Requests(Role::kMaster, stand_in::op::kJoinRandomRoom), 1u);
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
