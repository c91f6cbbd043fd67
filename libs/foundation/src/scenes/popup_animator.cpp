/*
 * Moves a popup between its default and shown positions with one tween at a time, and keeps its
 * canvas enabled while it is on show. MoveTo, Reset and the destructor kill the running tween
 * first, so a superseded move does not finish late and act on the canvas.
 */
#include "core/scenes/popup_animator.h"

#include <utility>

namespace core {

PopupAnimator::PopupAnimator(engine::TweenManager& tweens, std::shared_ptr<ICanvas> canvas,
                             std::shared_ptr<IStageTransform> transform, Settings settings)
    : tweens_(tweens),
      canvas_(std::move(canvas)),
      transform_(std::move(transform)),
      settings_(settings) {}

PopupAnimator::~PopupAnimator() {
  // The tween's completion callback holds this, so the tween must not outlive the animator.
  active_tween_.Kill();
}

void PopupAnimator::AnimateShowing() {
  MoveTo(settings_.show_position, false);
  canvas_->SetEnabled(true);
}

void PopupAnimator::AnimateHiding() {
  MoveTo(settings_.default_position, true);
}

void PopupAnimator::Reset() {
  // A move still running would otherwise carry the popup away from its reset position.
  active_tween_.Kill();
  active_tween_ = {};
  canvas_->SetEnabled(false);
  transform_->SetLocalPosition(settings_.default_position);
}

void PopupAnimator::MoveTo(engine::Vec3 position, bool disable_at_end) {
  active_tween_.Kill();
  IStageTransform* transform = transform_.get();
  active_tween_ = tweens_.To([transform] { return transform->LocalPosition(); },
                             [transform](engine::Vec3 p) { transform->SetLocalPosition(p); },
                             position, engine::Seconds(settings_.show_animation_duration));
  active_tween_.OnComplete([this, disable_at_end] {
    // Set only for hiding: the canvas stays enabled until the popup has reached its default
    // position.
    if (disable_at_end) canvas_->SetEnabled(false);
    active_tween_ = {};
  });
}

}  // namespace core
