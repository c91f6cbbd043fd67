// The muggins sum of a move and the three commands that keep the turn's derived state.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/commands/command_executor.h"
#include "core/commands/execution_guard.h"
#include "core/log/debug.h"
#include "table/commands/update_turn_commands.h"
#include "table/model/game_extensions.h"
#include "table/model/muggins_score.h"

namespace game {
namespace {

using Ends = std::vector<BranchMugginsScore>;

// Covers the muggins arithmetic first as a pure function, then through three commands that write
// highlights, previews and the score contribution into the shared turn. The function takes the
// open ends, the bone and its parent, and gives the new sum and, on request, the new ends. The
// command tests set up the turn, desk and game mode, run a command through the real executor, and
// read the turn back. The executor refuses the commands unless the Game context is active, so the
// fixture activates it first.
TEST(MugginsScoreTest, SumOfTheOpenEndsAfterAMove) {
  struct Case {
    const char* name;
    Ends ends;
    int bone, parent;
    int sum;
    Ends after;
  };
  // An end is written as bone, open value, score; a double scores both halves, so 5-5 is {25, 5,
  // 10}. Bone 14 is 2-3 and bone 20 is 3-5: joined on the 3, the end {14, 3, 3} gives way to {20,
  // 5, 5}, and the sum is 2 + 5 = 7. When the joined side is not listed, nothing is taken away:
  // 3-4 on 2-3 leaves the 2 and adds 4, making 6.
  const Case cases[] = {
      {"opening with a double", {}, 25, -1, 10, {{25, 5, 10}}},
      {"opening with 2-3", {}, 14, -1, 5, {{14, 2, 2}, {14, 3, 3}}},
      {"3-5 extends the second end of 2-3",
       {{14, 2, 2}, {14, 3, 3}},
       20,
       14,
       7,
       {{14, 2, 2}, {20, 5, 5}}},
      {"a double on an end adds both halves",
       {{14, 2, 2}, {20, 5, 5}},
       25,
       20,
       12,
       {{14, 2, 2}, {25, 5, 10}}},
      {"an end on a double counts half its score", {{25, 5, 10}}, 26, 25, 6, {{26, 6, 6}}},
      {"joining an unlisted side", {{14, 2, 2}}, 19, 14, 6, {{14, 2, 2}, {19, 4, 4}}},
      {"only the second end of the same bone matches",
       {{13, 2, 4}, {20, 3, 3}, {20, 5, 5}},
       26,
       20,
       4 + 3 + 6,
       {{13, 2, 4}, {20, 3, 3}, {26, 6, 6}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ends after;
    // The ends are compared as vectors, so their order counts as well as their content.
    EXPECT_EQ(GetMugginsScoreForMove(c.ends, BoneOnHand(c.bone), BoneOnDesk(-1, c.parent), &after),
              c.sum);
    EXPECT_EQ(after, c.after);
    int total = 0;
    for (const auto& end : after) total += end.Score;
    // Ties the two results together: the returned sum must equal the scores of the returned ends.
    EXPECT_EQ(total, c.sum);
    // The output list is optional; a null pointer must give the same sum.
    EXPECT_EQ(GetMugginsScoreForMove(c.ends, BoneOnHand(c.bone), BoneOnDesk(-1, c.parent), nullptr),
              c.sum);
  }
  // 6-6 and 5-5 share no value, so the function throws instead of returning a sum.
  EXPECT_THROW(GetMugginsScoreForMove(Ends{}, BoneOnHand(27), BoneOnDesk(-1, 25), nullptr),
               NoCommonValue);
}

class TurnCommandsTest : public testing::Test {
 protected:
  TurnCommandsTest() {
    guard_->ActivateContext(core::ExecutionContext::Game);
    // Each command needs the executor before it can be run, so a command added to the fixture must
    // be added to this list too.
    for (core::RunnableCommand* command :
         std::initializer_list<core::RunnableCommand*>{&highlights_, &previews_, &contribution_}) {
      command->SetExecutor(executor_);
    }
    room_->SetGameMode("muggins");
  }

  // The callback writes to a local by reference, so this helper suits only commands that finish
  // before Run returns.
  core::ExecutionResult Run(core::RunnableCommand& command) {
    core::ExecutionResult result;
    command.Run([&](core::ExecutionResult r) { result = r; });
    return result;
  }

  // Members are built in this order: the executor needs the guard, and the commands take the turn,
  // desk and room declared above them.
  std::shared_ptr<core::ExecutionGuard> guard_ = std::make_shared<core::ExecutionGuard>();
  std::shared_ptr<core::CommandExecutor> executor_ =
      std::make_shared<core::CommandExecutor>(guard_);
  std::shared_ptr<ActiveTurn> turn_ = std::make_shared<ActiveTurn>();
  std::shared_ptr<Desk> desk_ = std::make_shared<Desk>();
  std::shared_ptr<RoomData> room_ = std::make_shared<RoomData>();
  UpdateBoneHighlightsCommand highlights_{turn_, desk_};
  UpdateMovePreviewScoresCommand previews_{turn_, desk_, room_};
  UpdateScoreContributionCommand contribution_{turn_, room_};
};

TEST_F(TurnCommandsTest, HighlightsAndPreviewsFollowTheSelectedBone) {
  desk_->PlaceBone(14, -1);  // 2-3
  turn_->BranchMugginsScores() = {{14, 2, 2}, {14, 3, 3}};
  turn_->AvailableMoves().Add(Move(20, 14));  // 3-5
  turn_->AvailableMoves().Add(Move(16, 14));  // 2-5, another bone
  turn_->SetSelectedOnHand(BoneOnHand(20));
  EXPECT_TRUE(Run(highlights_).IsSuccess());
  EXPECT_TRUE(Run(previews_).IsSuccess());
  // Only the move of the selected bone counts, so 2-5 adds nothing. 3-5 joins the open 3 of bone
  // 14, and its preview sits on that same side with 2 + 5 = 7.
  EXPECT_EQ(turn_->HighlightedSides().Items(), (std::vector<BoneSide>{BoneSide{14, 3}}));
  EXPECT_EQ(turn_->MovePreviewScores().Items(), Ends{BranchMugginsScore(14, 3, 7)});

  // Previews only in muggins; highlights in every mode.
  room_->SetGameMode("draw");
  Run(highlights_);
  Run(previews_);
  EXPECT_EQ(turn_->HighlightedSides().Count(), 1u);
  // The preview from the muggins run must be cleared, not just left without an update.
  EXPECT_TRUE(turn_->MovePreviewScores().Empty());

  // Nothing selected: both empty.
  room_->SetGameMode("muggins");
  turn_->SetSelectedOnHand(BoneOnHand::Dummy());
  Run(highlights_);
  Run(previews_);
  EXPECT_TRUE(turn_->HighlightedSides().Empty());
  EXPECT_TRUE(turn_->MovePreviewScores().Empty());
}

// An opening move has parent -1, so there is no side on the desk to mark. This counts as success
// with empty lists, not as a failure.
TEST_F(TurnCommandsTest, NothingToHighlightOnAnEmptyDesk) {
  turn_->AvailableMoves().Add(Move(25, -1));
  turn_->SetSelectedOnHand(BoneOnHand(25));
  EXPECT_TRUE(Run(highlights_).IsSuccess());
  EXPECT_TRUE(Run(previews_).IsSuccess());
  EXPECT_TRUE(turn_->HighlightedSides().Empty());
  EXPECT_TRUE(turn_->MovePreviewScores().Empty());
}

// The first listed move is valid and the second is not, so the commands meet the fault halfway.
// They must report it as a failed result and log it; an exception leaving Run would fail the test.
TEST_F(TurnCommandsTest, AnInconsistentListedMoveFailsWithoutEscaping) {
  core::DebugCapture log;
  desk_->PlaceBone(14, -1);
  turn_->AvailableMoves().Add(Move(20, 14));
  turn_->AvailableMoves().Add(Move(20, 27));  // 3-5 cannot join 6-6
  turn_->SetSelectedOnHand(BoneOnHand(20));
  EXPECT_EQ(Run(highlights_), core::ExecutionResult::Failure(core::FailureReason::UnavailableMove));
  EXPECT_EQ(turn_->HighlightedSides().Count(), 1u);  // the entries before the fault stay
  EXPECT_EQ(Run(previews_), core::ExecutionResult::Failure(core::FailureReason::UnavailableMove));
  EXPECT_GE(log.Count(core::LogLevel::Error), 2u);
}

TEST_F(TurnCommandsTest, ContributionIsShownOnlyForAPositiveMultipleOfFive) {
  struct Case {
    Ends ends;
    Move move;
    const char* mode;
    bool shown;
  };
  // The ends are those before the move. In the row that reaches 15, 2-5 covers the 2 of bone 14
  // and opens a 5 beside the double's 10. A bone that doesn't fit its parent publishes nothing,
  // just like a sum that is no multiple of five.
  const Case cases[] = {
      {{{14, 2, 2}, {20, 5, 5}}, Move(25, 20), "muggins", false},  // 12
      {{{25, 5, 10}}, Move(22, -1), "muggins", false},             // opening 4-4: 8
      {{{20, 5, 5}, {18, 3, 6}}, Move(21, 18), "muggins", false},  // 5 + 6 = 11
      {{{20, 5, 5}, {22, 4, 8}}, Move(24, 22), "muggins", false},  // 4-6 on 4-4: 5 + 6
      {{{25, 5, 10}, {14, 2, 2}}, Move(16, 14), "muggins", true},  // 2-5 on 2-3: 10 + 5
      {{{26, 6, 6}, {23, 4, 4}}, Move(8, 23), "muggins", false},   // 1-2 cannot join 4-5
      {{}, Move(25, -1), "muggins", true},                         // opening 5-5: 10
      {{}, Move(25, -1), "draw", false},                           // other modes: nothing
      {{}, Move::Empty(), "muggins", false},                       // no move
  };
  for (const Case& c : cases) {
    turn_->BranchMugginsScores() = c.ends;
    turn_->SetPendingMove(c.move);
    room_->SetGameMode(c.mode);
    std::vector<Ends> shown;
    // Subscribed just before the command runs, so an entry in the list means a contribution was
    // published, and an empty list means it stayed silent.
    auto sub = turn_->MugginsScoreAtTheEnd().Subscribe([&](const Ends& e) { shown.push_back(e); });
    Run(contribution_);
    // -1 marks "nothing published" in the trace message, so it can't be mistaken for a sum of
    // zero.
    int sum = -1;
    if (!shown.empty()) {
      sum = 0;
      for (const auto& end : shown[0]) sum += end.Score;
    }
    SCOPED_TRACE(testing::Message() << c.move << " " << c.mode << " sum " << sum);
    EXPECT_EQ(!shown.empty(), c.shown);
    if (!shown.empty()) {
      EXPECT_EQ(sum % 5, 0);
    }
  }
}

TEST_F(TurnCommandsTest, GameCommandsAreRefusedOutsideTheGameContext) {
  guard_->DeactivateContext(core::ExecutionContext::Game);
  EXPECT_EQ(Run(highlights_),
            core::ExecutionResult::Failure(core::FailureReason::ContextRestriction));
}

}  // namespace
}  // namespace game
