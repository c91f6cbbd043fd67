#pragma once
// Scene: one loaded scene — its container, its root view, its behaviours and its scope.
//
// Frame loop only. The scene engine makes a Scene when it builds the scene and destroys it
// when the scene unloads; a Scene& stays valid until the scene's unloaded event. The scene's
// container is a child of the container the load named and is bound to resolve this Scene.
// Token() is cancelled, and GetLifetime() ended, when the scene unloads, so coroutines and
// subscriptions bound to them never outlive the scene.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/cancellation.h"
#include "engine/container.h"
#include "engine/disposable.h"
#include "engine/scene/scene_behaviour.h"
#include "engine/scene/scene_view.h"

namespace engine {

class SceneEngine;

class Scene {
 public:
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& Name() const { return name_; }
  Container& GetContainer() { return *container_; }
  // The root view; null for a scene without one (and while the view factory runs).
  ISceneView* View() const { return view_.get(); }

  // Cancelled when the scene starts to unload.
  CancellationToken Token() const { return scope_.Token(); }
  // Ends when the scene unloads, after its behaviours are destroyed.
  Lifetime& GetLifetime() { return lifetime_; }

  // True from the end of the build until the scene's unload is requested.
  bool IsLoaded() const { return loaded_ && !unload_requested_; }

  // Adds a behaviour (see scene_behaviour.h for when its hooks run). A behaviour belongs to
  // one scene; adding it to a second one, or to a scene that is being taken down, is a logic
  // error (std::logic_error).
  SceneBehaviour& AddBehaviour(std::shared_ptr<SceneBehaviour> behaviour);
  template <typename B, typename... Args>
  std::shared_ptr<B> AddBehaviour(Args&&... args) {
    auto behaviour = std::make_shared<B>(std::forward<Args>(args)...);
    AddBehaviour(std::static_pointer_cast<SceneBehaviour>(behaviour));
    return behaviour;
  }
  // Runs OnDisable (when enabled) and OnDestroy, then drops the behaviour. Does nothing for a
  // behaviour of another scene or one destroyed already.
  void Destroy(SceneBehaviour& behaviour);
  // Behaviours not destroyed, in the order they were added.
  std::size_t BehaviourCount() const;
  // Every behaviour of type T (or derived from it) not destroyed, enabled or not, in the
  // order added.
  template <typename T>
  std::vector<T*> FindAll() const {
    std::vector<T*> found;
    for (const auto& behaviour : behaviours_) {
      if (behaviour->IsDestroyed()) continue;
      if (auto* typed = dynamic_cast<T*>(behaviour.get())) found.push_back(typed);
    }
    return found;
  }

 private:
  friend class SceneEngine;
  friend class SceneBehaviour;

  Scene(std::string name, std::unique_ptr<Container> container);

  // Runs one hook, logging what it throws.
  template <typename F>
  void Guarded(const char* hook, F&& f);
  void Awaken(SceneBehaviour& behaviour);
  void AwakenPending();
  void RunStarts();
  void RunUpdates(const FrameTime& time);
  void DestroyAll();
  void Compact();

  std::string name_;
  std::unique_ptr<Container> container_;
  std::unique_ptr<ISceneView> view_;
  CancellationSource scope_;
  Lifetime lifetime_;
  std::vector<std::shared_ptr<SceneBehaviour>> behaviours_;
  bool awake_ = false;  // the build's Awake pass has run: later additions wake at once
  bool loaded_ = false;
  bool unload_requested_ = false;
  bool tearing_down_ = false;
};

}  // namespace engine
