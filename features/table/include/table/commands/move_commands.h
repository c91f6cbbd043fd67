#pragma once
// The local player's move: the guard against a second move in flight, the choice among the
// server's listed moves, the move applied to the models before it is sent, the send, the tap
// that plays a bone with one listed move, and the replay after a resynchronisation. The
// client never decides legality: it only picks among AvailableMoves. Game commands; frame
// loop only. A failing command leaves the models as it found them and sends nothing.

#include <memory>

#include "engine/container.h"
#include "engine/signal_bus.h"
#include "table/commands/game_command.h"
#include "table/commands/selection_commands.h"
#include "table/model/active_turn.h"
#include "table/model/desk.h"
#include "table/model/players.h"

namespace game {

// PendingMove must be Move::Empty, else Failure(Unspecified): a move is already in flight.
class EnsureEmptyPendingMove final : public GameCommand {
 public:
  using Inject = engine::Inject<IActiveTurn>;
  explicit EnsureEmptyPendingMove(std::shared_ptr<IActiveTurn> turn) : turn_(std::move(turn)) {}
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IActiveTurn> turn_;
};

// PendingMove := the first listed move of the selected hand bone onto the selected desk bone.
// BoneOnHandIsEmpty without a hand selection, Unspecified when no listed move matches.
class CreateMoveCommand final : public GameCommand {
 public:
  using Inject = engine::Inject<IActiveTurn>;
  explicit CreateMoveCommand(std::shared_ptr<IActiveTurn> turn) : turn_(std::move(turn)) {}
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IActiveTurn> turn_;
};

// Applies PendingMove locally: the local player must be active (NotAnActivePlayer), the move
// listed (UnavailableMove) and the bone in the local hand (BoneNotFound); then the bone leaves
// the hand for the desk, the selections clear, the turn timer stops and nobody is active.
class ClientMoveCommand final : public GameCommand {
 public:
  using Inject = engine::Inject<IActiveTurn, IPlayers, IDesk>;
  ClientMoveCommand(std::shared_ptr<IActiveTurn> turn, std::shared_ptr<IPlayers> players,
                    std::shared_ptr<IDesk> desk)
      : turn_(std::move(turn)), players_(std::move(players)), desk_(std::move(desk)) {}
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IActiveTurn> turn_;
  std::shared_ptr<IPlayers> players_;
  std::shared_ptr<IDesk> desk_;
};

// PendingMove := MoveToResendAfterSync; MoveToResendAfterSync := Move::Empty.
class AssignMoveForResendingCommand final : public GameCommand {
 public:
  using Inject = engine::Inject<IActiveTurn>;
  explicit AssignMoveForResendingCommand(std::shared_ptr<IActiveTurn> turn)
      : turn_(std::move(turn)) {}
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IActiveTurn> turn_;
};

// PendingMove := Move::Empty.
class ClearPendingMoveCommand final : public GameCommand {
 public:
  using Inject = engine::Inject<IActiveTurn>;
  explicit ClearPendingMoveCommand(std::shared_ptr<IActiveTurn> turn) : turn_(std::move(turn)) {}
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IActiveTurn> turn_;
};

// A tap on a hand bone: with exactly one listed move for it, selects the bone and then the
// move's parent (the sent-move chain runs from that signal). Several listed moves:
// AmbiguousMove with the selection kept and the bone held in the hand for the player to choose
// the end, or BoneNotFound when the hand does not hold the selection; none: UnavailableMove.
// The selection is cleared on every other failure.
class TryPlacingBoneCommand final : public GameCommand {
 public:
  using Inject = engine::Inject<IActiveTurn, IPlayers, engine::SignalBus,
                                engine::Optional<ISelectedBoneReturn>>;
  TryPlacingBoneCommand(std::shared_ptr<IActiveTurn> turn, std::shared_ptr<IPlayers> players,
                        std::shared_ptr<engine::SignalBus> bus,
                        std::shared_ptr<ISelectedBoneReturn> resolver)
      : turn_(std::move(turn)),
        players_(std::move(players)),
        bus_(std::move(bus)),
        resolver_(std::move(resolver)) {}

  void RunFromSignal(const TryPlacingBoneSignal& signal) {
    bone_ = signal.Bone;
    Run();
  }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IActiveTurn> turn_;
  std::shared_ptr<IPlayers> players_;
  std::shared_ptr<engine::SignalBus> bus_;
  std::shared_ptr<ISelectedBoneReturn> resolver_;
  int bone_ = -1;
};

}  // namespace game
