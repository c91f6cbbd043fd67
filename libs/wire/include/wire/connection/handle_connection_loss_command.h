#pragma once
// The application-wide reaction to LostConnectionSignal. Frame loop only.
//
// - The login screen is shown: nothing (it handles connections itself).
// - A match is running or the results screen is shown: only the "in_game_disconnect" event
//   (the table has its own reconnection handling).
// - Otherwise it waits up to reconnect_timeout (scaled frame time) for a connected state,
//   checked once per frame; when none came it counts "out_of_game_disconnect", hides every
//   shown scene and shows "Lobby_Background" and then "Login".
// Always succeeds. Every firing starts its own run; the connection manager keeps retrying
// during the wait, so a connection back in time leaves the user where they were.

#include <memory>

#include "core/analytics/analytic_events.h"
#include "core/commands/async_command.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "wire/connection/connection_environment.h"
#include "wire/connection/connection_settings.h"
#include "wire/connection/connection_tasks.h"
#include "wire/connection/network_state_adapter.h"

namespace core::connection {

class HandleConnectionLossCommand final : public RunnableAsyncCommand {
 public:
  using Inject =
      engine::Inject<IGameRunningState, IConnectionLossScenes, INetworkStateAdapter,
                     IConnectionTasks, IAnalyticEvents, engine::FrameLoop, ConnectionTimings>;
  HandleConnectionLossCommand(std::shared_ptr<IGameRunningState> application_state,
                              std::shared_ptr<IConnectionLossScenes> scene_transition,
                              std::shared_ptr<INetworkStateAdapter> network_state,
                              std::shared_ptr<IConnectionTasks> connection_tasks,
                              std::shared_ptr<IAnalyticEvents> analytics,
                              std::shared_ptr<engine::FrameLoop> loop,
                              std::shared_ptr<ConnectionTimings> timings);

  engine::Task<ExecutionResult> Execute() override;
  ExecutionContext GetAllowedContext() const override { return ExecutionContext::Any; }

 private:
  std::shared_ptr<IGameRunningState> application_state_;
  std::shared_ptr<IConnectionLossScenes> scene_transition_;
  std::shared_ptr<INetworkStateAdapter> network_state_;
  std::shared_ptr<IConnectionTasks> connection_tasks_;  // held, not used
  std::shared_ptr<IAnalyticEvents> analytics_;
  std::shared_ptr<engine::FrameLoop> loop_;
  engine::Seconds reconnect_timeout_;
};

}  // namespace core::connection
