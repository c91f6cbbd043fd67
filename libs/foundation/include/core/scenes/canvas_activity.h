#pragma once
// Activities that switch parts of a scene on and off without an animation: canvases, or scene
// objects. Showing enables every target, hiding disables them; both complete at once (or when
// the behaviour starts). Immediate calls are the same. Frame loop only.

#include <memory>
#include <vector>

#include "core/scenes/scene_activity.h"
#include "core/scenes/stage_elements.h"

namespace core {

class CanvasActivity final : public SceneActivityBehaviour {
 public:
  explicit CanvasActivity(std::vector<std::shared_ptr<ICanvas>> activity_targets)
      : activity_targets_(std::move(activity_targets)) {}

  void SetActivity(bool value, std::function<void()> on_complete, bool immediately) override;

 private:
  std::vector<std::shared_ptr<ICanvas>> activity_targets_;
};

class StageObjectsActivity final : public SceneActivityBehaviour {
 public:
  explicit StageObjectsActivity(std::vector<std::shared_ptr<IStageObject>> activity_targets)
      : activity_targets_(std::move(activity_targets)) {}

  void SetActivity(bool value, std::function<void()> on_complete, bool immediately) override;

 private:
  std::vector<std::shared_ptr<IStageObject>> activity_targets_;
};

}  // namespace core
