#pragma once
// Popup activities: the popup scales up from nothing to show (to 1.05 over 85% of the time,
// then back to 1) over the blurred background, and fades out to hide. Frame loop only.
//
// Durations: 0.2 s to show and 0.15 s to hide unless the popup sets its own; 0 when
// immediate. A new show or hide first completes the running animation (its completion runs);
// a show always starts again from scale 0. Both keep the group opaque, blocking input, while
// the popup is shown.
//
// ToggleableBlurActivity lets SetBlurForSceneSignal of its scene switch the blur off: the
// blurred background then stays hidden and a plain background shows while the popup is
// shown. TransitionPopupActivity jumps its content along two positions and fades it in, and
// reports shown at 15% of its time, long before the jump ends.

#include <memory>
#include <string>
#include <vector>

#include "core/scenes/scene_activity.h"
#include "core/scenes/stage_elements.h"
#include "engine/disposable.h"
#include "engine/signal_bus.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween_manager.h"

namespace core {

class PopupActivity : public SceneActivityBehaviour {
 public:
  static constexpr double kAppearanceDuration = 0.2;
  static constexpr double kFadeOutDuration = 0.15;

  struct Parts {
    std::shared_ptr<IStageTransform> scale_target;
    std::shared_ptr<ICanvasGroup> canvas_group;
    std::shared_ptr<IBlurredBackground> blur_back;  // may be null: no blur
    bool use_custom_appearance_duration = false;
    double custom_appearance_duration = 0.0;
    bool use_custom_fade_out_duration = false;
    double custom_fade_out_duration = 0.0;
  };

  PopupActivity(engine::TweenManager& tweens, Parts parts);

  void SetActivity(bool value, std::function<void()> on_complete, bool immediately) override;
  double GetAppearanceDuration() const;
  double GetFadeOutDuration() const;

 protected:
  // Shows (enabling it first) or hides the blurred background.
  virtual void SetBlur(bool value);
  virtual void Fade(std::function<void()> on_complete, bool activate, double duration);

  engine::TweenManager& tweens_;
  Parts parts_;
  engine::TweenHandle animation_tween_;
};

class ToggleableBlurActivity final : public PopupActivity {
 public:
  // Listens on the bus for SetBlurForSceneSignal of scene_name while the behaviour lives.
  ToggleableBlurActivity(engine::TweenManager& tweens, Parts parts,
                         std::shared_ptr<IStageObject> sprite_background,
                         engine::SignalBus& signal_bus, std::string scene_name);

  bool UseBlur() const { return use_blur_; }

 protected:
  void SetBlur(bool value) override;

 private:
  std::shared_ptr<IStageObject> sprite_background_;
  bool use_blur_ = true;
};

class TransitionPopupActivity final : public PopupActivity {
 public:
  struct Jump {
    std::shared_ptr<ICanvasGroup> fade_target;
    std::shared_ptr<IStageTransform> jump_target;
    std::vector<engine::Vec3> jump_positions;  // at least two: hidden, shown
    engine::Easing jumping_curve_out;
    engine::Easing jumping_curve_in;
  };

  // Fewer than two jump positions is a programming error (std::invalid_argument).
  TransitionPopupActivity(engine::TweenManager& tweens, Parts parts, Jump jump);

 protected:
  void Fade(std::function<void()> on_complete, bool activate, double duration) override;

 private:
  Jump jump_;
};

}  // namespace core
