#pragma once
// SceneRegistry: what each scene name stands for.
//
// Frame loop only. A scene is described by the view factory that makes its root view and the
// installers that fill its container. Loading builds a fresh scene from the description each
// time, so the description is kept, never the scene.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/container.h"
#include "engine/scene/scene_view.h"

namespace engine {

class Scene;

// Makes the scene's root view. Runs first while the scene is built; may bind the view's parts
// into the scene's container (scene.GetContainer()).
using SceneViewFactory = std::function<std::unique_ptr<ISceneView>(Scene& scene)>;

struct SceneDescription {
  SceneViewFactory root_view;  // none: the scene has no view of its own
  // Fill the scene's container, in this order, after the root view is made. The container
  // resolves the Scene itself (to add behaviours, reach the view, the token, the lifetime).
  std::vector<Installer> installers;
};

class SceneRegistry {
 public:
  // Registers a scene under its exact, case-sensitive name. An empty name or a name that is
  // registered already is a programming error: std::invalid_argument.
  void Register(std::string name, SceneDescription description);
  // Replaces the description of a registered scene, or registers it (tests, tools).
  void Replace(std::string name, SceneDescription description);

  // Null for a name that is not registered.
  const SceneDescription* Find(std::string_view name) const;
  bool Contains(std::string_view name) const { return Find(name) != nullptr; }
  // Every registered name, sorted.
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, SceneDescription, std::less<>> scenes_;
};

}  // namespace engine
