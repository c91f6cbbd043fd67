#pragma once
// The scene moves the leave commands make, behind an interface so the chains are tested on a
// fake; SceneControllerLeaveScenes does them with the project's scene transition controller.
// Frame loop only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/scenes/scene_transition_controller.h"

namespace game {

class ILeaveScenes {
 public:
  virtual ~ILeaveScenes() = default;
  virtual bool IsActive(std::string_view scene) const = 0;
  virtual void LoadAndActivate(std::string_view scene) = 0;
  // Hides the scene when it is shown (not immediately).
  virtual void DeactivateIfActive(std::string_view scene) = 0;
  // Exactly these scenes shown: the others hidden, these loaded and shown.
  virtual void SetActiveScenes(const std::vector<std::string>& scenes) = 0;
  // Hides `old_scene`, then loads and shows `new_scene`.
  virtual void MakeTransition(std::string_view new_scene, std::string_view old_scene) = 0;
};

class SceneControllerLeaveScenes final : public ILeaveScenes {
 public:
  using Inject = engine::Inject<core::SceneTransitionController>;
  explicit SceneControllerLeaveScenes(std::shared_ptr<core::SceneTransitionController> scenes)
      : scenes_(std::move(scenes)) {}

  bool IsActive(std::string_view scene) const override { return scenes_->IsActive(scene); }
  void LoadAndActivate(std::string_view scene) override { scenes_->LoadAndActivate(scene); }
  void DeactivateIfActive(std::string_view scene) override {
    scenes_->DeactivateIfActive(scene, false);
  }
  void SetActiveScenes(const std::vector<std::string>& scenes) override {
    scenes_->SetActiveScenes(scenes);
  }
  void MakeTransition(std::string_view new_scene, std::string_view old_scene) override {
    scenes_->MakeTransition(new_scene, old_scene);
  }

 private:
  std::shared_ptr<core::SceneTransitionController> scenes_;
};

}  // namespace game
