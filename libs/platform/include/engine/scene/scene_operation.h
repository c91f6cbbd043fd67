#pragma once
// SceneOperation: a load or unload under way, and its outcome.
//
// Frame loop only. An operation is a handle: copies share one outcome. It completes once, on
// a later frame than the request (or at once when the request is refused); then its callbacks
// run in the order they were given, then the tasks waiting on it resume. Failures are results,
// never exceptions.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/completion_source.h"
#include "engine/task.h"

namespace engine {

enum class SceneStatus {
  kDone,           // the scene was loaded, or unloaded
  kUnknownScene,   // no scene of that name is registered
  kAlreadyLoaded,  // a load of a scene that is loaded or loading already
  kNotLoaded,      // an unload of a scene that is not loaded
  kFailed,         // building the scene threw; nothing of it was kept
  kAborted,        // the scene engine went away before the request was carried out
};

std::string_view SceneStatusName(SceneStatus status);

struct SceneResult {
  std::string scene;
  SceneStatus status = SceneStatus::kDone;
  std::string error;  // the reason, for kFailed

  bool Ok() const { return status == SceneStatus::kDone; }
};

class SceneOperation {
 public:
  // An operation that has completed already with this outcome.
  static SceneOperation Completed(SceneResult result);

  const std::string& SceneName() const { return state_->scene; }
  bool IsDone() const { return state_->done; }
  // The outcome of a completed operation; std::logic_error before that.
  const SceneResult& Result() const;

  // The outcome as a task; any number of times, before or after completion.
  Task<SceneResult> Wait() const { return state_->source.Task(); }
  // Runs on_completed with the outcome once the operation completes (at once when it has).
  // A callback that throws is logged; the others still run.
  void OnCompleted(std::function<void(const SceneResult&)> on_completed) const;

 private:
  friend class SceneEngine;
  struct State {
    std::string scene;
    bool done = false;
    SceneResult result;
    std::vector<std::function<void(const SceneResult&)>> callbacks;
    TaskCompletionSource<SceneResult> source;
  };

  explicit SceneOperation(std::string scene);
  void Complete(SceneResult result) const;

  std::shared_ptr<State> state_;
};

}  // namespace engine
