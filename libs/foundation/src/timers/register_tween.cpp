#include "core/timers/register_tween.h"

#include <cmath>
#include <memory>

namespace core {

void RegisterTween(ITaskTracker& task_tracker, engine::Tween tween, std::string id,
                   bool start_immediately, bool report_progress) {
  struct State {
    ITaskTracker& tracker;
    std::string id;
    bool did_start = false;
    bool did_stop = false;
  };
  // An ended tween would never stop the task again.
  if (!tween.IsActive()) return;
  auto state = std::make_shared<State>(State{task_tracker, std::move(id)});
  if (start_immediately) {
    state->did_start = true;
    state->tracker.StartTask(state->id);
  }
  tween.OnPlay([state] {
    if (state->did_start) return;
    state->did_start = true;
    state->tracker.StartTask(state->id);
  });
  const auto stop = [state] {
    // A tween killed before it ever played has nothing to stop.
    if (state->did_stop || !state->did_start) return;
    state->did_stop = true;
    state->tracker.StopTask(state->id);
  };
  tween.OnComplete(stop);
  tween.OnKill(stop);
  if (report_progress) {
    // The manager drops a finished tween's callbacks, so this handle does not keep it alive.
    tween.OnUpdate([state, tween] {
      const double duration = tween.Duration(true).count();
      const double elapsed = tween.Elapsed(true).count();
      const float progress =
          duration > 0.0 && std::isfinite(duration) ? static_cast<float>(elapsed / duration) : 0.0f;
      state->tracker.ReportProgress(state->id, progress);
    });
  }
}

}  // namespace core
