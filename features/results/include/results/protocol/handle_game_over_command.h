#pragma once
// Fills the results model from the cached game-over event, on every activation of "GameOver":
// rows in place order (a stable sort) with each player's identity from the table, the 2-second
// entry animation, the cashback sectors and whether the wheel is offered (the flag and exactly
// five sectors), then GameOverHandledSignal. A top-level read that fails stops silently after
// the reset; a later fault is thrown, so the handling base logs it, leaving what came before.
// Frame loop only.

#include <memory>

#include "engine/cancellation.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/signal_bus.h"
#include "results/model/game_over.h"
#include "table/api/players.h"
#include "wire/messaging/handle_response_command.h"

namespace results {

class HandleGameOverCommand final : public core::HandleResponseCommand {
 public:
  static constexpr int CashbackRewardCount = 5;
  static constexpr double kEntryAnimationSeconds = 2.0;

  using Inject = engine::Inject<core::IResponseCache, GameOver, game::IPlayers,
                                game::IPlayersReactive, engine::FrameLoop, engine::SignalBus>;
  HandleGameOverCommand(std::shared_ptr<core::IResponseCache> responses,
                        std::shared_ptr<GameOver> model, std::shared_ptr<game::IPlayers> players,
                        std::shared_ptr<game::IPlayersReactive> players_reactive,
                        std::shared_ptr<engine::FrameLoop> loop,
                        std::shared_ptr<engine::SignalBus> signal_bus);
  ~HandleGameOverCommand() override;

  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 protected:
  void Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) override;

 private:
  void StartEntryAnimation();

  std::shared_ptr<GameOver> model_;
  std::shared_ptr<game::IPlayers> players_;
  std::shared_ptr<game::IPlayersReactive> players_reactive_;
  std::shared_ptr<engine::FrameLoop> loop_;
  std::shared_ptr<engine::SignalBus> signal_bus_;
  // The running animation's timer; a new event restarts it instead of letting the earlier
  // timer end the new animation early.
  engine::CancellationSource animation_;
};

}  // namespace results
