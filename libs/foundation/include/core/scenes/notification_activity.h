#pragma once
// Shows a scene by sliding its root in from the hidden marker to the shown one (0.4 s) and
// hides it by sliding it back (0.5 s). Frame loop only.
//
// A request for the state the activity is in already does nothing at all: no slide and no
// completion (so the scene does not report). A new request first completes a running slide.
// An immediate request puts the root at its end position and switches the canvas at once.

#include <memory>
#include <optional>

#include "core/scenes/scene_activity.h"
#include "core/scenes/stage_elements.h"
#include "engine/tween/tween_manager.h"

namespace core {

class NotificationActivity final : public SceneActivityBehaviour {
 public:
  static constexpr double kShowDuration = 0.4;
  static constexpr double kHideDuration = 0.5;

  NotificationActivity(engine::TweenManager& tweens, std::shared_ptr<ICanvas> activity_target,
                       std::shared_ptr<IStageTransform> root, engine::Vec3 hide_position,
                       engine::Vec3 show_position);

  void SetActivity(bool value, std::function<void()> on_complete, bool immediately) override;

 private:
  engine::TweenManager& tweens_;
  std::shared_ptr<ICanvas> activity_target_;
  std::shared_ptr<IStageTransform> root_;
  engine::Vec3 hide_position_;
  engine::Vec3 show_position_;
  engine::TweenId animation_id_;  // tags this activity's slide
  std::optional<bool> is_active_;
};

}  // namespace core
