/*
 * Moves a button target between its active and inactive size, either at once or with two tweens
 * that share one duration and curve. Height and minimum width each have a handle, and both are
 * killed before a new change starts. The tweens write to the target by pointer, so the target has
 * to outlive this object, whose destructor stops them.
 */
#include "lobby/ui/bottom_bar_button_old_animation.h"

#include <utility>

namespace lobby::ui {

BottomBarButtonOldAnimation::BottomBarButtonOldAnimation(engine::TweenManager& tweens,
                                                         IOldBottomBarButtonTarget& target,
                                                         MainBottomBarViewSettings settings)
    : tweens_(tweens), target_(target), settings_(std::move(settings)) {}

BottomBarButtonOldAnimation::~BottomBarButtonOldAnimation() {
  Kill();
}

void BottomBarButtonOldAnimation::Kill() {
  if (button_animation_.IsValid()) std::exchange(button_animation_, {}).Kill();
  if (button_expand_animation_.IsValid()) std::exchange(button_expand_animation_, {}).Kill();
}

void BottomBarButtonOldAnimation::SetButtonState(bool active, bool animate) {
  if (animate) {
    AnimateSetButtonState(active);
  } else {
    InstantSetButtonState(active);
  }
}

void BottomBarButtonOldAnimation::InstantSetButtonState(bool active) {
  // Both animations stop and the width follows too, so an earlier animated change can
  // neither run on nor leave the width of the other state.
  Kill();
  active_ = active;
  target_.SetHeight(active ? settings_.heigth_active : settings_.heigth_inactive);
  target_.SetMinWidth(active ? settings_.expanded_width : settings_.min_width);
  target_.SetLook(active);
}

void BottomBarButtonOldAnimation::AnimateSetButtonState(bool active) {
  // A repeated request leaves the running tweens alone.
  if (active == active_) return;
  Kill();
  active_ = active;
  IOldBottomBarButtonTarget* target = &target_;
  // Both tweens start from the target's present size, so a change reversed midway continues from
  // there without a jump.
  button_animation_ = tweens_
                          .FromTo([target](double h) { target->SetHeight(h); }, target_.Height(),
                                  active ? settings_.heigth_active : settings_.heigth_inactive,
                                  settings_.animation_time)
                          .SetEase(settings_.curve);
  button_expand_animation_ =
      tweens_
          .FromTo([target](double w) { target->SetMinWidth(w); }, target_.MinWidth(),
                  active ? settings_.expanded_width : settings_.min_width, settings_.animation_time)
          .SetEase(settings_.curve);
  // The look has no tween: it switches at once while the size is still moving.
  target_.SetLook(active);
}

}  // namespace lobby::ui
