// The headless table against the stand-in's game rooms over loopback: whole games to GameOver
// with bots in every variant and with four players; a reset mid-round with the rejoin, the Sync
// and the pending move redone; an illegal move answered by a plugin error and a sync; a kick.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "core/log/debug.h"
#include "headless_table.h"
#include "kit/system_message/system_message_presets.h"
#include "stand_in/game_room_plugin.h"
#include "stand_in/game_rooms.h"
#include "stand_in/realtime_server.h"
#include "stand_in/referee.h"
#include "table/room/game_room_sender.h"

namespace game::testing {
namespace {

constexpr auto kGameLimit = std::chrono::milliseconds(60000);

ostrin::OstrinHashtable RoomProperties(const std::string& mode, int players, int final_score) {
  using ostrin::Value;
  ostrin::OstrinHashtable properties;
  properties.Set(Value("C0"), Value::Int(0));
  properties.Set(Value("C2"), Value::Int(players));
  properties.Set(Value("C3"), Value(mode));
  properties.Set(Value("C4"), Value::Int(final_score));
  return properties;
}

// Every bone is somewhere: on the desk, in a hand, among the revealed bones or in a filled
// boneyard slot. Only while a round is on the table (after its deal).
int BonesAccountedFor(HeadlessTable& table, int filled_slots) {
  auto& players = table.Resolve<Players>();
  int bones = static_cast<int>(table.Resolve<IDesk>().PlacedBones().Count()) + filled_slots;
  for (Player* player : players.GetAllPlayers()) {
    if (player != &players.Local() && player->ID() <= 0) continue;
    bones += static_cast<int>(player->BonesOnHand().Count() + player->RevealedBones().Count());
  }
  return bones;
}

class TableE2eTest : public ::testing::Test {
 protected:
  void Start(stand_in::GameRoomOptions options = Fast()) {
    rooms_ = std::make_unique<stand_in::GameRooms>(options, stand_in::GameRoomData{});
    rooms_->Install(server_);
    std::string error;
    ASSERT_TRUE(server_.Start({}, &error)) << error;
  }
  void TearDown() override { server_.Stop(); }

  static stand_in::GameRoomOptions Fast() {
    stand_in::GameRoomOptions options;
    options.bot_wait = std::chrono::milliseconds(1);
    options.bot_think = std::chrono::milliseconds(1);
    options.bot_think_spread = std::chrono::milliseconds(0);
    options.bot_chat_one_in = 0;
    options.ready_wait = std::chrono::milliseconds(20000);
    options.seed = 5;
    return options;
  }

  // Signs in, makes the room with bots and waits for the first deal.
  void SitDown(HeadlessTable& table, const std::string& room, const std::string& mode, int players,
               int final_score) {
    ASSERT_TRUE(table.ToLobby(server_.MasterPort()));
    table.LoadScene();
    ASSERT_TRUE(table.CreateRoom(room, players, RoomProperties(mode, players, final_score)));
    ASSERT_TRUE(table.PumpUntil([&] { return table.AppState().IsGameRunning(); }))
        << "no deal in " << mode;
  }

  stand_in::RealtimeServer server_;
  std::unique_ptr<stand_in::GameRooms> rooms_;
};

struct Variant {
  const char* mode;
  int players;
  int final_score;
};

class FullGameTest : public TableE2eTest, public ::testing::WithParamInterface<Variant> {};

TEST_P(FullGameTest, TheHeadlessTablePlaysAWholeGameWithBots) {
  const Variant variant = GetParam();
  Start();
  core::DebugCapture log;
  HeadlessTable table("human-1");
  SitDown(table, "table", variant.mode, variant.players, variant.final_score);

  int frames_checked = 0;
  int lost_bones = 0;
  ASSERT_TRUE(table.PumpUntil(
      [&] {
        if (!table.Resolve<IDesk>().PlacedBones().Empty()) {
          ++frames_checked;
          if (BonesAccountedFor(table, table.FilledSlots()) != 28) ++lost_bones;
        }
        return table.GameOver();
      },
      kGameLimit))
      << variant.mode << ": no game over";
  EXPECT_GT(table.moves_made, 0);
  EXPECT_GT(frames_checked, 0);
  EXPECT_EQ(lost_bones, 0) << "frames where the table lost or made up a bone";
  // Nothing was refused, malformed or out of step.
  EXPECT_EQ(log.Count(core::LogLevel::Exception), 0u);
  EXPECT_EQ(log.Count(core::LogLevel::Error, "Error handling"), 0u);
  EXPECT_EQ(server_.Room("table")->properties.Find("currency") != nullptr, true);
  // Each deal reports the game's start with the room's choices.
  ASSERT_FALSE(table.analytics->calls.empty());
  const std::string start = "GameStart(" + std::to_string(variant.players) + ", ";
  const std::string choices =
      ", " + std::string(variant.mode) + ", " + std::to_string(variant.final_score) + ", false)";
  for (const std::string& call : table.analytics->calls) {
    EXPECT_EQ(call.rfind(start, 0), 0u) << call;
    EXPECT_NE(call.find(choices), std::string::npos) << call;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryVariant, FullGameTest,
                         ::testing::Values(Variant{"draw", 2, 30}, Variant{"block", 2, 30},
                                           Variant{"muggins", 2, 40}, Variant{"kozel", 2, 30},
                                           Variant{"pair_kozel", 4, 30}, Variant{"draw", 4, 30}),
                         [](const ::testing::TestParamInfo<Variant>& info) {
                           return std::string(info.param.mode) + "_" +
                                  std::to_string(info.param.players);
                         });

// Whether the room's referee holds the bone on its chain (the server accepted the move).
bool ServerDeskHolds(stand_in::RealtimeServer& server, const std::string& room, int bone) {
  bool holds = false;
  server.RunInRoom(room, [&](stand_in::IRoomContext&, stand_in::IRoomPlugin& plugin) {
    const auto& chain = dynamic_cast<stand_in::GameRoomPlugin&>(plugin).referee().Chain();
    holds = std::any_of(chain.begin(), chain.end(),
                        [&](const stand_in::PlacedMove& placed) { return placed.bone == bone; });
  });
  return holds;
}

// The turn start and legal moves after the Sync come with it, or 30 ms (frames) later.
class ResetRedoTest : public TableE2eTest,
                      public ::testing::WithParamInterface<std::chrono::milliseconds> {};

TEST_P(ResetRedoTest, AResetMidRoundRejoinsSyncsAndTheServerGetsTheRedoneMove) {
  stand_in::GameRoomOptions options = Fast();
  options.sync_follow_up_delay = GetParam();
  Start(options);
  HeadlessTable table("human-2");
  SitDown(table, "reset", "draw", 2, 100);
  auto& turn = table.Resolve<IActiveTurn>();
  auto& local = table.Resolve<IPlayers>().LocalPlayer();
  // Our turn with a move to make: the autoplayer stops, the move is applied locally, and the
  // connection drops before the send leaves.
  table.autoplay_moves = false;
  ASSERT_TRUE(table.PumpUntil(
      [&] {
        return local.IsActive() && !turn.AvailableMoves().Empty() &&
               turn.PendingMove() == Move::Empty();
      },
      kGameLimit));
  const Move move = turn.AvailableMoves()[0];
  server_.ResetConnections(stand_in::SessionSelector::OfRole(stand_in::Role::kGame));
  table.SceneSignals().Fire(BoneOnHandSelectedSignal{move.BoneID()});
  table.SceneSignals().Fire(BoneOnDeskSelectedSignal{move.ParentID()});
  EXPECT_EQ(turn.PendingMove(), move);  // applied before it is sent (and dropped or lost)
  EXPECT_FALSE(local.IsActive());

  // Back into the room: the Sync rebuilds the table, and once our turn and its moves are back
  // the move is replayed and sent again.
  ASSERT_TRUE(table.PumpUntil([&] {
    return table.State() == ostrin::ClientStates::Disconnected ||
           table.State() == ostrin::ClientStates::PeerCreated;
  }));
  const auto syncs_before = table.Cache().GetEventResponse(core::ResponseKey::Sync());
  ASSERT_TRUE(table.Client().ReconnectAndRejoin());
  ASSERT_TRUE(table.PumpUntil(
      [&] {
        auto sync = table.Cache().GetEventResponse(core::ResponseKey::Sync());
        return sync && sync != syncs_before;
      },
      std::chrono::milliseconds(10000)));
  // Mostly the server had not seen the move and gets it from the replay. Under load the send
  // can beat the reset; the Sync then holds the bone on the desk already. Either way the
  // server's chain ends up with the bone, and the game goes on. A generous limit: under the
  // sanitizers the redo's round trip is several times slower.
  ASSERT_TRUE(table.PumpUntil([&] { return ServerDeskHolds(server_, "reset", move.BoneID()); },
                              std::chrono::milliseconds(15000)))
      << "the server never got the redone move";
  ASSERT_TRUE(table.PumpUntil(
      [&] {
        const auto& placed = table.Resolve<IDesk>().PlacedBones();
        return std::any_of(placed.begin(), placed.end(),
                           [&](const BoneOnDesk& bone) { return bone.ID() == move.BoneID(); });
      },
      std::chrono::milliseconds(15000)));
  table.autoplay_moves = true;
  const int moves_before = table.moves_made;
  ASSERT_TRUE(table.PumpUntil([&] { return table.moves_made > moves_before; }, kGameLimit))
      << "the game did not go on after the redone move";
}

INSTANTIATE_TEST_SUITE_P(BothArrivalOrders, ResetRedoTest,
                         ::testing::Values(std::chrono::milliseconds(0),
                                           std::chrono::milliseconds(30)),
                         [](const ::testing::TestParamInfo<std::chrono::milliseconds>& info) {
                           return info.param.count() == 0 ? std::string("FollowUpsWithTheSync")
                                                          : std::string("FollowUpsFramesLater");
                         });

TEST_F(TableE2eTest, AnIllegalMoveGetsAPluginErrorASyncAndACleanTable) {
  Start();
  HeadlessTable table("human-3");
  SitDown(table, "illegal", "draw", 2, 100);
  auto& turn = table.Resolve<IActiveTurn>();
  auto& local = table.Resolve<IPlayers>().LocalPlayer();
  table.autoplay_moves = false;
  ASSERT_TRUE(table.PumpUntil([&] { return local.IsActive() && !turn.AvailableMoves().Empty(); },
                              kGameLimit));
  // The test forces a bone the server did not list onto the desk through the sender (the
  // table itself never would).
  int illegal = -1;
  for (const BoneOnHand& bone : local.BonesOnHand()) {
    const auto& moves = turn.AvailableMoves();
    if (std::none_of(moves.begin(), moves.end(), [&](Move m) { return m.BoneID() == bone.ID(); })) {
      illegal = bone.ID();
      break;
    }
  }
  ASSERT_NE(illegal, -1) << "every bone in hand was playable";
  const auto sync_before = table.Cache().GetEventResponse(core::ResponseKey::Sync());
  const int parent = table.Resolve<IDesk>().PlacedBones().Empty()
                         ? -1
                         : table.Resolve<IDesk>().PlacedBones()[0].ID();
  ASSERT_EQ(table.Resolve<IGameRoomSender>().SendMove(Move(illegal, parent)), SendResult::Sent);
  ASSERT_TRUE(table.PumpUntil([&] {
    auto sync = table.Cache().GetEventResponse(core::ResponseKey::Sync());
    return sync && sync != sync_before;
  })) << "no sync after the plugin error";
  // The table is the server's again: the bone is still in hand, our turn with its moves.
  ASSERT_TRUE(table.PumpUntil([&] { return local.IsActive() && !turn.AvailableMoves().Empty(); }));
  const auto& hand = local.BonesOnHand();
  EXPECT_NE(std::find(hand.begin(), hand.end(), BoneOnHand(illegal)), hand.end());
  EXPECT_EQ(turn.PendingMove(), Move::Empty());
  table.autoplay_moves = true;
  const int moves_before = table.moves_made;
  ASSERT_TRUE(table.PumpUntil([&] { return table.moves_made > moves_before + 1; }, kGameLimit));
}

TEST_F(TableE2eTest, AKickShowsOneNoticeAndEndsInTheLobbyTarget) {
  Start();
  HeadlessTable table("human-4");
  SitDown(table, "kick", "draw", 2, 100);
  const int actor = table.Resolve<IPlayers>().LocalPlayer().ID();
  ASSERT_TRUE(server_.RunInRoom(
      "kick", [actor](stand_in::IRoomContext& room, stand_in::IRoomPlugin& plugin) {
        dynamic_cast<stand_in::GameRoomPlugin&>(plugin).Kick(room, actor, 0);
      }));
  ASSERT_TRUE(table.PumpUntil([&] { return table.Connection().LobbyJoins() > 0; }));
  EXPECT_EQ(table.Connection().LobbyJoins(), 1);
  // The reason comes first and shows the room-closed notice; the leave that follows shows
  // nothing more.
  for (int i = 0; i < 30; ++i) table.Frame();
  ASSERT_EQ(table.Notices().size(), 1u);
  EXPECT_EQ(table.Notices()[0].title_text,
            core::system_message::SystemMessagePresets::RoomClosed().title_text);
}

}  // namespace
}  // namespace game::testing
