/*
 * Forwards each scene query and move straight to the shared controller and keeps no scene state of
 * its own, so an answer from IsActive reflects whatever the controller reports at that moment.
 */
#pragma once
// The loss handler's scene moves over the project's scene transition controller. Frame loop
// only.

#include <memory>

#include "core/scenes/scene_transition_controller.h"
#include "engine/container.h"
#include "wire/connection/connection_environment.h"

namespace core::connection {

class SceneTransitionLossScenes final : public IConnectionLossScenes {
 public:
  using Inject = engine::Inject<SceneTransitionController>;
  // The controller must not be null: the methods dereference it without a check.
  explicit SceneTransitionLossScenes(std::shared_ptr<SceneTransitionController> controller)
      : controller_(std::move(controller)) {}

  bool IsActive(std::string_view scene_name) const override {
    return controller_->IsActive(scene_name);
  }
  void DeactivateAllActiveScenes() override { controller_->DeactivateAllActiveScenes(); }
  void LoadAndActivate(std::string_view scene_name) override {
    controller_->LoadAndActivate(scene_name);
  }

 private:
  // Shared ownership keeps the controller alive for as long as this adapter exists.
  std::shared_ptr<SceneTransitionController> controller_;
};

}  // namespace core::connection
