#pragma once
// The handlers of the server's game messages: each reads its cached message whole (a payload
// that does not read is logged as "Error handling " and the key and changes nothing; where a
// Sync can mend the table, a Sync is asked for) and mirrors it in the table's models. A fault found
// while applying (an actor at no seat, no active player) throws, so the handler fails with the same
// log line and keeps what it applied before the fault. Game context; frame loop only, one message
// at a time in arrival order.

#include <memory>

#include "core/analytics/analytic_events.h"
#include "core/records/game_creation.h"
#include "core/records/reward.h"
#include "core/startup/application_state.h"
#include "engine/container.h"
#include "engine/signal_bus.h"
#include "table/commands/take_commands.h"
#include "table/handlers/room_notice_handlers.h"
#include "table/model/active_turn.h"
#include "table/model/boneyard.h"
#include "table/model/players.h"
#include "table/model/room_data.h"
#include "table/model/table_sounds.h"
#include "table/protocol/game_message_command.h"
#include "table/protocol/server_messages.h"
#include "table/room/game_room_sender.h"
#include "table/sending/send_commands.h"
#include "wire/messaging/response_cache.h"

namespace game {

using protocol::HandleGameMessageCommand;

// A new round (after the table was cleared): the local hand, the running flag, the boneyard's
// deal and rest, and one hidden bone per dealt bone in each seated opponent's hand; then the
// analytics game start with the game record's choices and the room's bet currency.
class HandleGameStartCommand final : public HandleGameMessageCommand<protocol::StartGameMessage> {
 public:
  static constexpr int DeckSize = 28;
  using Inject =
      engine::Inject<core::IResponseCache, IPlayers, IBoneyard, core::ApplicationState,
                     core::IGameCreation, IRoomData, core::IAnalyticEvents, IGameRoomSender>;
  HandleGameStartCommand(std::shared_ptr<core::IResponseCache> responses,
                         std::shared_ptr<IPlayers> players, std::shared_ptr<IBoneyard> boneyard,
                         std::shared_ptr<core::ApplicationState> state,
                         std::shared_ptr<core::IGameCreation> creation,
                         std::shared_ptr<IRoomData> room,
                         std::shared_ptr<core::IAnalyticEvents> analytics,
                         std::shared_ptr<IGameRoomSender> resync)
      : HandleGameMessageCommand(std::move(responses), std::move(resync)),
        players_(std::move(players)),
        boneyard_(std::move(boneyard)),
        state_(std::move(state)),
        creation_(std::move(creation)),
        room_(std::move(room)),
        analytics_(std::move(analytics)) {}

 protected:
  void HandleMessage(const protocol::StartGameMessage& message) override;

 private:
  std::shared_ptr<IPlayers> players_;
  std::shared_ptr<IBoneyard> boneyard_;
  std::shared_ptr<core::ApplicationState> state_;
  std::shared_ptr<core::IGameCreation> creation_;
  std::shared_ptr<IRoomData> room_;
  std::shared_ptr<core::IAnalyticEvents> analytics_;
};

// Whose turn starts: the pending move, the listed moves, the branch scores and the selections
// are reset, the previous player's timer stops and the new one's starts. An actor at no seat
// leaves nobody active and fails.
class HandleTurnStartCommand final : public HandleGameMessageCommand<protocol::StartTurnMessage> {
 public:
  using Inject =
      engine::Inject<core::IResponseCache, IActiveTurn, IPlayers, LocalDraws, IGameRoomSender>;
  HandleTurnStartCommand(std::shared_ptr<core::IResponseCache> responses,
                         std::shared_ptr<IActiveTurn> turn, std::shared_ptr<IPlayers> players,
                         std::shared_ptr<LocalDraws> draws, std::shared_ptr<IGameRoomSender> resync)
      : HandleGameMessageCommand(std::move(responses), std::move(resync)),
        turn_(std::move(turn)),
        players_(std::move(players)),
        draws_(std::move(draws)) {}

 protected:
  void HandleMessage(const protocol::StartTurnMessage& message) override;

 private:
  std::shared_ptr<IActiveTurn> turn_;
  std::shared_ptr<IPlayers> players_;
  std::shared_ptr<LocalDraws> draws_;
};

// The local player's legal moves; the boneyard closes, and bones announced for an earlier draw
// are forgotten (a player who may place has nothing left to draw).
class HandleAvailableMovesCommand final
    : public HandleGameMessageCommand<protocol::AvailableMovesMessage> {
 public:
  using Inject = engine::Inject<core::IResponseCache, IActiveTurn, IBoneyard, IGameRoomSender>;
  HandleAvailableMovesCommand(std::shared_ptr<core::IResponseCache> responses,
                              std::shared_ptr<IActiveTurn> turn,
                              std::shared_ptr<IBoneyard> boneyard,
                              std::shared_ptr<IGameRoomSender> resync)
      : HandleGameMessageCommand(std::move(responses), std::move(resync)),
        turn_(std::move(turn)),
        boneyard_(std::move(boneyard)) {}

 protected:
  void HandleMessage(const protocol::AvailableMovesMessage& message) override;

 private:
  std::shared_ptr<IActiveTurn> turn_;
  std::shared_ptr<IBoneyard> boneyard_;
};

// A move made: kept as PendingMove for RenderMoveCommand; the active player's timer stops.
class HandleMoveCommand final : public HandleGameMessageCommand<protocol::MoveMessage> {
 public:
  using Inject = engine::Inject<core::IResponseCache, IActiveTurn, IGameRoomSender>;
  HandleMoveCommand(std::shared_ptr<core::IResponseCache> responses,
                    std::shared_ptr<IActiveTurn> turn, std::shared_ptr<IGameRoomSender> resync)
      : HandleGameMessageCommand(std::move(responses), std::move(resync)), turn_(std::move(turn)) {}

 protected:
  void HandleMessage(const protocol::MoveMessage& message) override;

 private:
  std::shared_ptr<IActiveTurn> turn_;
};

// The active player passes (its pass stream fires); fails without an active player.
class HandlePassCommand final : public HandleGameMessageCommand<protocol::PassMessage> {
 public:
  using Inject = engine::Inject<core::IResponseCache, IActiveTurn>;
  HandlePassCommand(std::shared_ptr<core::IResponseCache> responses,
                    std::shared_ptr<IActiveTurn> turn)
      : HandleGameMessageCommand(std::move(responses)), turn_(std::move(turn)) {}

 protected:
  void HandleMessage(const protocol::PassMessage& message) override;

 private:
  std::shared_ptr<IActiveTurn> turn_;
};

// The bones the local player will draw, in order; the boneyard opens.
class HandleOpenBoneyardCommand final
    : public HandleGameMessageCommand<protocol::OpenBoneyardMessage> {
 public:
  using Inject = engine::Inject<core::IResponseCache, IBoneyard, IGameRoomSender>;
  HandleOpenBoneyardCommand(std::shared_ptr<core::IResponseCache> responses,
                            std::shared_ptr<IBoneyard> boneyard,
                            std::shared_ptr<IGameRoomSender> resync)
      : HandleGameMessageCommand(std::move(responses), std::move(resync)),
        boneyard_(std::move(boneyard)) {}

 protected:
  void HandleMessage(const protocol::OpenBoneyardMessage& message) override;

 private:
  std::shared_ptr<IBoneyard> boneyard_;
};

// A draw from a slot: the slot empties (BoneDraw plays); an opponent gains a hidden bone; the
// local player draws its next announced bone, or asks for a resynchronisation when none is
// left. A Take of a slot the local player already drew itself this turn is its own draw coming
// back and changes nothing.
class HandleTakeCommand final : public HandleGameMessageCommand<protocol::TakeMessage> {
 public:
  using Inject = engine::Inject<core::IResponseCache, IBoneyard, IActiveTurn, IPlayers, LocalDraws,
                                IGameRoomSender, engine::Optional<ITableSoundPlayer>>;
  HandleTakeCommand(std::shared_ptr<core::IResponseCache> responses,
                    std::shared_ptr<IBoneyard> boneyard, std::shared_ptr<IActiveTurn> turn,
                    std::shared_ptr<IPlayers> players, std::shared_ptr<LocalDraws> draws,
                    std::shared_ptr<IGameRoomSender> sender,
                    std::shared_ptr<ITableSoundPlayer> sounds)
      : HandleGameMessageCommand(std::move(responses), sender),
        boneyard_(std::move(boneyard)),
        turn_(std::move(turn)),
        players_(std::move(players)),
        draws_(std::move(draws)),
        sender_(std::move(sender)),
        sounds_(std::move(sounds)) {}

 protected:
  void HandleMessage(const protocol::TakeMessage& message) override;

 private:
  std::shared_ptr<IBoneyard> boneyard_;
  std::shared_ptr<IActiveTurn> turn_;
  std::shared_ptr<IPlayers> players_;
  std::shared_ptr<LocalDraws> draws_;
  std::shared_ptr<IGameRoomSender> sender_;
  std::shared_ptr<ITableSoundPlayer> sounds_;
};

// The round's end: nobody is active; each player's hand is revealed front first, the local
// player's own bones in hand order, an opponent's hidden bones replaced by the ids the server
// names. An entry for a seat without a player fails there; earlier entries stay revealed.
class HandleEndRoundCommand final : public HandleGameMessageCommand<protocol::EndRoundMessage> {
 public:
  using Inject = engine::Inject<core::IResponseCache, IPlayers, IActiveTurn>;
  HandleEndRoundCommand(std::shared_ptr<core::IResponseCache> responses,
                        std::shared_ptr<IPlayers> players, std::shared_ptr<IActiveTurn> turn)
      : HandleGameMessageCommand(std::move(responses)),
        players_(std::move(players)),
        turn_(std::move(turn)) {}

 protected:
  void HandleMessage(const protocol::EndRoundMessage& message) override;

 private:
  std::shared_ptr<IPlayers> players_;
  std::shared_ptr<IActiveTurn> turn_;
};

// Reason 0 (the room was closed) shows the room-closed notice; other reasons nothing here.
class HandleKickReasonCommand final : public HandleGameMessageCommand<protocol::KickReasonMessage> {
 public:
  using Inject = engine::Inject<core::IResponseCache, engine::SignalBus, KickNotice>;
  HandleKickReasonCommand(std::shared_ptr<core::IResponseCache> responses,
                          std::shared_ptr<engine::SignalBus> bus,
                          std::shared_ptr<KickNotice> notice)
      : HandleGameMessageCommand(std::move(responses)),
        bus_(std::move(bus)),
        notice_(std::move(notice)) {}

 protected:
  void HandleMessage(const protocol::KickReasonMessage& message) override;

 private:
  std::shared_ptr<engine::SignalBus> bus_;
  std::shared_ptr<KickNotice> notice_;
};

}  // namespace game
