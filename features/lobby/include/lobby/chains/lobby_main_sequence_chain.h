#pragma once
// The enter-lobby sequence, run on every EnterToLobbySignal. Frame loop only.
//
// A run cancels the previous run (and its queued-events loop), waits with the given token until
// the player id is known, binds the gate on the first run of this object, shows the wheel when
// a bought spin is still to be played, then (once the gate is open) the purchases notice,
// waits for "Lobby_Main" to be shown, updates the daily-chest progress and starts the queued
// events without waiting for them. Every wait after the player id uses the run's token; a
// cancellation anywhere (a newer run, a closed gate, the end of the lobby scene) ends the run
// quietly. Any other failure reaches the caller.

#include <memory>
#include <optional>

#include "core/models/player_global_data.h"
#include "core/scenes/scene_awaiter.h"
#include "core/scenes/scene_transition_controller.h"
#include "engine/cancellation.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/task.h"
#include "lobby/actions/lobby_actions.h"
#include "lobby/api/neighbour_commands.h"
#include "lobby/commands/bind_lobby_actions_command.h"
#include "lobby/commands/handle_queued_events_command.h"

namespace lobby {

class LobbyMainSequenceChain final {
 public:
  using Inject =
      engine::Inject<IUpdateChestProgressCommand, ILobbyActions, HandleQueuedEventsCommand,
                     BindLobbyActionsCommand, core::SceneTransitionController, core::ISceneAwaiter,
                     ICheckRoulettePaymentCommand, core::IPlayerGlobalData, engine::FrameLoop>;
  LobbyMainSequenceChain(std::shared_ptr<IUpdateChestProgressCommand> chest_progress,
                         std::shared_ptr<ILobbyActions> gate,
                         std::shared_ptr<HandleQueuedEventsCommand> queued_events,
                         std::shared_ptr<BindLobbyActionsCommand> bind_actions,
                         std::shared_ptr<core::SceneTransitionController> scenes,
                         std::shared_ptr<core::ISceneAwaiter> scene_awaiter,
                         std::shared_ptr<ICheckRoulettePaymentCommand> roulette_payment,
                         std::shared_ptr<core::IPlayerGlobalData> player,
                         std::shared_ptr<engine::FrameLoop> loop);
  ~LobbyMainSequenceChain();

  engine::Task<void> Execute(engine::CancellationToken token);

  // Method injection: the container's scope ends a run with the lobby scene.
  void Construct(engine::Container& container) { scope_ = container.ScopeToken(); }

 private:
  engine::Task<void> Run(engine::CancellationToken token, engine::CancellationToken run);

  std::shared_ptr<IUpdateChestProgressCommand> chest_progress_;
  std::shared_ptr<ILobbyActions> gate_;
  std::shared_ptr<HandleQueuedEventsCommand> queued_events_;
  std::shared_ptr<BindLobbyActionsCommand> bind_actions_;
  std::shared_ptr<core::SceneTransitionController> scenes_;
  std::shared_ptr<core::ISceneAwaiter> scene_awaiter_;
  std::shared_ptr<ICheckRoulettePaymentCommand> roulette_payment_;
  std::shared_ptr<core::IPlayerGlobalData> player_;
  std::shared_ptr<engine::FrameLoop> loop_;
  engine::CancellationToken scope_;
  std::optional<engine::CancellationSource> run_source_;
  bool did_bind_actions_ = false;
};

}  // namespace lobby
