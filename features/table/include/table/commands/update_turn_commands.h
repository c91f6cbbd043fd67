#pragma once
// The three commands that keep the turn's derived state current: the legal sides of the
// selected bone, the muggins preview of each of them, and the end-of-turn contribution. Game
// commands; frame loop only.
//
// Each reports success when it has nothing to do. A listed move that cannot join its parent
// (the two bones share no value, or an id is not a bone) is the server's inconsistency: the
// command keeps what it appended before that move, logs a reportable error and reports
// UnavailableMove, rather than letting the fault escape into the frame loop.

#include <memory>
#include <vector>

#include "table/commands/game_command.h"
#include "table/model/active_turn.h"
#include "table/model/desk.h"
#include "table/model/room_data.h"

namespace game {

inline constexpr const char* kMugginsMode = "muggins";

// Recomputes the highlighted sides: for each legal move of the selected bone, the parent and
// the value at which the bone would join it. None while the desk is empty or nothing is
// selected (the opening bone has no side to highlight).
class UpdateBoneHighlightsCommand final : public GameCommand {
 public:
  UpdateBoneHighlightsCommand(std::shared_ptr<IActiveTurn> turn, std::shared_ptr<IDesk> desk)
      : turn_(std::move(turn)), desk_(std::move(desk)) {}
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IActiveTurn> turn_;
  std::shared_ptr<IDesk> desk_;
};

// Recomputes the move preview scores in the "muggins" mode: for each legal move of the
// selected bone, the parent, the joining value and the sum of the open ends after the move.
class UpdateMovePreviewScoresCommand final : public GameCommand {
 public:
  UpdateMovePreviewScoresCommand(std::shared_ptr<IActiveTurn> turn, std::shared_ptr<IDesk> desk,
                                 std::shared_ptr<IRoomData> room)
      : turn_(std::move(turn)), desk_(std::move(desk)), room_(std::move(room)) {}
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IActiveTurn> turn_;
  std::shared_ptr<IDesk> desk_;
  std::shared_ptr<IRoomData> room_;
};

// After a move in the "muggins" mode: when the open ends add up to a positive multiple of 5,
// shows them on the turn's end-of-turn stream.
class UpdateScoreContributionCommand final : public GameCommand {
 public:
  UpdateScoreContributionCommand(std::shared_ptr<IActiveTurn> turn, std::shared_ptr<IRoomData> room)
      : turn_(std::move(turn)), room_(std::move(room)) {}
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IActiveTurn> turn_;
  std::shared_ptr<IRoomData> room_;
  std::vector<BranchMugginsScore> components_;
};

}  // namespace game
