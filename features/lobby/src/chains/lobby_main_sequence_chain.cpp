/*
 * Runs the steps that follow entry to the lobby in a fixed order, from waiting for a player id to
 * starting the queued events. The gate's listeners are bound before its first use, because an
 * empty slot returns a cancelled task and that would end the run. A new Execute() cancels the
 * previous run.
 */
#include "lobby/chains/lobby_main_sequence_chain.h"

#include <functional>
#include <string>

#include "core/scenes/scene_names.h"
#include "engine/task_delays.h"

namespace lobby {

LobbyMainSequenceChain::LobbyMainSequenceChain(
    std::shared_ptr<IUpdateChestProgressCommand> chest_progress,
    std::shared_ptr<ILobbyActions> gate, std::shared_ptr<HandleQueuedEventsCommand> queued_events,
    std::shared_ptr<BindLobbyActionsCommand> bind_actions,
    std::shared_ptr<core::SceneTransitionController> scenes,
    std::shared_ptr<core::ISceneAwaiter> scene_awaiter,
    std::shared_ptr<ICheckRoulettePaymentCommand> roulette_payment,
    std::shared_ptr<core::IPlayerGlobalData> player, std::shared_ptr<engine::FrameLoop> loop)
    : chest_progress_(std::move(chest_progress)),
      gate_(std::move(gate)),
      queued_events_(std::move(queued_events)),
      bind_actions_(std::move(bind_actions)),
      scenes_(std::move(scenes)),
      scene_awaiter_(std::move(scene_awaiter)),
      roulette_payment_(std::move(roulette_payment)),
      player_(std::move(player)),
      loop_(std::move(loop)) {}

LobbyMainSequenceChain::~LobbyMainSequenceChain() {
  if (run_source_) run_source_->Cancel();
}

engine::Task<void> LobbyMainSequenceChain::Execute(engine::CancellationToken token) {
  if (run_source_) run_source_->Cancel();
  // Linked to the caller's token, so the run stops when either the caller cancels or a newer
  // Execute() does.
  run_source_.emplace(engine::CancellationSource::CreateLinked({token}));
  return Run(std::move(token), run_source_->Token());
}

engine::Task<void> LobbyMainSequenceChain::Run(engine::CancellationToken token,
                                               engine::CancellationToken run) {
  try {
    // The scope ends every wait with the lobby scene, before this object goes.
    co_await engine::BindToScope(scope_);
    if (player_->PlayerId() == 0) {
      auto player = player_;
      // Conditions are named: GCC 12 mishandles capturing lambdas made inside co_await.
      std::function<bool()> known = [player] { return player->PlayerId() != 0; };
      // Waits on the caller's token, not on run: a superseded entry still gets as far as the
      // binding below and stops at the check after it.
      co_await engine::WaitUntil(*loop_, std::move(known), token);
    }
    if (!did_bind_actions_) {
      // Set before the call, so of several entries that were waiting for the player, one binds.
      did_bind_actions_ = true;
      bind_actions_->Execute();
    }
    run.ThrowIfCancelled();

    if (co_await roulette_payment_->Execute(run)) {
      co_await gate_->ShowRoulettePopup(run);
    }

    auto gate = gate_;
    std::function<bool()> open = [gate] { return gate->Awaiting(); };
    // A closed gate would answer the next call with a cancelled task and cut off the remaining
    // steps, so wait until it is open.
    co_await engine::WaitUntil(*loop_, std::move(open), run);
    co_await gate_->PurchasesAvailableAgain(run);

    if (!scenes_->IsActive(core::SceneNames::Lobby_Main)) {
      co_await scene_awaiter_->WaitForActivateScene(std::string(core::SceneNames::Lobby_Main), run);
    }
    co_await chest_progress_->Execute(run);

    // The run finishes without waiting for the events, but they carry its token, so a newer entry
    // cancels them too.
    engine::FireAndForget(queued_events_->Execute(run), "Queued lobby events");
  } catch (const engine::TaskCancelled&) {
    // A newer entry, a closed gate or the end of the lobby scene: the run ends quietly.
  }
}

}  // namespace lobby
