#pragma once
// LoaderAnimator: the spinner's endless clockwise turn, and ChestLoaderView, a spinner over a
// fade. Frame loop.
//
// The turn (0 to -360 degrees over the loop duration, eased by the designer's curve, repeated
// without end) is made paused with the animator; Start() restarts it from 0 and plays, Stop()
// pauses it where it is. It ends with the animator.

#include <functional>

#include "engine/tween/easing.h"
#include "engine/tween/tween_manager.h"

namespace kit {

struct LoaderLook {
  engine::Seconds loop_duration{1.0};
  engine::Easing curve = engine::Ease::Linear;
};

class LoaderAnimator {
 public:
  // `set_angle` gets the rotation in degrees (0 to -360). The tween manager outlives the
  // animator.
  LoaderAnimator(engine::TweenManager& tweens, std::function<void(double)> set_angle,
                 LoaderLook look = {});
  ~LoaderAnimator();
  LoaderAnimator(const LoaderAnimator&) = delete;
  LoaderAnimator& operator=(const LoaderAnimator&) = delete;

  void StartAnimation();
  void StopAnimation();
  bool IsPlaying() const { return tween_.IsPlaying(); }

 private:
  engine::Tween tween_;
};

// The chest's loader: the fade and the spinner image shown exactly while active.
class IChestLoaderParts {
 public:
  virtual ~IChestLoaderParts() = default;
  virtual void SetFadeShown(bool shown) = 0;
  virtual void SetLoaderShown(bool shown) = 0;
};

class ChestLoaderView {
 public:
  // Both outlive the view.
  ChestLoaderView(IChestLoaderParts& parts, LoaderAnimator& animator)
      : parts_(parts), animator_(animator) {}
  void SetLoaderActive(bool active);

 private:
  IChestLoaderParts& parts_;
  LoaderAnimator& animator_;
};

}  // namespace kit
