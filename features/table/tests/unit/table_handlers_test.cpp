// The game scene's server-message handlers and its move, take and redo chains, run through
// the scene's own runners over fakes: what each message changes, what an unreadable one does
// not, and the redo of a lost move in every arrival order.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/log/debug.h"
#include "core/scenes/scene_names.h"
#include "table/installers/round_finished_installer.h"
#include "table/signals/table_signals.h"
#include "table/testing/fake_table_views.h"
#include "table/testing/table_scene.h"

namespace game {
namespace {

using core::ResponseKey;
using ostrin::OstrinHashtable;
using ostrin::Value;
using testing::TableScene;

constexpr int k66 = 27, k56 = 26, k55 = 25, k46 = 24, k01 = 1, k02 = 2, k03 = 3, k16 = 12;
const std::vector<int> kHand = {k56, k55, k46, k01, k02, k03, k16};

OstrinHashtable Table(std::initializer_list<std::pair<int, Value>> fields) {
  OstrinHashtable table;
  for (const auto& [key, value] : fields)
    table.Set(Value::Byte(static_cast<std::uint8_t>(key)), value);
  return table;
}
Value Ids(const std::vector<int>& ids) {
  std::vector<Value> values;
  for (int id : ids) values.push_back(Value::Byte(static_cast<std::uint8_t>(id)));
  return Value::Array(values);
}
Value MoveValue(int bone, int parent) {
  return Value(Table({{0, Value::Byte(static_cast<std::uint8_t>(bone))},
                      {1, parent < 0 ? Value() : Value::Byte(static_cast<std::uint8_t>(parent))}}));
}
Value Moves(const std::vector<Move>& moves) {
  std::vector<Value> values;
  for (const Move& move : moves) values.push_back(MoveValue(move.BoneID(), move.ParentID()));
  return Value::Array(values);
}
OstrinHashtable StartTurn(int actor, int seconds = 15) {
  return Table({{0, Value::Byte(static_cast<std::uint8_t>(actor))}, {1, Value::Byte(seconds)}});
}
OstrinHashtable LegalMoves(const std::vector<Move>& moves) {
  return Table({{0, Moves(moves)}});
}
// The table as the server has it: our hand, the hand sizes, the chain, the filled slots.
OstrinHashtable Sync(const std::vector<int>& hand, const std::vector<Move>& desk,
                     int opponent_bones = 6) {
  std::vector<int> slots;
  for (int slot = 0; slot < 14; ++slot) slots.push_back(slot);
  return Table({{0, Value::Byte(1)},
                {1, Ids(hand)},
                {2, Ids({static_cast<int>(hand.size()), opponent_bones})},
                {3, Moves(desk)},
                {4, Ids(slots)},
                {10, Value::Byte(2)}});
}

std::vector<int> HandOf(IPlayer& player) {
  std::vector<int> ids;
  for (const BoneOnHand& bone : player.BonesOnHand()) ids.push_back(bone.ID());
  return ids;
}
std::vector<int> DeskOf(IDesk& desk) {
  std::vector<int> ids;
  for (const BoneOnDesk& bone : desk.PlacedBones()) ids.push_back(bone.ID());
  return ids;
}
bool Holds(const std::vector<int>& ids, int id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A round in play: our deal, the opponent opened with 6|6, our turn with two legal moves.
class TableHandlersTest : public ::testing::Test {
 protected:
  TableHandlersTest() { NewTable(); }
  // A fresh scene with the round in play.
  void NewTable() {
    scene_.reset();
    scene_ = std::make_unique<TableScene>();
    scene_->Push(ResponseKey::GameStart(), Table({{0, Ids(kHand)}}));
    scene_->Push(ResponseKey::TurnStart(), StartTurn(2));
    scene_->Push(ResponseKey::Move(), Table({{0, Value::Byte(k66)}, {1, Value()}}));
    scene_->Push(ResponseKey::TurnStart(), StartTurn(1));
    scene_->Push(ResponseKey::AvailableMoves(), LegalMoves({{k56, k66}, {k46, k66}}));
  }
  void Play(Move move) {
    scene_->Signals().Fire(BoneOnHandSelectedSignal{move.BoneID()});
    scene_->Signals().Fire(BoneOnDeskSelectedSignal{move.ParentID()});
  }
  // Reportable errors of a message that did not read.
  std::size_t HandlingErrors() const {
    std::size_t count = 0;
    for (const core::LogEntry& entry : log_.Entries()) {
      if (entry.level == core::LogLevel::Info || entry.level == core::LogLevel::Warning) continue;
      if (entry.text.find("Error handling") != std::string::npos) ++count;
    }
    return count;
  }

  core::DebugCapture log_;
  std::unique_ptr<TableScene> scene_;
};

TEST_F(TableHandlersTest, TheDealTheOpeningAndTheTurnAreMirrored) {
  EXPECT_EQ(HandOf(scene_->Local()), kHand);
  EXPECT_EQ(scene_->Opponent().BonesOnHand().Count(), 6u);  // the opening left its last hidden bone
  EXPECT_EQ(DeskOf(scene_->Desk()), std::vector<int>{k66});
  EXPECT_TRUE(scene_->Local().IsActive());
  EXPECT_EQ(scene_->Turn().AvailableMoves().Count(), 2u);
  EXPECT_TRUE(scene_->app_state->IsGameRunning());
  EXPECT_EQ(HandlingErrors(), 0u);
}

TEST_F(TableHandlersTest, TheSentMoveIsAppliedStopsTheTimerAndIsSentOnce) {
  std::vector<int> timer;
  auto subscription = scene_->Local().TurnTimer().Subscribe([&](int s) { timer.push_back(s); });
  timer.clear();  // the value it holds now
  Play({k56, k66});
  EXPECT_EQ(scene_->sender->Moves(), (std::vector<Move>{{k56, k66}}));
  EXPECT_FALSE(Holds(HandOf(scene_->Local()), k56));
  EXPECT_EQ(DeskOf(scene_->Desk()), (std::vector<int>{k66, k56}));
  EXPECT_EQ(timer, std::vector<int>{0});
  EXPECT_EQ(scene_->Turn().ActivePlayer(), nullptr);

  // A second drop while the move is pending changes nothing and sends nothing.
  Play({k46, k66});
  EXPECT_EQ(scene_->sender->Moves().size(), 1u);
  EXPECT_TRUE(Holds(HandOf(scene_->Local()), k46));
}

TEST_F(TableHandlersTest, AMoveTheServerDidNotListForItsParentIsNotMadeNorSent) {
  scene_->Push(ResponseKey::TurnStart(), StartTurn(2));
  scene_->Push(ResponseKey::Move(), Table({{0, Value::Byte(k16)}, {1, Value::Byte(k66)}}));
  scene_->Push(ResponseKey::TurnStart(), StartTurn(1));
  scene_->Push(ResponseKey::AvailableMoves(), LegalMoves({{k56, k66}, {k46, k66}}));
  Play({k46, k16});  // 1|6 lies on the desk but is no listed parent of 4|6
  Play({k01, k66});  // 0|1 has no legal move at all
  EXPECT_TRUE(scene_->sender->Moves().empty());
  EXPECT_EQ(HandOf(scene_->Local()), kHand);
  EXPECT_EQ(scene_->Turn().PendingMove(), Move::Empty());
}

TEST_F(TableHandlersTest, StartTurnStopsTheOldTimerBeforeStartingTheNew) {
  std::vector<std::string> timers;
  auto local = scene_->Local().TurnTimer().Subscribe(
      [&](int s) { timers.push_back("local " + std::to_string(s)); });
  auto opponent = scene_->Opponent().TurnTimer().Subscribe(
      [&](int s) { timers.push_back("opponent " + std::to_string(s)); });
  timers.clear();  // the values they hold now
  scene_->Push(ResponseKey::TurnStart(), StartTurn(2, 12));
  EXPECT_EQ(timers, (std::vector<std::string>{"local 0", "opponent 12"}));
  EXPECT_EQ(scene_->Turn().AvailableMoves().Count(), 0u);
  EXPECT_EQ(scene_->Turn().SelectedOnHand(), BoneOnHand::Dummy());
}

TEST_F(TableHandlersTest, ReceivedMovesArePlacedOnlyAgainstAParentOnTheDesk) {
  scene_->Push(ResponseKey::TurnStart(), StartTurn(2));
  // Unknown parent: nothing placed, the opponent's hand unchanged, a Sync asked for.
  scene_->Push(ResponseKey::Move(), Table({{0, Value::Byte(k16)}, {1, Value::Byte(k01)}}));
  EXPECT_EQ(DeskOf(scene_->Desk()), std::vector<int>{k66});
  EXPECT_EQ(scene_->Opponent().BonesOnHand().Count(), 6u);
  EXPECT_EQ(scene_->room->sync_requests, 1);
  // A known parent: placed, and the opponent loses its last hidden bone.
  scene_->Push(ResponseKey::Move(), Table({{0, Value::Byte(k16)}, {1, Value::Byte(k66)}}));
  EXPECT_EQ(DeskOf(scene_->Desk()), (std::vector<int>{k66, k16}));
  EXPECT_EQ(scene_->Opponent().BonesOnHand().Count(), 5u);
}

TEST_F(TableHandlersTest, DrawsFollowTheAnnouncedOrderAndAnEchoedTakeDrawsOnce) {
  scene_->Push(ResponseKey::OpenBoneyard(), Table({{0, Ids({22, 23})}}));
  ASSERT_TRUE(scene_->Boneyard().IsOpen());
  scene_->Signals().Fire(BoneyardSlotClickedSignal{9});
  EXPECT_EQ(scene_->sender->Takes(), std::vector<int>{9});
  EXPECT_EQ(HandOf(scene_->Local()).back(), 22);  // the announced order, whatever the slot
  EXPECT_EQ(scene_->Boneyard().ClickedIndexCache(), -1);
  scene_->Push(ResponseKey::Take(), Table({{0, Value::Byte(9)}}));  // our own draw, echoed
  EXPECT_EQ(scene_->Local().BonesOnHand().Count(), kHand.size() + 1);
  // The server draws the last announced bone for us: it joins, and the boneyard closes.
  scene_->Push(ResponseKey::Take(), Table({{0, Value::Byte(10)}}));
  EXPECT_EQ(HandOf(scene_->Local()).back(), 23);
  EXPECT_FALSE(scene_->Boneyard().IsOpen());
  // Nothing announced is left: a click sends nothing, a Take asks for a Sync.
  scene_->Signals().Fire(BoneyardSlotClickedSignal{11});
  EXPECT_EQ(scene_->sender->Takes().size(), 1u);
  scene_->Push(ResponseKey::Take(), Table({{0, Value::Byte(11)}}));
  EXPECT_EQ(scene_->Local().BonesOnHand().Count(), kHand.size() + 2);
  EXPECT_EQ(scene_->room->sync_requests, 1);
}

TEST_F(TableHandlersTest, AnnouncedDrawsAreForgottenByLegalMovesAndBySync) {
  for (const char* next : {"legal moves", "sync"}) {
    SCOPED_TRACE(next);
    scene_->Push(ResponseKey::OpenBoneyard(), Table({{0, Ids({22, 23})}}));
    if (std::string(next) == "sync") {
      scene_->Push(ResponseKey::Sync(), Sync(kHand, {{k66, -1}}));
    } else {
      scene_->Push(ResponseKey::AvailableMoves(), LegalMoves({{k56, k66}}));
    }
    EXPECT_TRUE(scene_->Boneyard().BonesToBeTaken().empty());
    EXPECT_FALSE(scene_->Boneyard().IsOpen());
  }
}

TEST_F(TableHandlersTest, TheRoundEndRevealsOurHandInHandOrderAndTheNamedOpponentBones) {
  // The server's list for us only bounds how many: our own bones show, front first.
  scene_->Push(ResponseKey::EndRound(),
               Table({{4, Value::Array({Ids({k16, k03}), Ids({0, 7, 8, 9, 10, 11})})}}));
  std::vector<int> revealed;
  for (const BoneOnHand& bone : scene_->Local().RevealedBones()) revealed.push_back(bone.ID());
  EXPECT_EQ(revealed, (std::vector<int>{k56, k55}));
  std::vector<int> opponent;
  for (const BoneOnHand& bone : scene_->Opponent().RevealedBones()) opponent.push_back(bone.ID());
  EXPECT_EQ(opponent, (std::vector<int>{0, 7, 8, 9, 10, 11}));
  EXPECT_EQ(scene_->Turn().ActivePlayer(), nullptr);
}

TEST_F(TableHandlersTest, AnUnreadableMessageChangesNothingIsLoggedOnceAndAsksForASync) {
  struct Case {
    const char* what;
    ResponseKey key;
    OstrinHashtable payload;
    bool asks_for_sync;
  };
  OstrinHashtable sync_hand_text = Sync(kHand, {{k66, -1}});
  sync_hand_text.Set(Value::Byte(1), Value(std::string("27,26")));
  OstrinHashtable sync_bad_size = Sync(kHand, {{k66, -1}});
  sync_bad_size.Set(Value::Byte(2), Ids({7, 200}));
  const Case cases[] = {
      {"a sync whose hand is text", ResponseKey::Sync(), sync_hand_text, true},
      {"a sync with an impossible hand size", ResponseKey::Sync(), sync_bad_size, true},
      {"a deal whose hand is a number", ResponseKey::GameStart(), Table({{0, Value::Byte(3)}}),
       true},
      {"a move without its parent key", ResponseKey::Move(), Table({{0, Value::Byte(k16)}}), true},
      {"legal moves naming bone 99", ResponseKey::AvailableMoves(), LegalMoves({{99, k66}}), true},
      {"a turn for a text actor", ResponseKey::TurnStart(),
       Table({{0, Value(std::string("two"))}, {1, Value::Byte(15)}}), true},
      {"a take of slot 40", ResponseKey::Take(), Table({{0, Value::Byte(40)}}), true},
      {"a boneyard of text", ResponseKey::OpenBoneyard(), Table({{0, Value(std::string("x"))}}),
       true},
      {"a round end without its hands", ResponseKey::EndRound(), Table({}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log_.Clear();
    const int syncs_before = scene_->room->sync_requests;
    const std::vector<int> hand = HandOf(scene_->Local());
    const std::vector<int> desk = DeskOf(scene_->Desk());
    const std::size_t opponent = scene_->Opponent().BonesOnHand().Count();
    const std::size_t moves = scene_->Turn().AvailableMoves().Count();
    scene_->Push(c.key, c.payload);
    EXPECT_EQ(HandOf(scene_->Local()), hand);
    EXPECT_EQ(DeskOf(scene_->Desk()), desk);
    EXPECT_EQ(scene_->Opponent().BonesOnHand().Count(), opponent);
    EXPECT_EQ(scene_->Turn().AvailableMoves().Count(), moves);
    EXPECT_TRUE(scene_->Local().IsActive());
    EXPECT_TRUE(scene_->app_state->IsGameRunning());
    EXPECT_EQ(HandlingErrors(), 1u);
    EXPECT_EQ(scene_->room->sync_requests - syncs_before, c.asks_for_sync ? 1 : 0);
  }
  // The table still plays.
  Play({k56, k66});
  EXPECT_EQ(scene_->sender->Moves().size(), 1u);
}

// The scoreboard lives in a scene of its own beside the table: the table's top bar (firing in
// the table's scene) toggles it, and leaving the table, not another scene, hides it.
TEST(TableScoreboardTest, TheTableTogglesTheBoardInItsSceneAndLeavingTheTableHidesIt) {
  TableScene scene;
  auto board = std::make_shared<testing::FakeScoreboardView>();
  auto round_finished = scene.SceneBeside(
      [board](engine::Container& c) { RoundFinishedInstaller(board).InstallBindings(c); });
  ASSERT_NE(board->delegate, nullptr);  // the presenter started with the scene
  EXPECT_FALSE(board->shown);
  scene.Signals().Fire(ScoreboardButtonClickedSignal{});
  ASSERT_TRUE(board->shown);
  scene.ProjectSignals().Fire(
      core::SceneDeactivatedSignal(std::string(core::SceneNames::GameOver)));
  EXPECT_TRUE(board->shown);  // another scene
  scene.ProjectSignals().Fire(core::SceneDeactivatedSignal(std::string(core::SceneNames::Game)));
  EXPECT_FALSE(board->shown);
  scene.ProjectSignals().Fire(core::SceneDeactivatedSignal(std::string(core::SceneNames::Game)));
  EXPECT_FALSE(board->shown);  // hiding never shows it
  round_finished->Dispose();
  EXPECT_EQ(board->delegate, nullptr);  // disposed with its scene
}

// The move is made, the connection drops before it leaves, and the rejoin's Sync shows the
// table without it: the bone back in our hand, the desk without it.
class RedoAfterSyncTest : public TableHandlersTest {
 protected:
  static constexpr Move kLost{k56, k66};
  void LoseMoveAndSync(std::vector<Move> desk = {{k66, -1}}) {
    Play(kLost);
    ASSERT_EQ(scene_->sender->Moves().size(), 1u);
    const bool server_has_it = desk.size() > 1;
    scene_->Push(
        ResponseKey::Sync(),
        Sync(server_has_it ? std::vector<int>(kHand.begin() + 1, kHand.end()) : kHand, desk));
  }
  void FollowUps(int actor = 1) {
    scene_->Push(ResponseKey::TurnStart(), StartTurn(actor));
    if (actor == 1) scene_->Push(ResponseKey::AvailableMoves(), LegalMoves({kLost, {k46, k66}}));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene_->Frame();
  }
  std::size_t Resent() const { return scene_->sender->Moves().size() - 1; }
};

TEST_F(RedoAfterSyncTest, TheMoveIsRedoneOnceWhenTheTurnComesWithTheSyncOrFramesLater) {
  for (int frames_between : {0, 1, 5, 120}) {
    SCOPED_TRACE(frames_between);
    NewTable();
    LoseMoveAndSync();
    Frames(frames_between);
    EXPECT_EQ(Resent(), 0u) << "redone before the turn was back";
    FollowUps();
    Frames(3);
    EXPECT_EQ(scene_->sender->Moves().back(), kLost);
    EXPECT_EQ(Resent(), 1u);
    EXPECT_EQ(DeskOf(scene_->Desk()), (std::vector<int>{k66, k56}));
    EXPECT_FALSE(Holds(HandOf(scene_->Local()), k56));
    EXPECT_FALSE(scene_->Local().IsActive());
    // A later turn of ours does not redo it again.
    scene_->Push(ResponseKey::TurnStart(), StartTurn(2));
    FollowUps();
    EXPECT_EQ(Resent(), 1u);
  }
}

TEST_F(RedoAfterSyncTest, TheMoveIsDroppedWhenTheServerHasMovedOn) {
  struct Case {
    const char* what;
    bool server_has_it;
    int next_actor;
    double wait_seconds;
  };
  const Case cases[] = {
      {"the rebuilt desk holds the bone", true, 1, 0},
      {"the turn goes to the opponent", false, 2, 0},
      {"nothing comes within the wait", false, 1, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewTable();
    LoseMoveAndSync(c.server_has_it ? std::vector<Move>{{k66, -1}, kLost}
                                    : std::vector<Move>{{k66, -1}});
    scene_->loop.Tick(engine::Seconds(c.wait_seconds));
    FollowUps(c.next_actor);
    if (c.next_actor != 1) FollowUps(1);
    Frames(3);
    EXPECT_EQ(Resent(), 0u);
    EXPECT_EQ(scene_->Turn().MoveToResendAfterSync(), Move::Empty());
    EXPECT_EQ(scene_->Turn().PendingMove(), Move::Empty());
  }
}

TEST_F(RedoAfterSyncTest, ASyncWithNoMovePendingSendsNothing) {
  scene_->Push(ResponseKey::Sync(), Sync(kHand, {{k66, -1}}));
  FollowUps();
  Frames(3);
  EXPECT_TRUE(scene_->sender->Moves().empty());
  EXPECT_EQ(scene_->Turn().PendingMove(), Move::Empty());
  EXPECT_TRUE(scene_->Local().IsActive());
}

}  // namespace
}  // namespace game
