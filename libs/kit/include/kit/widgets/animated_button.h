#pragma once
// AnimatedButton: the standard button's press: the face shrinks while pressed and springs back
// on release; RequestAnimatedButton adds the "requesting" state, in which a spinner replaces
// the label and the button cannot be pressed. Frame loop.
//
// The view hands its pointer events in after its own handling; a button that is not
// interactable does not scale.

#include <functional>

#include "engine/tween/easing.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_values.h"
#include "kit/widgets/loader_animator.h"

namespace kit {

struct AnimatedButtonLook {
  engine::Vec3 scale_modifier{0.9f, 0.9f, 1.0f};  // while pressed
  engine::Vec3 scale_default{1.0f, 1.0f, 1.0f};   // at rest
  engine::Seconds scale_time{0.05};
  engine::Easing ease = engine::Ease::OutQuad;
};

class AnimatedButton {
 public:
  // `set_scale` scales the controlled face. The tween manager outlives the button.
  AnimatedButton(engine::TweenManager& tweens, std::function<void(engine::Vec3)> set_scale,
                 AnimatedButtonLook look = {});
  virtual ~AnimatedButton();
  AnimatedButton(const AnimatedButton&) = delete;
  AnimatedButton& operator=(const AnimatedButton&) = delete;

  void PointerDown(bool interactable);
  void PointerUp(bool interactable);
  void SetDefaultScale(float s) { look_.scale_default = {s, s, 1.0f}; }
  void SetModifiedScale(float s) { look_.scale_modifier = {s, s, 1.0f}; }
  engine::Vec3 Scale() const { return scale_; }
  const AnimatedButtonLook& Look() const { return look_; }

 private:
  void ScaleTo(engine::Vec3 target);

  engine::TweenManager& tweens_;
  std::function<void(engine::Vec3)> set_scale_;
  AnimatedButtonLook look_;
  engine::Vec3 scale_{1.0f, 1.0f, 1.0f};
  engine::Tween tween_;
};

// What a request button shows: whether it takes presses, its label, its spinner.
class IRequestButtonParts {
 public:
  virtual ~IRequestButtonParts() = default;
  virtual void SetInteractable(bool interactable) = 0;
  virtual void SetLabelShown(bool shown) = 0;
  virtual void SetLoaderShown(bool shown) = 0;
};

class RequestAnimatedButton : public AnimatedButton {
 public:
  enum class ButtonStates : int { Idle = 0, Requesting = 1 };

  // The parts and the loader outlive the button.
  RequestAnimatedButton(engine::TweenManager& tweens, std::function<void(engine::Vec3)> set_scale,
                        IRequestButtonParts& parts, LoaderAnimator& loader,
                        AnimatedButtonLook look = {});

  ButtonStates State() const { return state_; }
  void SetState(ButtonStates state);
  void ResetState() { SetState(ButtonStates::Idle); }

 private:
  IRequestButtonParts& parts_;
  LoaderAnimator& loader_;
  ButtonStates state_ = ButtonStates::Idle;
};

}  // namespace kit
