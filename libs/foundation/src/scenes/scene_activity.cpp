/*
 * Runs a completion callback at once after Start, or keeps one until Start; a later deferral
 * replaces it, and OnDestroy drops it and ends lifetime_.
 */
#include "core/scenes/scene_activity.h"

#include <utility>

namespace core {

void SceneActivityBehaviour::Start() {
  did_start_ = true;
  if (auto kept = std::exchange(on_start_, {})) kept();
}

void SceneActivityBehaviour::OnDestroy() {
  on_start_ = {};
  lifetime_.End();
}

void SceneActivityBehaviour::CompleteOrDefer(const std::function<void()>& on_complete) {
  if (!on_complete) return;
  if (did_start_) {
    on_complete();
  } else {
    on_start_ = on_complete;
  }
}

}  // namespace core
