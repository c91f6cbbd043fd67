/*
 * Scales a button on press and back on release, and gives a request button its idle and busy
 * looks. Press and release both go through ScaleTo, which keeps one tween at a time over scale_.
 * SetState swaps the label for the spinner and turns input off in any state but Idle.
 */
#include "kit/widgets/animated_button.h"

#include <utility>

namespace kit {

AnimatedButton::AnimatedButton(engine::TweenManager& tweens,
                               std::function<void(engine::Vec3)> set_scale, AnimatedButtonLook look)
    : tweens_(tweens), set_scale_(std::move(set_scale)), look_(std::move(look)) {
  scale_ = look_.scale_default;
}

AnimatedButton::~AnimatedButton() {
  // The tween's lambdas hold this, so the tween must not outlive the button.
  tween_.Kill();
}

void AnimatedButton::PointerDown(bool interactable) {
  if (interactable) ScaleTo(look_.scale_modifier);
}

void AnimatedButton::PointerUp(bool interactable) {
  if (interactable) ScaleTo(look_.scale_default);
}

void AnimatedButton::ScaleTo(engine::Vec3 target) {
  tween_.Kill();
  // The start is read from scale_, so a release that cuts a press short at 0.95 goes on from 0.95
  // without a jump.
  tween_ = tweens_.To([this] { return scale_; },
                      [this](engine::Vec3 s) {
                        scale_ = s;
                        if (set_scale_) set_scale_(s);
                      },
                      target, look_.scale_time);
  tween_.SetEase(look_.ease);
}

RequestAnimatedButton::RequestAnimatedButton(engine::TweenManager& tweens,
                                             std::function<void(engine::Vec3)> set_scale,
                                             IRequestButtonParts& parts, LoaderAnimator& loader,
                                             AnimatedButtonLook look)
    : AnimatedButton(tweens, std::move(set_scale), std::move(look)),
      parts_(parts),
      loader_(loader) {}

void RequestAnimatedButton::SetState(ButtonStates state) {
  state_ = state;
  const bool idle = state == ButtonStates::Idle;
  parts_.SetInteractable(idle);
  parts_.SetLabelShown(idle);
  parts_.SetLoaderShown(!idle);
  if (idle) {
    loader_.StopAnimation();
  } else if (!loader_.IsPlaying()) {
    // Already spinning: a second Requesting keeps the turn going rather than restarting it.
    loader_.StartAnimation();
  }
}

}  // namespace kit
