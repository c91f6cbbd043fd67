#pragma once
// The turn in progress: whose turn it is, the local player's legal moves as the server listed
// them, the local selections, the move being played, the move to replay after a
// resynchronisation, the open ends of the chain with their muggins scores, and the previews
// and highlights derived from them. Frame loop only.
//
// At construction the selections and the moves hold zero values (bone 0, BoneOnDesk(0, 0),
// Move(0, 0)), not Dummy and Empty, until the first turn start resets them.

#include <memory>
#include <tuple>
#include <vector>

#include "engine/reactive/observable.h"
#include "engine/reactive/reactive_collection.h"
#include "engine/reactive/reactive_property.h"
#include "engine/reactive/subject.h"
#include "table/model/bones.h"
#include "table/model/player.h"

namespace game {

// One open end of the chain: the bone there and its open side's value, and what the end
// counts (the side's value for an ordinary bone, both halves for a double).
struct BranchMugginsScore {
  game::BoneSide BoneSide;
  int Score = 0;

  BranchMugginsScore() = default;
  BranchMugginsScore(int bone_id, int side_value, int score)
      : BoneSide{bone_id, side_value}, Score(score) {}

  friend bool operator==(const BranchMugginsScore&, const BranchMugginsScore&) = default;
};

std::ostream& operator<<(std::ostream& out, const BranchMugginsScore& score);

class IActiveTurn {
 public:
  virtual ~IActiveTurn() = default;
  // Null when nobody's turn is running.
  virtual IPlayer* ActivePlayer() const = 0;
  virtual void SetActivePlayer(IPlayer* player) = 0;
  virtual engine::ReactiveCollection<Move>& AvailableMoves() = 0;
  virtual std::vector<BranchMugginsScore>& BranchMugginsScores() = 0;
  virtual engine::ReactiveCollection<BranchMugginsScore>& MovePreviewScores() = 0;
  virtual engine::ReactiveCollection<BoneSide>& HighlightedSides() = 0;
  virtual BoneOnHand SelectedOnHand() const = 0;
  virtual void SetSelectedOnHand(BoneOnHand bone) = 0;
  virtual BoneOnDesk SelectedOnDesk() const = 0;
  virtual void SetSelectedOnDesk(BoneOnDesk bone) = 0;
  virtual Move PendingMove() const = 0;
  virtual void SetPendingMove(Move move) = 0;
  virtual Move MoveToResendAfterSync() const = 0;
  virtual void SetMoveToResendAfterSync(Move move) = 0;
  virtual void ShowMugginsScoreAtTheEndOfTurn(std::vector<BranchMugginsScore> scores) = 0;
};

class IActiveTurnReactive {
 public:
  virtual ~IActiveTurnReactive() = default;
  virtual const engine::IReadOnlyReactiveCollection<Move>& AvailableMovesReactive() const = 0;
  virtual const engine::IReadOnlyReactiveProperty<BoneOnHand>& SelectedOnHandReactive() const = 0;
  virtual const engine::IReadOnlyReactiveCollection<BranchMugginsScore>& MovePreviewScoresReactive()
      const = 0;
  // Without memory.
  virtual engine::Observable<std::vector<BranchMugginsScore>> MugginsScoreAtTheEnd() const = 0;
  virtual const engine::IReadOnlyReactiveCollection<BoneSide>& HighlightedSidesReactive() const = 0;
  virtual const engine::IReadOnlyReactiveProperty<IPlayer*>& ActivePlayerReactive() const = 0;
};

class ActiveTurn final : public IActiveTurn, public IActiveTurnReactive {
 public:
  using Interfaces = std::tuple<IActiveTurn, IActiveTurnReactive>;

  IPlayer* ActivePlayer() const override { return active_player_.Get(); }
  void SetActivePlayer(IPlayer* player) override { active_player_.Set(player); }
  engine::ReactiveCollection<Move>& AvailableMoves() override { return available_moves_; }
  std::vector<BranchMugginsScore>& BranchMugginsScores() override { return branch_scores_; }
  engine::ReactiveCollection<BranchMugginsScore>& MovePreviewScores() override {
    return preview_scores_;
  }
  engine::ReactiveCollection<BoneSide>& HighlightedSides() override { return highlighted_; }
  BoneOnHand SelectedOnHand() const override { return selected_on_hand_.Get(); }
  void SetSelectedOnHand(BoneOnHand bone) override { selected_on_hand_.Set(bone); }
  BoneOnDesk SelectedOnDesk() const override { return selected_on_desk_; }
  void SetSelectedOnDesk(BoneOnDesk bone) override { selected_on_desk_ = bone; }
  Move PendingMove() const override { return pending_move_; }
  void SetPendingMove(Move move) override { pending_move_ = move; }
  Move MoveToResendAfterSync() const override { return move_to_resend_; }
  void SetMoveToResendAfterSync(Move move) override { move_to_resend_ = move; }
  void ShowMugginsScoreAtTheEndOfTurn(std::vector<BranchMugginsScore> scores) override {
    scores_at_the_end_.OnNext(scores);
  }

  const engine::IReadOnlyReactiveCollection<Move>& AvailableMovesReactive() const override {
    return available_moves_;
  }
  const engine::IReadOnlyReactiveProperty<BoneOnHand>& SelectedOnHandReactive() const override {
    return selected_on_hand_;
  }
  const engine::IReadOnlyReactiveCollection<BranchMugginsScore>& MovePreviewScoresReactive()
      const override {
    return preview_scores_;
  }
  engine::Observable<std::vector<BranchMugginsScore>> MugginsScoreAtTheEnd() const override {
    return scores_at_the_end_.AsObservable();
  }
  const engine::IReadOnlyReactiveCollection<BoneSide>& HighlightedSidesReactive() const override {
    return highlighted_;
  }
  const engine::IReadOnlyReactiveProperty<IPlayer*>& ActivePlayerReactive() const override {
    return active_player_;
  }

 private:
  engine::ReactiveProperty<IPlayer*> active_player_{nullptr};
  engine::ReactiveCollection<Move> available_moves_;
  engine::ReactiveCollection<BoneSide> highlighted_;
  engine::ReactiveCollection<BranchMugginsScore> preview_scores_;
  std::vector<BranchMugginsScore> branch_scores_;
  engine::ReactiveProperty<BoneOnHand> selected_on_hand_{BoneOnHand(0)};
  BoneOnDesk selected_on_desk_{0, 0};
  Move pending_move_{0, 0};
  Move move_to_resend_{0, 0};
  engine::Subject<std::vector<BranchMugginsScore>> scores_at_the_end_;
};

}  // namespace game
