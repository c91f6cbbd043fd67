/*
 * Takes the selected ongoing tournament from the choice of a boost to the request for a room.
 * Choosing a boost may first require a rewarded advert, and the choice is stored on the tournament
 * itself. The play chain later reads that boost's stake to check the player's balances, and only
 * then preloads scenes and asks for the room.
 */
#include "tournaments/commands/play_commands.h"

#include <functional>

#include "core/scenes/scene_names.h"
#include "core/signals/scene_signals.h"
#include "engine/task_delays.h"
#include "wire/connection/connection_signals.h"

namespace tournaments {

using core::ExecutionResult;
using core::FailureReason;

ChangeSelectedBoostCommand::ChangeSelectedBoostCommand(
    std::shared_ptr<ITournamentsCollection> tournaments,
    std::shared_ptr<core::IPlayerGlobalData> player, std::shared_ptr<core::IShowRewardedAd> advert,
    std::shared_ptr<engine::FrameLoop> loop, std::shared_ptr<engine::SignalBus> signal_bus)
    : tournaments_(std::move(tournaments)),
      player_(std::move(player)),
      advert_(std::move(advert)),
      loop_(std::move(loop)),
      signal_bus_(std::move(signal_bus)) {}

ChangeSelectedBoostCommand::~ChangeSelectedBoostCommand() {
  if (waiting_) waiting_->Cancel();
}

// Works on a copy of the pending index, so a press made during the advert cannot change which
// boost this run selects. The pending index is spent only on success.
engine::Task<ExecutionResult> ChangeSelectedBoostCommand::Execute() {
  const int index = pending_index_;
  if (index < 0) co_return ExecutionResult::Failure(FailureReason::CommandWasNotInitialized);
  const auto tournament = tournaments_->SelectedOngoingTournament();
  if (tournament == nullptr || index >= static_cast<int>(tournament->AvailableBoosts().size())) {
    co_return ExecutionResult::Failure(FailureReason::Unspecified);
  }
  if (waiting_) waiting_->Cancel();  // the earlier run ends as cancelled
  auto source = std::make_shared<engine::CancellationSource>();
  waiting_ = source;

  const auto boost = tournament->AvailableBoosts()[static_cast<std::size_t>(index)];
  // A boost that needs no advert, or whose advert the player has already watched, is selected at
  // once.
  if (!boost->DoesBetRequireAd() || player_->WatchedAdForTournamentBoost()) {
    tournament->SetSelectedWinBoostIndex(index);
    pending_index_ = -1;
    co_return ExecutionResult::Success();
  }

  // Locals: the scene (and this command) may go while the advert is up.
  auto player = player_;
  auto loop = loop_;
  auto signal_bus = signal_bus_;
  const std::string details(core::SceneNames::TournamentDetails);
  // Leaving the details screen cancels the advert and the confirmation wait alike. The handler
  // holds the source and not the command, which may be gone by then.
  engine::Disposable left = signal_bus->Subscribe<core::SceneDeactivatedSignal>(
      [source, details](const core::SceneDeactivatedSignal& s) {
        if (s.SceneName() == details) source->Cancel();
      });
  boost->SetIsWaiting(true);
  // Starts as cancelled, so the empty handler for cancellation below leaves the right result.
  ExecutionResult result = ExecutionResult::Failure(FailureReason::CommandCancelled);
  try {
    // The end of the advert alone does not grant the boost: the player's watched flag must also
    // turn true within kConfirmTimeout.
    co_await advert_->Execute(kPlacement, source->Token());
    std::function<bool()> confirmed = [player] { return player->WatchedAdForTournamentBoost(); };
    auto wait = engine::WaitUntil(*loop, std::move(confirmed), source->Token());
    co_await engine::WithTimeout(*loop, std::move(wait), kConfirmTimeout);
    result = ExecutionResult::Success();
  } catch (const engine::TaskTimedOut&) {
    result = ExecutionResult::Failure(FailureReason::Unspecified);
  } catch (const engine::TaskCancelled&) {
  }
  boost->SetIsWaiting(false);
  left.Dispose();
  if (result.IsSuccess()) {
    tournament->SetSelectedWinBoostIndex(index);
    pending_index_ = -1;
  }
  co_return result;
}

// Checks each stake entry and stops at the first shortfall; nothing is deducted here. For a stake
// of 500 coins and 2 tickets, a player with 500 coins and 1 ticket passes the coins, then gets the
// purchase message for tickets and a failure.
ExecutionResult EnsureSufficientFundsCommand::Execute() {
  const auto tournament = tournaments_->SelectedOngoingTournament();
  if (tournament == nullptr) return ExecutionResult::Failure(FailureReason::Unspecified);
  const auto boost = tournament->SelectedBoost();
  if (boost == nullptr) return ExecutionResult::Success();  // no boosts: no stake
  for (const auto& entry : boost->Bet()) {
    const auto type = entry->RewardType();
    int balance = 0;
    if (type == core::RewardType::Coins) {
      balance = player_->CoinsBalance();
    } else if (type == core::RewardType::Tickets) {
      balance = player_->TicketsBalance();
    } else {
      // Other reward types have no balance to compare here, so they do not block play.
      continue;
    }
    if (balance >= entry->Value()) continue;
    signal_bus_->Fire(matchmaking::InstantBuyMessage(type));
    return ExecutionResult::Failure(FailureReason::InsufficientFunds);
  }
  return ExecutionResult::Success();
}

ExecutionResult StartCreatingTournamentRoomCommand::Execute() {
  signal_bus_->Fire(core::StartCreatingRoomSignal::Tournament());
  return ExecutionResult::Success();
}

// The connecting flag goes up before the funds check and comes down again if that check fails.
// Room creation starts only after the preload has succeeded.
DispatchPlaySignalChain::DispatchPlaySignalChain(
    std::shared_ptr<EnableConnectingFlagCommand> enable,
    std::shared_ptr<EnsureSufficientFundsCommand> funds,
    std::shared_ptr<DisableConnectingFlagCommand> disable,
    std::shared_ptr<matchmaking::PreloadScenesCommand> preload,
    std::shared_ptr<StartCreatingTournamentRoomCommand> start)
    : CommandChain(std::move(enable)) {
  preload_ = core::ToChain(std::move(preload));
  preload_->ThenOnSuccess(std::move(start));
  funds_ = core::ToChain(std::move(funds));
  funds_->Then(preload_, std::move(disable));
  Then(funds_);
}

}  // namespace tournaments
