#pragma once
// Slides a popup between its default (hidden) position and its shown position. Frame loop
// only.

#include <memory>

#include "core/scenes/stage_elements.h"
#include "engine/tween/tween_manager.h"

namespace core {

class IPopupAnimator {
 public:
  virtual ~IPopupAnimator() = default;
  virtual void AnimateShowing() = 0;
  virtual void AnimateHiding() = 0;
  virtual void Reset() = 0;
};

class PopupAnimator final : public IPopupAnimator {
 public:
  struct Settings {
    engine::Vec3 default_position;
    engine::Vec3 show_position;
    float show_animation_duration = 0.0f;  // seconds
  };

  PopupAnimator(engine::TweenManager& tweens, std::shared_ptr<ICanvas> canvas,
                std::shared_ptr<IStageTransform> transform, Settings settings);
  ~PopupAnimator() override;

  // Stops a running move without completing it, enables the canvas and moves to the shown
  // position.
  void AnimateShowing() override;
  // Stops a running move and moves to the default position; disables the canvas at the end.
  void AnimateHiding() override;
  // Stops a running move, disables the canvas and puts the popup at its default position.
  void Reset() override;

 private:
  void MoveTo(engine::Vec3 position, bool disable_at_end);

  engine::TweenManager& tweens_;
  std::shared_ptr<ICanvas> canvas_;
  std::shared_ptr<IStageTransform> transform_;
  Settings settings_;
  engine::Tween active_tween_;
};

}  // namespace core
