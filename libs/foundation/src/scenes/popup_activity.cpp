/*
 * Animates popups in and out, with an optional blurred background. SetActivity sets the blur first
 * and then passes the chosen duration to Fade, where zero means jump straight to the end state.
 * The basic popup grows in and fades out; the derived classes supply their own blur choice or
 * their own jump animation. All of them share animation_tween_, which is completed before a new
 * animation sets its start values, and all report through CompleteOrDefer.
 */
#include "core/scenes/popup_activity.h"

#include <stdexcept>
#include <utility>

#include "core/signals/scene_signals.h"

namespace core {
namespace {

engine::Tween ScaleTo(engine::TweenManager& tweens, IStageTransform* target, float scale,
                      double duration) {
  return tweens.To([target] { return target->LocalScale(); },
                   [target](engine::Vec3 value) { target->SetLocalScale(value); },
                   engine::Vec3{scale, scale, scale}, engine::Seconds(duration));
}

engine::Tween MoveTo(engine::TweenManager& tweens, IStageTransform* target, engine::Vec3 end,
                     double duration) {
  return tweens.To([target] { return target->LocalPosition(); },
                   [target](engine::Vec3 value) { target->SetLocalPosition(value); }, end,
                   engine::Seconds(duration));
}

// Fades by the fade rule (input blocked only when opaque) when `raycast`, else alpha only.
engine::Tween FadeTo(engine::TweenManager& tweens, ICanvasGroup* group, float alpha,
                     double duration, bool raycast) {
  return tweens.To([group] { return group->Alpha(); },
                   [group, raycast](float value) {
                     if (raycast) {
                       SetAlphaAndRaycast(*group, value);
                     } else {
                       group->SetAlpha(value);
                     }
                   },
                   alpha, engine::Seconds(duration));
}

}  // namespace

PopupActivity::PopupActivity(engine::TweenManager& tweens, Parts parts)
    : tweens_(tweens), parts_(std::move(parts)) {
  // Fade uses both parts without a null check, so they are required here. The blur background is
  // optional.
  if (!parts_.scale_target || !parts_.canvas_group) {
    throw std::invalid_argument("A popup activity needs a scale target and a canvas group");
  }
}

double PopupActivity::GetAppearanceDuration() const {
  return parts_.use_custom_appearance_duration ? parts_.custom_appearance_duration
                                               : kAppearanceDuration;
}

double PopupActivity::GetFadeOutDuration() const {
  return parts_.use_custom_fade_out_duration ? parts_.custom_fade_out_duration : kFadeOutDuration;
}

void PopupActivity::SetActivity(bool value, std::function<void()> on_complete, bool immediately) {
  SetBlur(value);
  // Immediate wins over custom durations, and a custom duration of zero also takes the instant
  // path in Fade.
  const double duration =
      immediately ? 0.0 : (value ? GetAppearanceDuration() : GetFadeOutDuration());
  Fade(std::move(on_complete), value, duration);
}

void PopupActivity::SetBlur(bool value) {
  const std::shared_ptr<IBlurredBackground> blur = parts_.blur_back;
  if (!blur) return;
  if (value) {
    blur->SetActive(true);
    blur->Show({});
  } else {
    // Held weakly: the background keeps this action until its fade ends.
    std::weak_ptr<IBlurredBackground> weak = blur;
    blur->Hide([weak] {
      if (auto background = weak.lock()) background->SetActive(false);
    });
  }
}

void PopupActivity::Fade(std::function<void()> on_complete, bool activate, double duration) {
  // Completing comes first so that the old animation's end values and callback land before the
  // start state below, not on top of it.
  if (animation_tween_.IsActive()) animation_tween_.Complete();
  IStageTransform* scale_target = parts_.scale_target.get();
  ICanvasGroup* group = parts_.canvas_group.get();
  const float start_scale = activate ? 0.0f : 1.0f;
  scale_target->SetLocalScale({start_scale, start_scale, start_scale});
  // Full alpha is set for both directions: a show is animated by scale alone, and a hide needs an
  // opaque start to fade from.
  SetAlphaAndRaycast(*group, 1.0f);
  if (duration <= 0.0) {
    if (activate) {
      scale_target->SetLocalScale({1.0f, 1.0f, 1.0f});
    } else {
      SetAlphaAndRaycast(*group, 0.0f);
    }
    CompleteOrDefer(on_complete);
    return;
  }
  auto complete = [this, on_complete = std::move(on_complete)] { CompleteOrDefer(on_complete); };
  if (activate) {
    // The popup overshoots and settles, the two parts adding up to the whole duration: 0.4 s gives
    // 0.34 s growing to 1.05 and 0.06 s shrinking to 1.
    animation_tween_ = tweens_.CreateSequence()
                           .Append(ScaleTo(tweens_, scale_target, 1.05f, 0.85 * duration))
                           .Append(ScaleTo(tweens_, scale_target, 1.0f, 0.15 * duration))
                           .OnComplete(std::move(complete))
                           .BindTo(BehaviourLifetime());
  } else {
    // Only the alpha moves on a hide; the scale stays at 1 until the next show resets it to 0.
    animation_tween_ = FadeTo(tweens_, group, 0.0f, duration, true)
                           .OnComplete(std::move(complete))
                           .BindTo(BehaviourLifetime());
  }
}

ToggleableBlurActivity::ToggleableBlurActivity(engine::TweenManager& tweens, Parts parts,
                                               std::shared_ptr<IStageObject> sprite_background,
                                               engine::SignalBus& signal_bus,
                                               std::string scene_name)
    : PopupActivity(tweens, std::move(parts)), sprite_background_(std::move(sprite_background)) {
  // The signal only stores the choice for the matching scene. A popup already on screen keeps its
  // background until the next SetBlur call. The subscription captures this, so it is added to the
  // behaviour's lifetime.
  BehaviourLifetime().Add(signal_bus.Subscribe<SetBlurForSceneSignal>(
      [this, scene_name = std::move(scene_name)](SetBlurForSceneSignal& signal) {
        if (signal.SceneName() == scene_name) use_blur_ = signal.Enable();
      }));
}

void ToggleableBlurActivity::SetBlur(bool value) {
  // With blur turned off, the base is told false even during a show, which hides any blur left
  // over while the sprite takes its place. On a hide both go off.
  PopupActivity::SetBlur(use_blur_ ? value : false);
  if (sprite_background_) sprite_background_->SetActive(!use_blur_ && value);
}

TransitionPopupActivity::TransitionPopupActivity(engine::TweenManager& tweens, Parts parts,
                                                 Jump jump)
    : PopupActivity(tweens, std::move(parts)), jump_(std::move(jump)) {
  // The base constructor has already demanded a scale target and canvas group, though this class
  // animates the jump target instead. Index 0 is the hidden position and index 1 the shown one;
  // further entries are not used.
  if (jump_.jump_positions.size() < 2 || !jump_.fade_target || !jump_.jump_target) {
    throw std::invalid_argument(
        "A transition popup needs a fade target, a jump target and two jump positions");
  }
}

void TransitionPopupActivity::Fade(std::function<void()> on_complete, bool activate,
                                   double duration) {
  if (animation_tween_.IsActive()) animation_tween_.Complete();
  ICanvasGroup* fade_target = jump_.fade_target.get();
  IStageTransform* jump_target = jump_.jump_target.get();
  ICanvasGroup* group = parts_.canvas_group.get();
  const engine::Vec3 hidden = jump_.jump_positions[0];
  const engine::Vec3 shown = jump_.jump_positions[1];
  fade_target->SetAlpha(activate ? 0.0f : 1.0f);
  jump_target->SetLocalPosition(activate ? hidden : shown);
  // The outer group stays opaque during both animations, so the jump remains visible; only the
  // inner fade target changes gradually.
  SetAlphaAndRaycast(*group, 1.0f);
  if (duration <= 0.0) {
    if (activate) {
      fade_target->SetAlpha(1.0f);
      jump_target->SetLocalPosition(shown);
    } else {
      SetAlphaAndRaycast(*group, 0.0f);
    }
    CompleteOrDefer(on_complete);
    return;
  }
  const double d = duration;
  auto complete = [this, on_complete = std::move(on_complete)] { CompleteOrDefer(on_complete); };
  engine::Sequence sequence = tweens_.CreateSequence();
  if (activate) {
    // The move takes twice the given duration and the fade ends with it, as 1.15 + 0.85 = 2. For d
    // = 0.4 s the move lasts 0.8 s and the fade runs from 0.46 s to 0.8 s.
    sequence
        .Insert(engine::Seconds(0.0),
                MoveTo(tweens_, jump_target, shown, 2.0 * d).SetEase(jump_.jumping_curve_out))
        .Insert(engine::Seconds(1.15 * d),
                FadeTo(tweens_, fade_target, 1.0f, 0.85 * d, false).SetEase(engine::Ease::OutCubic))
        .InsertCallback(engine::Seconds(0.15 * d), std::move(complete));
  } else {
    // Here the fade comes early: for d = 0.4 s it runs from 0.06 s to 0.4 s, while the move goes
    // on to 0.8 s.
    sequence
        .Insert(engine::Seconds(0.0),
                MoveTo(tweens_, jump_target, hidden, 2.0 * d).SetEase(jump_.jumping_curve_in))
        .Insert(engine::Seconds(0.15 * d),
                FadeTo(tweens_, fade_target, 0.0f, 0.85 * d, false).SetEase(engine::Ease::OutCubic))
        .OnComplete([group, complete = std::move(complete)] {
          // The outer group is hidden only once the whole sequence is over, and before the caller
          // is told.
          SetAlphaAndRaycast(*group, 0.0f);
          complete();
        });
  }
  animation_tween_ = sequence.BindTo(BehaviourLifetime());
}

}  // namespace core
