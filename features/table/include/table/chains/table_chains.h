#pragma once
// The table's chains. Each link runs only when the one before it succeeded unless said
// otherwise; a chain stops silently at its first failing link and reports success to its
// runner. The server-message chains name the key of their handler, so a runner can be made
// from the chain alone. Frame loop only.

#include <memory>

#include "core/commands/command_chain.h"
#include "engine/container.h"
#include "table/chains/redo_after_sync.h"
#include "table/commands/move_commands.h"
#include "table/commands/selection_commands.h"
#include "table/commands/take_commands.h"
#include "table/commands/update_turn_commands.h"
#include "table/handlers/round_handlers.h"
#include "table/handlers/table_commands.h"
#include "table/sending/send_commands.h"
#include "wire/messaging/handle_response_command.h"

namespace game {

// The sent move: EnsureEmptyPendingMove, SaveDeskSelectionCommand, CreateMoveCommand,
// ClientMoveCommand (applied before it is sent), SendMoveCommand,
// UpdateScoreContributionCommand.
class ProcessMoveActionChain final : public core::CommandChain {
 public:
  using Inject = engine::Inject<EnsureEmptyPendingMove, SaveDeskSelectionCommand, CreateMoveCommand,
                                ClientMoveCommand, SendMoveCommand, UpdateScoreContributionCommand>;
  ProcessMoveActionChain(std::shared_ptr<EnsureEmptyPendingMove> ensure,
                         std::shared_ptr<SaveDeskSelectionCommand> desk_selection,
                         std::shared_ptr<CreateMoveCommand> create,
                         std::shared_ptr<ClientMoveCommand> apply,
                         std::shared_ptr<SendMoveCommand> send,
                         std::shared_ptr<UpdateScoreContributionCommand> contribution);
};

// A boneyard click: ClientTakeCommand, then SendTakeCommand.
class TakeChain final : public core::CommandChain {
 public:
  using Inject = engine::Inject<ClientTakeCommand, SendTakeCommand>;
  TakeChain(std::shared_ptr<ClientTakeCommand> take, std::shared_ptr<SendTakeCommand> send);
};

// Run by RedoAfterSyncWatch once the local turn after a Sync has its legal moves:
// AssignMoveForResendingCommand, ClientMoveCommand; then SendMoveCommand when the rebuilt
// table accepted the move, ClearPendingMoveCommand when not.
class RedoMoveAfterSyncChain final : public core::CommandChain, public core::IResponseKeyProvider {
 public:
  using Inject = engine::Inject<AssignMoveForResendingCommand, ClientMoveCommand, SendMoveCommand,
                                ClearPendingMoveCommand>;
  RedoMoveAfterSyncChain(std::shared_ptr<AssignMoveForResendingCommand> assign,
                         std::shared_ptr<ClientMoveCommand> apply,
                         std::shared_ptr<SendMoveCommand> send,
                         std::shared_ptr<ClearPendingMoveCommand> clear);
  core::ResponseKey GetResponseKey() const override { return core::ResponseKey::Sync(); }
};

using CheckGameStartReadableCommand =
    protocol::CheckMessageReadableCommand<protocol::StartGameMessage>;
using CheckSyncReadableCommand = protocol::CheckMessageReadableCommand<protocol::SyncMessage>;

// StartGame: when the message reads whole, the table is cleared, then always
// HandleGameStartCommand; an unreadable one leaves the table as it was.
class GameStartChain final : public core::CommandChain, public core::IResponseKeyProvider {
 public:
  using Inject = engine::Inject<CheckGameStartReadableCommand, DespawnBonesAndCloseBoneyardCommand,
                                HandleGameStartCommand>;
  GameStartChain(std::shared_ptr<CheckGameStartReadableCommand> check,
                 std::shared_ptr<DespawnBonesAndCloseBoneyardCommand> clear,
                 std::shared_ptr<HandleGameStartCommand> start);
  core::ResponseKey GetResponseKey() const override { return key_; }

 private:
  core::ResponseKey key_;
};

// Sync: when the message reads whole, the table is cleared, then always HandleSyncCommand,
// and once it applied, the redo watch is armed with the saved move. An unreadable Sync leaves
// the table as it was (one log line, a new Sync asked for).
class SyncChain final : public core::CommandChain, public core::IResponseKeyProvider {
 public:
  using Inject = engine::Inject<CheckSyncReadableCommand, DespawnBonesAndCloseBoneyardCommand,
                                HandleSyncCommand, ArmRedoAfterSyncCommand>;
  SyncChain(std::shared_ptr<CheckSyncReadableCommand> check,
            std::shared_ptr<DespawnBonesAndCloseBoneyardCommand> clear,
            std::shared_ptr<HandleSyncCommand> sync, std::shared_ptr<ArmRedoAfterSyncCommand> arm);
  core::ResponseKey GetResponseKey() const override { return key_; }

 private:
  core::ResponseKey key_;
};

// Move: HandleMoveCommand, RenderMoveCommand, UpdateScoreContributionCommand.
class ProcessReceivedMoveChain final : public core::CommandChain,
                                       public core::IResponseKeyProvider {
 public:
  using Inject =
      engine::Inject<HandleMoveCommand, RenderMoveCommand, UpdateScoreContributionCommand>;
  ProcessReceivedMoveChain(std::shared_ptr<HandleMoveCommand> receive,
                           std::shared_ptr<RenderMoveCommand> render,
                           std::shared_ptr<UpdateScoreContributionCommand> contribution);
  core::ResponseKey GetResponseKey() const override { return key_; }

 private:
  core::ResponseKey key_;
};

}  // namespace game
