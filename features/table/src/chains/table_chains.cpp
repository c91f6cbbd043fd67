/*
 * Wires single commands into the sequences the table runs for a local move, a draw, a redo after
 * sync, a game start, a sync and a received move. The first command of a chain goes to the
 * CommandChain base and guards what follows. The commands pass data through shared turn state,
 * above all the pending move, so their order is part of the behavior. Inner chains are built first
 * and then attached to the outer one.
 */
#include "table/chains/table_chains.h"

namespace game {

using core::CommandChain;
using core::ToChain;

namespace {

// link1 -> link2 -> ... on success, as nested chains.
std::shared_ptr<core::IRunnable> OnSuccess(std::vector<std::shared_ptr<core::IRunnable>> links) {
  // Folds from the back: for a, b, c the tail starts as c, becomes b -> c, then a -> (b -> c). The
  // list must not be empty, since back() and rbegin() + 1 need at least one link.
  std::shared_ptr<core::IRunnable> tail = links.back();
  for (auto it = links.rbegin() + 1; it != links.rend(); ++it) {
    auto chain = ToChain(*it);
    chain->ThenOnSuccess(tail);
    tail = chain;
  }
  return tail;
}

}  // namespace

ProcessMoveActionChain::ProcessMoveActionChain(
    std::shared_ptr<EnsureEmptyPendingMove> ensure,
    std::shared_ptr<SaveDeskSelectionCommand> desk_selection,
    std::shared_ptr<CreateMoveCommand> create, std::shared_ptr<ClientMoveCommand> apply,
    std::shared_ptr<SendMoveCommand> send,
    std::shared_ptr<UpdateScoreContributionCommand> contribution)
    : CommandChain(std::move(ensure)) {
  // The desk selection has to be stored before create matches it against the listed moves. Create
  // then sets the pending move that apply checks and places, and contribution still reads that
  // pending move at the end.
  ThenOnSuccess(OnSuccess({std::move(desk_selection), std::move(create), std::move(apply),
                           std::move(send), std::move(contribution)}));
}

TakeChain::TakeChain(std::shared_ptr<ClientTakeCommand> take, std::shared_ptr<SendTakeCommand> send)
    : CommandChain(std::move(take)) {
  ThenOnSuccess(std::move(send));
}

RedoMoveAfterSyncChain::RedoMoveAfterSyncChain(
    std::shared_ptr<AssignMoveForResendingCommand> assign, std::shared_ptr<ClientMoveCommand> apply,
    std::shared_ptr<SendMoveCommand> send, std::shared_ptr<ClearPendingMoveCommand> clear)
    : CommandChain(std::move(assign)) {
  // Assign comes first because apply takes its move from the pending slot that assign fills.
  auto apply_then = ToChain(std::move(apply));
  apply_then->Then(std::move(send), std::move(clear));
  ThenOnSuccess(std::move(apply_then));
}

// The key is read in the initializer list, while start still owns its command; the body moves it
// away.
GameStartChain::GameStartChain(std::shared_ptr<CheckGameStartReadableCommand> check,
                               std::shared_ptr<DespawnBonesAndCloseBoneyardCommand> clear,
                               std::shared_ptr<HandleGameStartCommand> start)
    : CommandChain(std::move(check)), key_(start->GetResponseKey()) {
  auto clear_then = ToChain(std::move(clear));
  // Then, not ThenOnSuccess: the start is not made conditional on the clearing having succeeded.
  clear_then->Then(std::shared_ptr<core::IRunnable>(std::move(start)));
  ThenOnSuccess(std::move(clear_then));
}

SyncChain::SyncChain(std::shared_ptr<CheckSyncReadableCommand> check,
                     std::shared_ptr<DespawnBonesAndCloseBoneyardCommand> clear,
                     std::shared_ptr<HandleSyncCommand> sync,
                     std::shared_ptr<ArmRedoAfterSyncCommand> arm)
    : CommandChain(std::move(check)), key_(sync->GetResponseKey()) {
  // The redo is armed only after a successful sync, because arming looks at the desk to see
  // whether the move is already there. A failed check stops the chain before the table is cleared.
  auto sync_then = ToChain(std::move(sync));
  sync_then->ThenOnSuccess(std::move(arm));
  auto clear_then = ToChain(std::move(clear));
  clear_then->Then(std::shared_ptr<core::IRunnable>(std::move(sync_then)));
  ThenOnSuccess(std::move(clear_then));
}

ProcessReceivedMoveChain::ProcessReceivedMoveChain(
    std::shared_ptr<HandleMoveCommand> receive, std::shared_ptr<RenderMoveCommand> render,
    std::shared_ptr<UpdateScoreContributionCommand> contribution)
    : CommandChain(std::move(receive)), key_(core::ResponseKey::Move()) {
  ThenOnSuccess(OnSuccess({std::move(render), std::move(contribution)}));
}

}  // namespace game
