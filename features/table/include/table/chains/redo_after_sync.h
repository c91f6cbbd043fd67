#pragma once
// The replay of a move the connection lost. A Sync that has been applied arms the watch with
// the move it saved (MoveToResendAfterSync); the watch keeps it until the server's own turn
// start for the local player and the legal moves after it have been handled, in the Sync's
// frame or any later one, and then runs the redo (RedoMoveAfterSyncChain) once. It drops the move
// when the server has moved on: the rebuilt desk already holds the bone, a turn starts for another
// player, or nothing has come within the wait. Frame loop only.

#include <memory>
#include <vector>

#include "core/commands/command.h"
#include "engine/cancellation.h"
#include "engine/container.h"
#include "engine/disposable.h"
#include "engine/frame_loop.h"
#include "engine/initializable.h"
#include "engine/task.h"
#include "engine/time_kind.h"
#include "table/commands/game_command.h"
#include "table/model/active_turn.h"
#include "table/model/desk.h"
#include "table/model/players.h"
#include "wire/messaging/response_cache.h"

namespace game {

class RedoAfterSyncWatch final : public engine::IInitializable, public engine::IDisposable {
 public:
  // How long an armed move waits for the local turn (unscaled time).
  static constexpr engine::Seconds kDefaultWait{10};

  RedoAfterSyncWatch(std::shared_ptr<core::INetworkEventsHub> hub,
                     std::shared_ptr<IActiveTurn> turn, std::shared_ptr<IPlayers> players,
                     std::shared_ptr<IDesk> desk, std::shared_ptr<core::IRunnable> redo,
                     engine::FrameLoop& loop, engine::Seconds wait = kDefaultWait);
  ~RedoAfterSyncWatch() override;

  // Listens to StartTurn and AvailableMoves; bound after their handlers' runners, so it sees
  // each message once the handler has applied it.
  void Initialize() override;
  void Dispose() override;

  // After a Sync was applied: waits with its saved move, or drops it at once when the desk
  // holds the bone already.
  void Arm();
  bool IsWaiting() const { return stage_ != Stage::Idle; }

 private:
  enum class Stage { Idle, AwaitingTurn, AwaitingMoves };
  void OnTurnStart();
  void OnAvailableMoves();
  void Drop();
  void StopDeadline();
  engine::Task<void> DropAfterWait(engine::CancellationToken token);

  std::shared_ptr<core::INetworkEventsHub> hub_;
  std::shared_ptr<IActiveTurn> turn_;
  std::shared_ptr<IPlayers> players_;
  std::shared_ptr<IDesk> desk_;
  std::shared_ptr<core::IRunnable> redo_;
  engine::FrameLoop& loop_;
  engine::Seconds wait_;
  Stage stage_ = Stage::Idle;
  engine::CancellationSource deadline_;
  std::vector<engine::Disposable> subscriptions_;
};

// The sync chain's last link: arms the watch once the Sync has been applied.
class ArmRedoAfterSyncCommand final : public GameCommand {
 public:
  using Inject = engine::Inject<RedoAfterSyncWatch>;
  explicit ArmRedoAfterSyncCommand(std::shared_ptr<RedoAfterSyncWatch> watch)
      : watch_(std::move(watch)) {}
  core::ExecutionResult Execute() override {
    watch_->Arm();
    return core::ExecutionResult::Success();
  }

 private:
  std::shared_ptr<RedoAfterSyncWatch> watch_;
};

}  // namespace game
