/*
 * Loads and unloads scenes as awaitable tasks, and asks loaded scenes to switch on or off by
 * firing signals. The activate and deactivate commands only fire and return. SceneReportAsyncChain
 * wraps such a command and waits on the same bus until the named scene reports back or the time
 * runs out.
 */
#include "core/scenes/async_scene_commands.h"

#include "core/log/debug.h"
#include "core/signals/scene_signals.h"
#include "engine/task_delays.h"

namespace core::next {
namespace {

// Fires the request, then waits for the scene's report of type TReport for at most `timeout`.
template <class TReport, class Fire>
engine::Task<void> RequestAndAwaitReport(engine::SignalBus& bus, engine::FrameLoop& loop,
                                         engine::Seconds timeout, std::string name,
                                         engine::CancellationToken token, Fire fire) {
  // Checked before anything is sent, so a call that is already cancelled fires no request.
  token.ThrowIfCancelled();
  engine::TimeoutController timer(loop, engine::TimeKind::Scaled);
  // Listening starts before the request: a scene that answers at once is heard.
  engine::Task<TReport> report = bus.First<TReport>(
      [name](const TReport& signal) { return signal.SceneName() == name; }, timer.Timeout(timeout));
  fire(name);
  try {
    co_await std::move(report);
    timer.Reset();
  } catch (const engine::TaskCancelled&) {
    if (!timer.IsTimeout()) throw;  // the bus went away: not a time-out
    // A time-out counts as cancellation if the token was cancelled meanwhile. Otherwise it is
    // swallowed, and the caller resumes just as if the report had arrived.
    if (token.IsCancelled()) throw;
  }
}

}  // namespace

engine::Task<bool> LoadSceneCommand::Execute(std::string scene_name,
                                             engine::CancellationToken token) {
  token.ThrowIfCancelled();
  if (scene_manager_->IsLoadedInEngine(scene_name)) co_return true;
  // The manager already has this scene on record though the engine does not show it loaded, so no
  // second load starts and the answer is false.
  if (scene_manager_->DidLoadScene(scene_name)) co_return false;
  engine::SceneOperation load = scene_manager_->LoadAdditiveAsync(scene_name);
  const engine::SceneResult result = co_await load.Wait();
  if (!result.Ok()) {
    Debug::LogWarning("Scene \"" + result.scene +
                      "\" did not load: " + std::string(engine::SceneStatusName(result.status)));
  }
  co_return result.Ok();
}

engine::Task<void> UnloadSceneCommand::Execute(std::string name, engine::CancellationToken token) {
  std::optional<engine::SceneOperation> unload = scene_manager_->UnloadScene(name);
  // No operation means there is nothing to wait for, and the task ends normally.
  if (!unload) co_return;
  co_await engine::WithCancellation(unload->Wait(), std::move(token));
}

void ActivateLoadedSceneCommand::Execute(std::string name) {
  ActivateSceneSignal signal(std::move(name));
  signal_bus_->Fire(signal);
}

void DeactivateLoadedSceneCommand::Execute(std::string name) {
  Execute(std::pair<std::string, bool>(std::move(name), false));
}

void DeactivateLoadedSceneCommand::Execute(std::pair<std::string, bool> name_and_immediately) {
  DeactivateSceneSignal signal(std::move(name_and_immediately.first), name_and_immediately.second);
  signal_bus_->Fire(signal);
}

// Not a coroutine itself: it hands everything to the helper's task. The bus and loop go by
// reference and must outlive that task, while the lambda keeps its own copy of command_.
template <class Command, class ReportSignal>
engine::Task<void> SceneReportAsyncChain<Command, ReportSignal>::Execute(
    std::string name, engine::CancellationToken token) {
  return RequestAndAwaitReport<ReportSignal>(
      *signal_bus_, *loop_, timeout_, std::move(name), std::move(token),
      [command = command_](const std::string& scene) { command->Execute(scene); });
}

// The template's body lives in this source file, so each command and report pair used elsewhere
// needs its instantiation here.
template class SceneReportAsyncChain<ActivateLoadedSceneCommand, SceneActivatedSignal>;
template class SceneReportAsyncChain<DeactivateLoadedSceneCommand, SceneDeactivatedSignal>;

}  // namespace core::next
