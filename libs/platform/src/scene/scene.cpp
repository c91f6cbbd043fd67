/*
 * Runs the lifecycle of the behaviours in one scene: Awake and OnEnable, then Start, then Update
 * per frame, and OnDisable and OnDestroy at the end. Flags on the behaviour record how far it has
 * come and keep Awake and Start from running twice. Hooks go through Guarded(), so one that throws
 * is logged and the others still run. Passes that call hooks walk a copy of behaviours_, since a
 * hook may add or destroy behaviours.
 */
#include "engine/scene/scene.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/log.h"

namespace engine {

Scene::Scene(std::string name, std::unique_ptr<Container> container)
    : name_(std::move(name)), container_(std::move(container)) {}

Scene::~Scene() {
  // Behaviours go first, so their last hooks run before lifetime_ ends.
  DestroyAll();
  lifetime_.End();
}

template <typename F>
void Scene::Guarded(const char* hook, F&& f) {
  try {
    f();
  } catch (...) {
    LogCurrentException(log_channels::kScenes, "scene '" + name_ + "' " + hook);
  }
}

SceneBehaviour& Scene::AddBehaviour(std::shared_ptr<SceneBehaviour> behaviour) {
  if (!behaviour) throw std::invalid_argument("AddBehaviour of nothing in scene '" + name_ + "'");
  // Destroying clears scene_, so destroyed_ is tested as well to keep a destroyed behaviour from
  // being added again.
  if (behaviour->scene_ != nullptr || behaviour->destroyed_) {
    throw std::logic_error("A behaviour belongs to one scene (adding it to '" + name_ + "')");
  }
  if (tearing_down_) {
    throw std::logic_error("AddBehaviour to scene '" + name_ + "', which is unloading");
  }
  behaviour->scene_ = this;
  behaviours_.push_back(behaviour);
  // Before AwakenPending() has run, the behaviour just waits in the list. Start is left to the
  // next RunStarts().
  if (awake_) Awaken(*behaviour);
  return *behaviour;
}

void Scene::Awaken(SceneBehaviour& behaviour) {
  if (behaviour.awake_ || behaviour.destroyed_) return;
  // Set before the hook, so an Awake that throws is not tried again.
  behaviour.awake_ = true;
  Guarded("Awake", [&] { behaviour.Awake(); });
  if (behaviour.enabled_ && !behaviour.destroyed_) {
    Guarded("OnEnable", [&] { behaviour.OnEnable(); });
  }
}

void Scene::AwakenPending() {
  // Set before the walk: a behaviour added by an Awake hook is not in the snapshot, and
  // AddBehaviour() then wakes it itself.
  awake_ = true;
  const auto snapshot = behaviours_;
  for (const auto& behaviour : snapshot) Awaken(*behaviour);
}

void Scene::RunStarts() {
  const auto snapshot = behaviours_;
  for (const auto& b : snapshot) {
    if (tearing_down_) return;
    // A disabled behaviour stays unstarted and gets its Start in the first pass after it is
    // enabled.
    if (b->destroyed_ || !b->awake_ || b->started_ || !b->enabled_) continue;
    b->started_ = true;
    Guarded("Start", [&] { b->Start(); });
  }
}

void Scene::RunUpdates(const FrameTime& time) {
  const auto snapshot = behaviours_;
  for (const auto& b : snapshot) {
    if (tearing_down_) return;
    // A behaviour added during this frame's Start hooks has not started yet, so its first Update
    // waits for the next frame.
    if (b->destroyed_ || !b->started_ || !b->enabled_) continue;
    Guarded("Update", [&] { b->Update(time); });
  }
  Compact();
}

void Scene::Destroy(SceneBehaviour& behaviour) {
  if (behaviour.scene_ != this || behaviour.destroyed_) return;
  // Keep the object alive while its hooks run, whoever else drops it.
  std::shared_ptr<SceneBehaviour> keep;
  for (const auto& b : behaviours_) {
    if (b.get() == &behaviour) keep = b;
  }
  if (behaviour.awake_ && behaviour.enabled_) {
    Guarded("OnDisable", [&] { behaviour.OnDisable(); });
  }
  // Set before OnDestroy, so a Destroy() call from that hook returns at once. scene_ is cleared
  // later so the hook can still reach its scene.
  behaviour.destroyed_ = true;
  if (behaviour.awake_) Guarded("OnDestroy", [&] { behaviour.OnDestroy(); });
  behaviour.scene_ = nullptr;
  Compact();
}

void Scene::DestroyAll() {
  const auto snapshot = behaviours_;
  // Goes backwards in two passes: with A added before B, the calls are B.OnDisable, A.OnDisable,
  // B.OnDestroy, A.OnDestroy.
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    auto& b = **it;
    if (!b.destroyed_ && b.awake_ && b.enabled_) Guarded("OnDisable", [&] { b.OnDisable(); });
  }
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    auto& b = **it;
    if (b.destroyed_) continue;
    b.destroyed_ = true;
    if (b.awake_) Guarded("OnDestroy", [&] { b.OnDestroy(); });
    b.scene_ = nullptr;
  }
  behaviours_.clear();
}

void Scene::Compact() {
  std::erase_if(behaviours_, [](const auto& b) { return b->destroyed_; });
}

std::size_t Scene::BehaviourCount() const {
  return static_cast<std::size_t>(std::count_if(behaviours_.begin(), behaviours_.end(),
                                                [](const auto& b) { return !b->destroyed_; }));
}

void SceneBehaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is kept even when no hook runs; Awaken() reads it later to decide on OnEnable.
  if (scene_ == nullptr || !awake_ || destroyed_) return;
  if (enabled) {
    scene_->Guarded("OnEnable", [&] { OnEnable(); });
  } else {
    scene_->Guarded("OnDisable", [&] { OnDisable(); });
  }
}

}  // namespace engine
