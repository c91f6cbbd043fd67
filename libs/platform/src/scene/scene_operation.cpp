/*
 * Gives callers a handle on a scene operation that may finish later. The state sits behind a
 * shared pointer: the scene name, the result, the waiting callbacks and a completion source.
 * Complete stores the result first, then runs the callbacks, then resolves the source; a callback
 * added after completion runs at once.
 */
#include "engine/scene/scene_operation.h"

#include <stdexcept>
#include <utility>

#include "engine/log.h"

namespace engine {

std::string_view SceneStatusName(SceneStatus status) {
  switch (status) {
    case SceneStatus::kDone:
      return "done";
    case SceneStatus::kUnknownScene:
      return "unknown scene";
    case SceneStatus::kAlreadyLoaded:
      return "already loaded";
    case SceneStatus::kNotLoaded:
      return "not loaded";
    case SceneStatus::kFailed:
      return "failed";
    case SceneStatus::kAborted:
      return "aborted";
  }
  return "?";
}

SceneOperation::SceneOperation(std::string scene) : state_(std::make_shared<State>()) {
  state_->scene = std::move(scene);
}

SceneOperation SceneOperation::Completed(SceneResult result) {
  // The name is copied into the operation here, because the next line moves the result away.
  SceneOperation operation(result.scene);
  operation.Complete(std::move(result));
  return operation;
}

const SceneResult& SceneOperation::Result() const {
  if (!state_->done) {
    throw std::logic_error("Result() of the scene operation on '" + state_->scene +
                           "' before it completed");
  }
  return state_->result;
}

void SceneOperation::OnCompleted(std::function<void(const SceneResult&)> on_completed) const {
  if (!on_completed) return;
  if (state_->done) {
    try {
      on_completed(state_->result);
    } catch (...) {
      LogCurrentException(log_channels::kScenes,
                          "scene operation callback of '" + state_->scene + "'");
    }
    return;
  }
  state_->callbacks.push_back(std::move(on_completed));
}

void SceneOperation::Complete(SceneResult result) const {
  // The first result wins: a later call changes nothing and runs no callbacks.
  if (state_->done) return;
  auto state = state_;  // a callback may drop the last other handle
  state->done = true;
  state->result = std::move(result);
  // The list is taken out before the loop and done is already set, so a callback that calls
  // OnCompleted has its new one run at once instead of growing the list being walked.
  auto callbacks = std::move(state->callbacks);
  state->callbacks.clear();
  for (auto& callback : callbacks) {
    try {
      callback(state->result);
    } catch (...) {
      LogCurrentException(log_channels::kScenes,
                          "scene operation callback of '" + state->scene + "'");
    }
  }
  state->source.TrySetResult(state->result);
}

}  // namespace engine
