#pragma once
// The table's own steps around the server's messages: clearing the table before a deal or a
// resynchronisation, the resynchronisation itself, and placing a received move. Game context;
// frame loop only.

#include <array>
#include <memory>

#include "core/startup/application_state.h"
#include "core/startup/game_settings.h"
#include "engine/container.h"
#include "engine/signal_bus.h"
#include "table/commands/game_command.h"
#include "table/commands/take_commands.h"
#include "table/model/active_turn.h"
#include "table/model/boneyard.h"
#include "table/model/desk.h"
#include "table/model/players.h"
#include "table/protocol/game_message_command.h"
#include "table/protocol/server_messages.h"
#include "table/room/game_room_sender.h"
#include "table/sending/send_commands.h"
#include "wire/messaging/response_cache.h"

namespace game {

// Empties the desk, every hand and revealed row and the boneyard's view, closes the boneyard,
// forgets the local draws, then asks every bone view to check it was given back.
class DespawnBonesAndCloseBoneyardCommand final : public GameCommand {
 public:
  using Inject = engine::Inject<IDesk, IPlayers, IBoneyard, LocalDraws, engine::SignalBus>;
  DespawnBonesAndCloseBoneyardCommand(std::shared_ptr<IDesk> desk,
                                      std::shared_ptr<IPlayers> players,
                                      std::shared_ptr<IBoneyard> boneyard,
                                      std::shared_ptr<LocalDraws> draws,
                                      std::shared_ptr<engine::SignalBus> bus)
      : desk_(std::move(desk)),
        players_(std::move(players)),
        boneyard_(std::move(boneyard)),
        draws_(std::move(draws)),
        bus_(std::move(bus)) {}
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IDesk> desk_;
  std::shared_ptr<IPlayers> players_;
  std::shared_ptr<IBoneyard> boneyard_;
  std::shared_ptr<LocalDraws> draws_;
  std::shared_ptr<engine::SignalBus> bus_;
};

// The whole table as the server has it, after the clearing: the pending move is kept for the
// replay once the local turn is back (RedoAfterSyncWatch); hands, boneyard slots, desk and the
// running flag are rebuilt with the three movement durations at zero (restored afterwards, also
// when the content is malformed). Announced draws are forgotten: the server announces again after a
// sync.
class HandleSyncCommand final : public protocol::HandleGameMessageCommand<protocol::SyncMessage> {
 public:
  using Inject = engine::Inject<core::IResponseCache, IPlayers, IDesk, IBoneyard, IActiveTurn,
                                core::GameSettings, core::ApplicationState, IGameRoomSender>;
  HandleSyncCommand(std::shared_ptr<core::IResponseCache> responses,
                    std::shared_ptr<IPlayers> players, std::shared_ptr<IDesk> desk,
                    std::shared_ptr<IBoneyard> boneyard, std::shared_ptr<IActiveTurn> turn,
                    std::shared_ptr<core::GameSettings> settings,
                    std::shared_ptr<core::ApplicationState> state,
                    std::shared_ptr<IGameRoomSender> resync)
      : HandleGameMessageCommand(std::move(responses), std::move(resync)),
        players_(std::move(players)),
        desk_(std::move(desk)),
        boneyard_(std::move(boneyard)),
        turn_(std::move(turn)),
        settings_(std::move(settings)),
        state_(std::move(state)) {}

  core::ExecutionResult Execute() override;

 protected:
  void HandleMessage(const protocol::SyncMessage& message) override;

 private:
  std::shared_ptr<IPlayers> players_;
  std::shared_ptr<IDesk> desk_;
  std::shared_ptr<IBoneyard> boneyard_;
  std::shared_ptr<IActiveTurn> turn_;
  std::shared_ptr<core::GameSettings> settings_;
  std::shared_ptr<core::ApplicationState> state_;
  std::array<float, 3> backup_{};
};

// Places the received PendingMove: UnavailableMove for no move; a parent the desk does not
// hold is a table out of step with the server, so it asks for a resynchronisation and fails
// (UnavailableMove) rather than guessing; Unspecified without an active player (logged); an
// opponent loses its last hidden bone, the local player the bone itself (BoneNotFound when
// its hand lacks it).
class RenderMoveCommand final : public GameCommand {
 public:
  using Inject = engine::Inject<IActiveTurn, IPlayers, IDesk, IGameRoomSender>;
  RenderMoveCommand(std::shared_ptr<IActiveTurn> turn, std::shared_ptr<IPlayers> players,
                    std::shared_ptr<IDesk> desk, std::shared_ptr<IGameRoomSender> sender)
      : turn_(std::move(turn)),
        players_(std::move(players)),
        desk_(std::move(desk)),
        sender_(std::move(sender)) {}
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IActiveTurn> turn_;
  std::shared_ptr<IPlayers> players_;
  std::shared_ptr<IDesk> desk_;
  std::shared_ptr<IGameRoomSender> sender_;
};

}  // namespace game
