#pragma once
// The scene signals that move execution contexts: fired by the scene transitions when a scene
// starts to load and activate, or starts to deactivate. Frame loop only.

#include <string>
#include <utility>

namespace core {

// The base of the signals about one scene.
class SceneRelatedSignal {
 public:
  explicit SceneRelatedSignal(std::string scene_name) : scene_name_(std::move(scene_name)) {}
  const std::string& SceneName() const { return scene_name_; }

 private:
  std::string scene_name_;
};

class ActivateContextForSceneSignal : public SceneRelatedSignal {
 public:
  using SceneRelatedSignal::SceneRelatedSignal;
};

class DeactivateContextForSceneSignal : public SceneRelatedSignal {
 public:
  using SceneRelatedSignal::SceneRelatedSignal;
};

}  // namespace core
