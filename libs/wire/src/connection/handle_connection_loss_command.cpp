/*
 * Decides what the player sees after the connection is lost. On the login screen nothing happens,
 * and during a match or on the game-over scene the loss is just reported to analytics. Elsewhere
 * the coroutine waits a limited time for a connected state and, if none comes, reports the loss
 * and returns to the login screen.
 */
#include "wire/connection/handle_connection_loss_command.h"

#include <functional>
#include <utility>

#include "core/scenes/scene_names.h"
#include "engine/log.h"
#include "engine/task_delays.h"

namespace core::connection {

HandleConnectionLossCommand::HandleConnectionLossCommand(
    std::shared_ptr<IGameRunningState> application_state,
    std::shared_ptr<IConnectionLossScenes> scene_transition,
    std::shared_ptr<INetworkStateAdapter> network_state,
    std::shared_ptr<IConnectionTasks> connection_tasks, std::shared_ptr<IAnalyticEvents> analytics,
    std::shared_ptr<engine::FrameLoop> loop, std::shared_ptr<ConnectionTimings> timings)
    : application_state_(std::move(application_state)),
      scene_transition_(std::move(scene_transition)),
      network_state_(std::move(network_state)),
      connection_tasks_(std::move(connection_tasks)),
      analytics_(std::move(analytics)),
      loop_(std::move(loop)),
      reconnect_timeout_(timings->reconnect_timeout) {}

engine::Task<ExecutionResult> HandleConnectionLossCommand::Execute() {
  if (scene_transition_->IsActive(SceneNames::LoginScreen)) co_return ExecutionResult::Success();

  if (application_state_->IsGameRunning() || scene_transition_->IsActive(SceneNames::GameOver)) {
    analytics_->InGameDisconnect();
    co_return ExecutionResult::Success();
  }

  // Whichever comes first: the time-out, or a connected state (checked once per frame).
  const double deadline = loop_->UnscaledNow() + reconnect_timeout_.count();
  // The condition copies raw pointers, and the code after the wait uses members again, so this
  // command has to stay alive until the task ends.
  auto* loop = loop_.get();
  auto* state = network_state_.get();
  // A named condition: GCC 12 may destroy a temporary made inside a co_await expression twice.
  std::function<bool()> back_or_late = [loop, state, deadline] {
    return IsConnected(state->State()) || loop->UnscaledNow() >= deadline;
  };
  // With a time-out of 15 s and a start at 100 s, the wait ends at the first check at or after 115
  // s, or earlier on a connected state.
  co_await engine::WaitUntil(*loop_, std::move(back_or_late));

  // The wait does not tell which condition ended it, so the state is read again; a connection that
  // returns right at the deadline still counts.
  if (!IsConnected(network_state_->State())) {
    engine::Log::Channel(engine::log_channels::kNet)
        .Warn("The connection did not come back in {} s: back to the login screen",
              reconnect_timeout_.count());
    analytics_->OutOfGameDisconnect();
    // Done before loading, so the two new scenes are not deactivated with the old ones.
    scene_transition_->DeactivateAllActiveScenes();
    scene_transition_->LoadAndActivate(SceneNames::Lobby_Background);
    scene_transition_->LoadAndActivate(SceneNames::LoginScreen);
  }
  co_return ExecutionResult::Success();
}

}  // namespace core::connection
