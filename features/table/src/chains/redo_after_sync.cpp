/*
 * Holds a move kept for resending until the table is ready for it again after a sync, then runs
 * the redo action. Arm starts the wait, a turn start for the local player advances it, and the
 * next available moves message ends it with the redo. The order matters: moves that arrive before
 * the turn start are ignored. Another player's turn, a bone already on the desk or the deadline
 * ends the wait through Drop, which also forgets the move.
 */
#include "table/chains/redo_after_sync.h"

#include <algorithm>

#include "engine/task_delays.h"
#include "wire/messaging/response_key.h"

namespace game {

RedoAfterSyncWatch::RedoAfterSyncWatch(std::shared_ptr<core::INetworkEventsHub> hub,
                                       std::shared_ptr<IActiveTurn> turn,
                                       std::shared_ptr<IPlayers> players,
                                       std::shared_ptr<IDesk> desk,
                                       std::shared_ptr<core::IRunnable> redo,
                                       engine::FrameLoop& loop, engine::Seconds wait)
    : hub_(std::move(hub)),
      turn_(std::move(turn)),
      players_(std::move(players)),
      desk_(std::move(desk)),
      redo_(std::move(redo)),
      loop_(loop),
      wait_(wait) {}

RedoAfterSyncWatch::~RedoAfterSyncWatch() {
  RedoAfterSyncWatch::Dispose();
}

void RedoAfterSyncWatch::Initialize() {
  // A second call must not subscribe twice, or each event would be handled twice. Dispose empties
  // the list, so the watch can be initialized again afterwards.
  if (!subscriptions_.empty()) return;
  subscriptions_.push_back(
      hub_->Subscribe(core::ResponseKey::TurnStart(), [this] { OnTurnStart(); }));
  subscriptions_.push_back(
      hub_->Subscribe(core::ResponseKey::AvailableMoves(), [this] { OnAvailableMoves(); }));
}

void RedoAfterSyncWatch::Dispose() {
  for (engine::Disposable& subscription : subscriptions_) subscription.Dispose();
  subscriptions_.clear();
  StopDeadline();
  stage_ = Stage::Idle;
}

void RedoAfterSyncWatch::Arm() {
  // Arming again starts over; the earlier deadline is cancelled first so it cannot drop the move
  // now being waited for.
  StopDeadline();
  stage_ = Stage::Idle;
  const Move move = turn_->MoveToResendAfterSync();
  if (move == Move::Empty()) return;
  const auto& placed = desk_->PlacedBones();
  const bool on_desk = std::any_of(placed.begin(), placed.end(), [&](const BoneOnDesk& bone) {
    return bone.ID() == move.BoneID();
  });
  if (on_desk) return Drop();  // the server had the move before the connection went
  stage_ = Stage::AwaitingTurn;
  engine::FireAndForget(DropAfterWait(deadline_.Token()), "Redo after sync wait");
}

void RedoAfterSyncWatch::OnTurnStart() {
  if (stage_ == Stage::Idle) return;
  if (turn_->ActivePlayer() != &players_->LocalPlayer()) return Drop();
  stage_ = Stage::AwaitingMoves;
}

void RedoAfterSyncWatch::OnAvailableMoves() {
  if (stage_ != Stage::AwaitingMoves) return;
  StopDeadline();
  // Idle is set before the run, so a stage set by an Arm during the redo is not overwritten.
  stage_ = Stage::Idle;
  redo_->Run();
}

void RedoAfterSyncWatch::Drop() {
  StopDeadline();
  stage_ = Stage::Idle;
  turn_->SetMoveToResendAfterSync(Move::Empty());
}

void RedoAfterSyncWatch::StopDeadline() {
  deadline_.Cancel();
  // The next Arm needs a token that is not already cancelled.
  deadline_ = engine::CancellationSource();
}

engine::Task<void> RedoAfterSyncWatch::DropAfterWait(engine::CancellationToken token) {
  try {
    // A named local: GCC 12 may destroy a temporary made inside a co_await expression twice.
    auto wait = engine::Delay(loop_, wait_, token, engine::TimeKind::Unscaled);
    co_await std::move(wait);
  } catch (const engine::TaskCancelled&) {
    co_return;
  }
  // Covers a cancel that did not surface as an exception; otherwise an old wait could drop a newer
  // move.
  if (token.IsCancelled()) co_return;
  Drop();
}

}  // namespace game
