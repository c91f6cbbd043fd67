// The round end over the real models: one reveal for all seats filled in one frame, its wait
// for the last movements (capped), its tasks, the Ready it sends only while the game runs and
// only in its own round; and the scoreboard's rows, totals, win line, kozel memory scores and
// the refresh when an opponent's score lands after the local one.

#include <gtest/gtest.h>

#include <map>

#include "core/localization/localization_manager.h"
#include "core/timers/task_tracker.h"
#include "engine/frame_loop.h"
#include "table/model/players.h"
#include "table/model/room_data.h"
#include "table/model/task_identifiers.h"
#include "table/presenters/end_round_presenter.h"
#include "table/presenters/score_table_presenter.h"
#include "table/testing/fake_response_cache.h"
#include "table/testing/fake_table_views.h"
#include "wire/messaging/response_key.h"

namespace game {
namespace {

struct FakeReveal final : views::IRevealedBonesView {
  void SetOpponentsCount(int count) override { opponents = count; }
  void AddBone(int seat, int id) override { rows[seat].push_back(id); }
  void FreeBones(int seat) override { rows[seat].clear(); }
  float AnimateRevealing() override {
    ++animations;
    return 2.0f;
  }
  void StopAnimation() override { ++stops; }
  int opponents = 0;
  std::map<int, std::vector<int>> rows;
  int animations = 0;
  int stops = 0;
};

class EndRoundTest : public ::testing::Test {
 protected:
  EndRoundTest()
      : clock_(loop_, engine::Seconds(0.1)),
        presenter_({players_, events_, view_, tasks_, loop_, [this] { return running_; },
                    [this] { ++readies_; }}) {
    players_.SetPlayerCount(4);
    presenter_.Initialize();
  }
  void Deal(Player& p, std::vector<int> ids) {
    for (int id : ids) p.RevealedBones().Add(BoneOnHand(id));
  }
  engine::FrameLoop loop_;
  engine::VirtualClock clock_;
  Players players_;
  testing::FakeResponseCache events_;
  FakeReveal view_;
  core::TaskTracker tasks_;
  bool running_ = true;
  int readies_ = 0;
  EndRoundPresenter presenter_;
};

TEST_F(EndRoundTest, OneRevealForAllSeatsThenReady) {
  EXPECT_EQ(view_.opponents, 3);
  tasks_.StartTask(TaskIdentifiers::BoneToDeskMovement);  // the last bone still flying
  Deal(players_.Local(), {3, 7});
  Deal(players_.Seat(0), {12});
  Deal(players_.Seat(2), {27, 26});
  EXPECT_EQ(presenter_.RevealsStarted(), 1);
  EXPECT_EQ(view_.rows[0], (std::vector<int>{3, 7}));
  EXPECT_EQ(view_.rows[3], (std::vector<int>{27, 26}));
  EXPECT_TRUE(tasks_.IsTaskRunning(TaskIdentifiers::BonesRevealingPhase));
  clock_.Advance(engine::Seconds(0.5));
  EXPECT_EQ(view_.animations, 0);  // waits for the flight
  tasks_.StopTask(TaskIdentifiers::BoneToDeskMovement);
  clock_.Frame();
  EXPECT_EQ(view_.animations, 1);
  EXPECT_TRUE(tasks_.IsTaskRunning(TaskIdentifiers::BonesRevealingAnimation));
  clock_.Advance(engine::Seconds(2.05));
  EXPECT_FALSE(tasks_.IsTaskRunning(TaskIdentifiers::BonesRevealingPhase));
  EXPECT_FALSE(tasks_.IsTaskRunning(TaskIdentifiers::BonesRevealingAnimation));
  EXPECT_EQ(readies_, 1);
  players_.DisposeBones();
  EXPECT_TRUE(view_.rows[0].empty());
}

TEST_F(EndRoundTest, StuckMovementsHoldTheRevealTenSecondsAtMost) {
  tasks_.StartTask(TaskIdentifiers::PassAnimationsPhase);
  Deal(players_.Local(), {1});
  clock_.Advance(engine::Seconds(9.85));
  EXPECT_EQ(view_.animations, 0);
  clock_.Advance(engine::Seconds(0.2));
  EXPECT_EQ(view_.animations, 1);
}

TEST_F(EndRoundTest, ARevealOvertakenByTheNextRoundSendsNoReady) {
  Deal(players_.Seat(1), {4});
  clock_.Frame();
  events_.Raise(core::ResponseKey::GameStart());
  EXPECT_EQ(view_.stops, 1);
  clock_.Advance(engine::Seconds(2.5));
  EXPECT_FALSE(tasks_.IsTaskRunning(TaskIdentifiers::BonesRevealingPhase));
  EXPECT_EQ(readies_, 0);
  // Nor does one that ends after the game stopped.
  players_.DisposeBones();
  running_ = false;
  Deal(players_.Seat(1), {5});
  clock_.Advance(engine::Seconds(2.5));
  EXPECT_EQ(presenter_.RevealsStarted(), 2);
  EXPECT_EQ(readies_, 0);
}

TEST(ScoreTable, RowsTotalsAndTheWinLine) {
  Players players;
  RoomData room;
  testing::FakeScoreboardView board;
  players.SetPlayerCount(2);
  room.SetFinalScore(101);
  room.SetGameMode("muggins");
  ScoreTablePresenter presenter(players, room, board);
  presenter.Initialize();
  EXPECT_EQ(board.players, 2);
  EXPECT_TRUE(board.rows.empty());
  EXPECT_EQ(board.totals[0], 0);
  EXPECT_EQ(board.win_line, "Reaching 101 points wins");

  players.Seat(0).RoundScores().Add(10);
  players.Local().RoundScores().Add(15);
  players.Local().RoundScores().Add(5);
  ASSERT_EQ(board.rows.size(), 2u);
  // The opponent's second round has not arrived: 0 for now, the latest row highlighted.
  EXPECT_EQ(board.rows[1].cells, (std::vector<views::ScoreCell>{{5, 0, false}, {0, 0, false}}));
  EXPECT_TRUE(board.rows[1].highlighted);
  EXPECT_FALSE(board.rows[0].highlighted);
  EXPECT_EQ(board.rows[1].round, 2);
  // It lands late: its row and total refresh at once.
  players.Seat(0).RoundScores().Add(20);
  EXPECT_EQ(board.rows[1].cells[1].score, 20);
  EXPECT_EQ(board.totals[1], 30);
  EXPECT_EQ(board.totals[0], 20);
  // A corrected entry reloads too.
  players.Seat(0).RoundScores().Replace(0, 12);
  EXPECT_EQ(board.rows[0].cells[1].score, 12);
  EXPECT_EQ(board.totals[1], 32);

  board.shown = true;
  presenter.Hide();
  EXPECT_FALSE(board.shown);
  presenter.Hide();
  EXPECT_FALSE(board.shown);  // hiding only hides
}

TEST(ScoreTable, EachColumnIsHeadedByItsOwnPlayerUnderATranslatedTitle) {
  core::LocalizationManager::SetLanguage(core::LocalizationManager::kRussian);
  Players players;
  RoomData room;
  testing::FakeScoreboardView board;
  players.SetPlayerCount(3);
  players.Local().SetUsername("Guest 6771");
  players.Seat(0).SetUsername("Mira");
  ScoreTablePresenter presenter(players, room, board);
  presenter.Initialize();
  EXPECT_EQ(board.names[0], "Guest 6771");
  EXPECT_EQ(board.names[1], "Mira");
  // A seat's name that arrives later heads its own column, not another's.
  players.Seat(1).SetUsername("Oleg");
  EXPECT_EQ(board.names[2], "Oleg");
  EXPECT_EQ(board.names[1], "Mira");
  EXPECT_EQ(board.names[0], "Guest 6771");
  EXPECT_EQ(board.title, "Счёт");
  EXPECT_EQ(board.next_round, "Продолжить");
  core::LocalizationManager::Reset();
}

TEST(ScoreTable, KozelLosesAtTheScoreAndShowsMemoryScores) {
  Players players;
  RoomData room;
  testing::FakeScoreboardView board;
  players.SetPlayerCount(4);
  room.SetGameMode("kozel");
  room.SetFinalScore(100);
  ScoreTablePresenter presenter(players, room, board);
  presenter.Initialize();
  EXPECT_EQ(board.win_line, "Reaching 100 points loses");
  players.Local().RoundScores().Add(12);
  players.Local().MemoryScores().Add(3);
  ASSERT_EQ(board.rows.size(), 1u);
  EXPECT_EQ(board.rows[0].cells.size(), 4u);
  EXPECT_EQ(board.rows[0].cells[0], (views::ScoreCell{12, 3, true}));
  EXPECT_EQ(board.rows[0].cells[2], (views::ScoreCell{0, 0, true}));
}

}  // namespace
}  // namespace game
