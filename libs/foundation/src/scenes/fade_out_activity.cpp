/*
 * Shows or hides a group of canvases by fading one shared canvas group. The canvases must be
 * enabled for the whole fade, so a show enables them before it and a hide disables them after it.
 * A new request first completes the fade still in progress.
 */
#include "core/scenes/fade_out_activity.h"

#include <utility>

namespace core {

FadeOutActivity::FadeOutActivity(engine::TweenManager& tweens,
                                 std::vector<std::shared_ptr<ICanvas>> activity_targets,
                                 std::shared_ptr<ICanvasGroup> canvas_group)
    : tweens_(tweens),
      activity_targets_(std::move(activity_targets)),
      canvas_group_(std::move(canvas_group)) {}

void FadeOutActivity::SetActivity(bool value, std::function<void()> on_complete, bool immediately) {
  const double duration = immediately ? 0.0 : (value ? kShowDuration : kHideDuration);
  // The running fade ends first, so a hide cut short cannot switch a new show's canvases off.
  if (animation_.IsActive()) animation_.Complete();
  if (value) {
    for (const auto& canvas : activity_targets_) canvas->SetEnabled(true);
  }
  const float target = value ? 1.0f : 0.0f;
  ICanvasGroup* group = canvas_group_.get();
  if (duration <= 0.0) {
    SetAlphaAndRaycast(*group, target);
    CompleteOrDefer(on_complete);
  }
  // The fade starts from the group's present alpha, not a fixed one. Its callbacks use this object
  // and a raw group pointer, which is why the tween is bound to the behaviour's lifetime.
  animation_ = tweens_
                   .To([group] { return group->Alpha(); },
                       [group](float alpha) { SetAlphaAndRaycast(*group, alpha); }, target,
                       engine::Seconds(duration))
                   .OnComplete([this, value, on_complete = std::move(on_complete)] {
                     for (const auto& canvas : activity_targets_) canvas->SetEnabled(value);
                     CompleteOrDefer(on_complete);
                   })
                   .BindTo(BehaviourLifetime());
}

}  // namespace core
