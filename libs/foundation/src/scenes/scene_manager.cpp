/*
 * Starts additive scene loads and unloads, and tracks the requested scenes by name in
 * loaded_scenes_. A name enters the set before its load starts and leaves on UnloadScene, on the
 * engine's unloaded event or after a failed load, so DidLoadScene is already true while a scene is
 * still loading.
 */
#include "core/scenes/scene_manager.h"

namespace core {

SceneManager::SceneManager(engine::SceneEngine& engine, engine::Container& project_container)
    : engine_(engine),
      project_container_(project_container),
      loaded_scenes_(std::make_shared<std::set<std::string, std::less<>>>()) {
  unloaded_subscription_ =
      engine_.Unloaded().Subscribe([this](const std::string& name) { RemoveIfLoaded(name); });
}

engine::SceneOperation SceneManager::LoadAdditiveAsync(const std::string& name) {
  loaded_scenes_->insert(name);
  engine::SceneLoadOptions options;
  options.parent = &project_container_;
  engine::SceneOperation operation = engine_.LoadSceneAsync(name, std::move(options));
  // The set is shared with the callback, which may run after this manager is gone.
  std::weak_ptr<std::set<std::string, std::less<>>> weak = loaded_scenes_;
  engine::SceneEngine* engine = &engine_;
  operation.OnCompleted([weak, engine, name](const engine::SceneResult& result) {
    if (result.Ok()) return;
    auto scenes = weak.lock();
    // A failed load drops the name only if the engine neither has nor is loading that scene, since
    // another request for the same name may have succeeded or be running.
    if (!scenes || engine->IsLoaded(name) || engine->IsLoading(name)) return;
    if (auto it = scenes->find(name); it != scenes->end()) scenes->erase(it);
  });
  return operation;
}

bool SceneManager::DidLoadScene(std::string_view name) const {
  return loaded_scenes_->find(name) != loaded_scenes_->end();
}

std::optional<engine::SceneOperation> SceneManager::UnloadScene(const std::string& scene_name) {
  if (!engine_.IsLoaded(scene_name)) return std::nullopt;
  RemoveIfLoaded(scene_name);
  return engine_.UnloadSceneAsync(scene_name);
}

void SceneManager::RemoveIfLoaded(std::string_view name) {
  if (auto it = loaded_scenes_->find(name); it != loaded_scenes_->end()) loaded_scenes_->erase(it);
}

}  // namespace core
