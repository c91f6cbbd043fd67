#pragma once
// The details scene's road to a tournament game: choosing a boost (through a rewarded advert
// when its stake needs one), the funds check of the chosen stake, the connecting flag, and the
// play chain that asks the connection manager for a tournament room. Frame loop only.
//
// A tournament without boosts plays without one: the funds check passes and the room gets
// boost 1 and no ticket stake.

#include <memory>

#include "core/adverts/rewarded_advert.h"
#include "core/commands/async_command.h"
#include "core/commands/command_chain.h"
#include "core/commands/runnable_command.h"
#include "core/models/player_global_data.h"
#include "engine/cancellation.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/signal_bus.h"
#include "matchmaking/api/room_road.h"
#include "tournaments/model/tournaments_collection.h"

namespace tournaments {

// Selects a boost of the selected ongoing tournament. A stake that needs an advert, while the
// player model has no watched advert yet, shows the "_boost" advert and waits for the server to
// confirm it (the flag turning true) for at most kConfirmTimeout after the advert ends; the
// boost shows as waiting meanwhile. Another press, or leaving "Tournaments Info", cancels a
// waiting run (Failure CommandCancelled); a time-out is Failure(Unspecified). Either way the
// selection stays what it was.
class ChangeSelectedBoostCommand final : public core::RunnableAsyncCommand {
 public:
  static constexpr const char* kPlacement = "_boost";
  static constexpr engine::Seconds kConfirmTimeout{10.0};

  using Inject = engine::Inject<ITournamentsCollection, core::IPlayerGlobalData,
                                core::IShowRewardedAd, engine::FrameLoop, engine::SignalBus>;
  ChangeSelectedBoostCommand(std::shared_ptr<ITournamentsCollection> tournaments,
                             std::shared_ptr<core::IPlayerGlobalData> player,
                             std::shared_ptr<core::IShowRewardedAd> advert,
                             std::shared_ptr<engine::FrameLoop> loop,
                             std::shared_ptr<engine::SignalBus> signal_bus);
  ~ChangeSelectedBoostCommand() override;

  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::TournamentDetails;
  }
  engine::Task<core::ExecutionResult> Execute() override;
  void RunFromValue(int index, core::RunCallback on_run = {}) {
    pending_index_ = index;
    Run(std::move(on_run));
  }

 private:
  std::shared_ptr<ITournamentsCollection> tournaments_;
  std::shared_ptr<core::IPlayerGlobalData> player_;
  std::shared_ptr<core::IShowRewardedAd> advert_;
  std::shared_ptr<engine::FrameLoop> loop_;
  std::shared_ptr<engine::SignalBus> signal_bus_;
  int pending_index_ = -1;
  std::shared_ptr<engine::CancellationSource> waiting_;  // of the run waiting for its advert
};

// Walks the stake of the selected boost: the first coins or tickets entry above the balance
// offers the instant buy of that currency and fails with InsufficientFunds.
class EnsureSufficientFundsCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<ITournamentsCollection, core::IPlayerGlobalData, engine::SignalBus>;
  EnsureSufficientFundsCommand(std::shared_ptr<ITournamentsCollection> tournaments,
                               std::shared_ptr<core::IPlayerGlobalData> player,
                               std::shared_ptr<engine::SignalBus> signal_bus)
      : tournaments_(std::move(tournaments)),
        player_(std::move(player)),
        signal_bus_(std::move(signal_bus)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<ITournamentsCollection> tournaments_;
  std::shared_ptr<core::IPlayerGlobalData> player_;
  std::shared_ptr<engine::SignalBus> signal_bus_;
};

class SetConnectingFlagCommand : public core::RunnableCommand {
 public:
  SetConnectingFlagCommand(std::shared_ptr<matchmaking::IConnectingState> state, bool value)
      : state_(std::move(state)), value_(value) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override {
    state_->SetIsConnecting(value_);
    return core::ExecutionResult::Success();
  }

 private:
  std::shared_ptr<matchmaking::IConnectingState> state_;
  bool value_;
};

class EnableConnectingFlagCommand final : public SetConnectingFlagCommand {
 public:
  using Inject = engine::Inject<matchmaking::IConnectingState>;
  explicit EnableConnectingFlagCommand(std::shared_ptr<matchmaking::IConnectingState> state)
      : SetConnectingFlagCommand(std::move(state), true) {}
};

class DisableConnectingFlagCommand final : public SetConnectingFlagCommand {
 public:
  using Inject = engine::Inject<matchmaking::IConnectingState>;
  explicit DisableConnectingFlagCommand(std::shared_ptr<matchmaking::IConnectingState> state)
      : SetConnectingFlagCommand(std::move(state), false) {}
};

class StartCreatingTournamentRoomCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<engine::SignalBus>;
  explicit StartCreatingTournamentRoomCommand(std::shared_ptr<engine::SignalBus> signal_bus)
      : signal_bus_(std::move(signal_bus)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<engine::SignalBus> signal_bus_;
};

// The flag on; then the funds check: on failure the flag off, on success the scene preload and
// then the room request.
class DispatchPlaySignalChain final : public core::CommandChain {
 public:
  using Inject = engine::Inject<EnableConnectingFlagCommand, EnsureSufficientFundsCommand,
                                DisableConnectingFlagCommand, matchmaking::PreloadScenesCommand,
                                StartCreatingTournamentRoomCommand>;
  DispatchPlaySignalChain(std::shared_ptr<EnableConnectingFlagCommand> enable,
                          std::shared_ptr<EnsureSufficientFundsCommand> funds,
                          std::shared_ptr<DisableConnectingFlagCommand> disable,
                          std::shared_ptr<matchmaking::PreloadScenesCommand> preload,
                          std::shared_ptr<StartCreatingTournamentRoomCommand> start);

 private:
  std::shared_ptr<core::CommandChain> funds_;
  std::shared_ptr<core::CommandChain> preload_;
};

}  // namespace tournaments
