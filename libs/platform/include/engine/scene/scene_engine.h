#pragma once
// SceneEngine: additive scenes loaded and unloaded by name.
//
// Frame loop only; the frame loop, the registry and the host outlive the engine. Promises:
// - LoadSceneAsync(name) completes on a later frame than the request, never inside the call:
//   requests are carried out at the start of the engine's next tick, in request order.
//   Refusals complete at once: a name that is not registered (kUnknownScene, logged as an
//   error) and a scene that is loaded or loading already (kAlreadyLoaded, a warning).
// - Building a scene: a container is made as a child of the options' parent (or of the
//   engine's default parent; a root container on the engine's frame loop when there is
//   neither) and bound to resolve the Scene; the extra bindings run, then the root view
//   factory, then the installers in order; the view is attached to the host; every behaviour
//   wakes (Awake, OnEnable) in the order added; the container starts (singles made, then
//   Initialize in binding order). The scene is then loaded: the Loaded stream and the
//   operation report it. Its behaviours start later in that same tick, before their first
//   Update. A build that throws is taken down again and reported as kFailed (and logged).
// - UnloadSceneAsync(name) also completes on a later frame. Taking a scene down: first every
//   loaded scene whose container descends from this scene's container is unloaded (newest
//   first); then the scene's token is cancelled (its coroutines end), its behaviours are
//   disabled and destroyed (newest first), its view is hidden and detached, its lifetime
//   ends, its container is disposed, the view is destroyed; last the Unloaded stream gets the
//   name and the operation completes. IsLoaded() is false from the unload request on. An
//   unload of a scene that is not loaded completes at once with kNotLoaded; a second unload
//   request gives the pending operation; an unload requested while the scene still loads
//   takes it down right after its build.
// - Every frame, after the requests: pending Starts of enabled behaviours, then Update of
//   every enabled started behaviour, scene by scene in load order.
// - Destroying the engine takes every scene down (newest first) and completes the pending
//   requests with kAborted.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/container.h"
#include "engine/disposable.h"
#include "engine/frame_loop.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/subject.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_operation.h"
#include "engine/scene/scene_registry.h"

namespace engine {

struct SceneLoadOptions {
  // The parent of the scene's container; null: the engine's default parent.
  Container* parent = nullptr;
  // Bindings added to the scene's container before its own installers.
  Installer extra_bindings;
};

class SceneEngine {
 public:
  // default_parent: the parent of the containers of scenes loaded without one (the app's
  // container of engine services); may be null. host: where root views are shown; may be null.
  SceneEngine(FrameLoop& loop, const SceneRegistry& registry, Container* default_parent = nullptr,
              ISceneHost* host = nullptr);
  SceneEngine(const SceneEngine&) = delete;
  SceneEngine& operator=(const SceneEngine&) = delete;
  ~SceneEngine();

  SceneOperation LoadSceneAsync(std::string_view name, SceneLoadOptions options = {});
  SceneOperation UnloadSceneAsync(std::string_view name);

  // Loaded and no unload requested.
  bool IsLoaded(std::string_view name) const;
  // Requested and not built yet.
  bool IsLoading(std::string_view name) const;
  // The loaded scene of that name, or null.
  Scene* Find(std::string_view name) const;
  // Names of the loaded scenes, in load order.
  std::vector<std::string> LoadedSceneNames() const;
  // Every behaviour of type T in the loaded scenes, enabled or not, scene by scene in load
  // order (scenes being unloaded included until they are gone).
  template <typename T>
  std::vector<T*> FindAll() const {
    std::vector<T*> found;
    for (const auto& record : records_) {
      if (!record->scene || !record->scene->loaded_) continue;
      auto in_scene = record->scene->template FindAll<T>();
      found.insert(found.end(), in_scene.begin(), in_scene.end());
    }
    return found;
  }

  // The name of each scene once it is loaded, and once it has been unloaded.
  Observable<std::string> Loaded() const { return loaded_.AsObservable(); }
  Observable<std::string> Unloaded() const { return unloaded_.AsObservable(); }

  FrameLoop& Loop() const { return loop_; }

 private:
  enum class State { kLoading, kLoaded, kUnloading, kGone };
  struct Record {
    std::string name;
    State state = State::kLoading;
    SceneLoadOptions options;
    SceneOperation load;
    std::optional<SceneOperation> unload;
    std::unique_ptr<Scene> scene;
    bool attached = false;
  };
  struct Request {
    enum class Kind { kLoad, kUnload } kind;
    std::shared_ptr<Record> record;
    std::int64_t frame;
  };

  void Tick(const FrameTime& time);
  void ProcessRequests();
  void Build(const std::shared_ptr<Record>& record);
  void TakeDown(const std::shared_ptr<Record>& record);
  void AbortLoadsUnder(const Container& container);
  void Forget(const std::shared_ptr<Record>& record);
  Record* FindRecord(std::string_view name, State state) const;

  FrameLoop& loop_;
  const SceneRegistry& registry_;
  Container* default_parent_;
  ISceneHost* host_;
  std::vector<std::shared_ptr<Record>> records_;  // in request order; gone ones removed
  std::deque<Request> requests_;
  Subject<std::string> loaded_;
  Subject<std::string> unloaded_;
  Disposable ticking_;
};

}  // namespace engine
