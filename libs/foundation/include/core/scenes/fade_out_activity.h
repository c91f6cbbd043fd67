#pragma once
// Shows and hides a scene by fading a group's alpha: 0.05 s to show, 0.15 s to hide, nothing
// when immediate. Frame loop only.
//
// Showing enables the target canvases at once; hiding disables them when the fade ends. A new
// call first completes a running fade (its completion runs). Input is blocked only while the
// group is fully opaque. An immediate call sets the alpha at once and completes at once (or
// when the behaviour starts); the zero-length fade it still starts completes it a second time
// on the next frame, which the scene flow treats as a repeated report.

#include <memory>
#include <vector>

#include "core/scenes/scene_activity.h"
#include "core/scenes/stage_elements.h"
#include "engine/tween/tween_manager.h"

namespace core {

class FadeOutActivity final : public SceneActivityBehaviour {
 public:
  static constexpr double kShowDuration = 0.05;
  static constexpr double kHideDuration = 0.15;

  FadeOutActivity(engine::TweenManager& tweens,
                  std::vector<std::shared_ptr<ICanvas>> activity_targets,
                  std::shared_ptr<ICanvasGroup> canvas_group);

  void SetActivity(bool value, std::function<void()> on_complete, bool immediately) override;

 private:
  engine::TweenManager& tweens_;
  std::vector<std::shared_ptr<ICanvas>> activity_targets_;
  std::shared_ptr<ICanvasGroup> canvas_group_;
  engine::Tween animation_;
};

}  // namespace core
