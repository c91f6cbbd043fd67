#pragma once
// The record of the scenes loaded through the project's scene loader. Frame loop only.
//
// LoadAdditiveAsync remembers the name and starts an additive load whose container is a child
// of the project-wide container. The name is forgotten when the engine reports the scene
// unloaded (whoever asked), when UnloadScene starts its unload, and when the load itself
// fails: a failed load never leaves the name unloadable for good.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/container.h"
#include "engine/disposable.h"
#include "engine/scene/scene_engine.h"

namespace core {

class SceneManager {
 public:
  // The engine and the project-wide container (the parent of every loaded scene's container)
  // outlive the manager.
  SceneManager(engine::SceneEngine& engine, engine::Container& project_container);
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  engine::SceneOperation LoadAdditiveAsync(const std::string& name);
  // A load through this manager was started and the scene has not been unloaded since.
  bool DidLoadScene(std::string_view name) const;
  // Starts the unload of a loaded scene; nothing (and no change) when it is not loaded.
  std::optional<engine::SceneOperation> UnloadScene(const std::string& scene_name);
  void RemoveIfLoaded(std::string_view name);

  // The engine reports the scene loaded (and no unload requested).
  bool IsLoadedInEngine(std::string_view name) const { return engine_.IsLoaded(name); }
  engine::SceneEngine& Engine() const { return engine_; }

 private:
  engine::SceneEngine& engine_;
  engine::Container& project_container_;
  std::shared_ptr<std::set<std::string, std::less<>>> loaded_scenes_;
  engine::Disposable unloaded_subscription_;
};

}  // namespace core
