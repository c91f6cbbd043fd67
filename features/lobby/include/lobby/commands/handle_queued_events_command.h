#pragma once
// Shows the popups that wait for an idle lobby, one at a time and through the gate: the
// daily-chest popup once per push of operation 74, and the rate-us popup when the server asks
// for it. Frame loop only.
//
// Execute(token) loops until the token is cancelled: it waits for the first of a daily-chest
// push (at once when an unprocessed one is cached) and the rate-us request (checked once per
// frame), the daily chest first when both are ready; then until "Lobby_Main" is shown and the
// gate is open; then runs the matching gate action. A push is marked processed once its popup
// has run, or at once when the daily-chest popup is already open. A cancellation ends the loop
// quietly; any other failure ends it and reaches the caller.

#include <memory>

#include "core/commands/next_commands.h"
#include "core/scenes/scene_transition_controller.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "lobby/actions/lobby_actions.h"
#include "lobby/models/rate_us_model.h"
#include "wire/messaging/response_cache.h"

namespace lobby {

class HandleQueuedEventsCommand final : public core::next::IActionCommandAsync<> {
 public:
  using Inject = engine::Inject<core::IResponseCache, core::INetworkEventsHub, ILobbyActions,
                                core::SceneTransitionController, IRateUsModel, engine::FrameLoop>;
  HandleQueuedEventsCommand(std::shared_ptr<core::IResponseCache> responses,
                            std::shared_ptr<core::INetworkEventsHub> events,
                            std::shared_ptr<ILobbyActions> gate,
                            std::shared_ptr<core::SceneTransitionController> scenes,
                            std::shared_ptr<IRateUsModel> rate_us,
                            std::shared_ptr<engine::FrameLoop> loop)
      : responses_(std::move(responses)),
        events_(std::move(events)),
        gate_(std::move(gate)),
        scenes_(std::move(scenes)),
        rate_us_(std::move(rate_us)),
        loop_(std::move(loop)) {}

  engine::Task<void> Execute(engine::CancellationToken token) override;

 private:
  std::shared_ptr<core::IResponseCache> responses_;
  std::shared_ptr<core::INetworkEventsHub> events_;
  std::shared_ptr<ILobbyActions> gate_;
  std::shared_ptr<core::SceneTransitionController> scenes_;
  std::shared_ptr<IRateUsModel> rate_us_;
  std::shared_ptr<engine::FrameLoop> loop_;
};

}  // namespace lobby
