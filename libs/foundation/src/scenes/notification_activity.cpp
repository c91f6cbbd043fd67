/*
 * Slides a notification between a hidden and a shown position, with its canvas enabled for as long
 * as it moves. is_active_ holds the last requested state, and the tween id built from this object
 * lets a new request finish the earlier slide.
 */
#include "core/scenes/notification_activity.h"

#include <utility>

namespace core {

NotificationActivity::NotificationActivity(engine::TweenManager& tweens,
                                           std::shared_ptr<ICanvas> activity_target,
                                           std::shared_ptr<IStageTransform> root,
                                           engine::Vec3 hide_position, engine::Vec3 show_position)
    : tweens_(tweens),
      activity_target_(std::move(activity_target)),
      root_(std::move(root)),
      hide_position_(hide_position),
      show_position_(show_position),
      animation_id_(engine::TweenId::ForObject(this)) {}

void NotificationActivity::SetActivity(bool value, std::function<void()> on_complete,
                                       bool immediately) {
  // Asking for the current state again does nothing, and on_complete is not called.
  if (is_active_ == value) return;
  is_active_ = value;
  const double duration = immediately ? 0.0 : (value ? kShowDuration : kHideDuration);
  // Must come before the canvas is enabled below: finishing an interrupted hide runs its
  // completion, which disables the canvas.
  tweens_.Complete(animation_id_);
  const engine::Vec3 end = value ? show_position_ : hide_position_;
  if (duration <= 0.0) {
    root_->SetLocalPosition(end);
    activity_target_->SetEnabled(value);
    CompleteOrDefer(on_complete);
    return;
  }
  if (value) activity_target_->SetEnabled(true);
  // Each slide starts from the opposite end, wherever the root was, so it covers the full
  // distance.
  root_->SetLocalPosition(value ? hide_position_ : show_position_);
  IStageTransform* root = root_.get();
  tweens_
      .To([root] { return root->LocalPosition(); },
          [root](engine::Vec3 position) { root->SetLocalPosition(position); }, end,
          engine::Seconds(duration))
      .SetId(animation_id_)
      .OnComplete([this, value, on_complete = std::move(on_complete)] {
        if (!value) activity_target_->SetEnabled(false);
        CompleteOrDefer(on_complete);
      })
      .BindTo(BehaviourLifetime());
}

}  // namespace core
