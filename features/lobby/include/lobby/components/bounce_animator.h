#pragma once
// BounceAnimatorViewComponent: the attention bounce of a lobby widget. Frame loop only.
//
// When it starts, any running bounce stops and an endless sequence plays (each repetition
// from its beginning): a pause of animation_timeout, then together over jump_duration the
// target's y goes to initial_y + elevation_offset_y along the jump curve and its y scale to
// scale_offset_y along the scale curve. The default curves rise and fall back, so every jump
// ends where it began. StopAnimation puts the target back at rest.

#include <memory>

#include "engine/scene/scene_behaviour.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_manager.h"
#include "lobby/views/bounce_target.h"

namespace lobby {

struct BounceSettings {
  bool loop = true;
  double animation_timeout = 2.0;
  double initial_y = 0.0;  // the designer's rest place of the target
  engine::Easing jumping_curve = [](double t) { return 4.0 * t * (1.0 - t); };
  engine::Easing scale_curve = [](double t) { return 4.0 * t * (1.0 - t); };
  double elevation_offset_y = 20.0;
  double scale_offset_y = 1.2;
  double jump_duration = 1.0;
};

class BounceAnimatorViewComponent final : public engine::SceneBehaviour {
 public:
  // The tween manager outlives the component.
  BounceAnimatorViewComponent(engine::TweenManager& tweens,
                              std::unique_ptr<views::IBounceTarget> target,
                              BounceSettings settings = {});
  ~BounceAnimatorViewComponent() override;

  void Start() override;
  void OnDestroy() override { StopAnimation(); }
  // Builds the bounce (stopping one that runs); paused unless `play`.
  void CreateAnimation(bool play);
  // Kills the bounce at its end state and puts the target at rest (scale 1, the rest place).
  void StopAnimation();
  bool IsBouncing() const { return bounce_tween_.IsValid() && bounce_tween_.IsActive(); }

 private:
  engine::TweenManager& tweens_;
  std::unique_ptr<views::IBounceTarget> target_;
  BounceSettings settings_;
  engine::Sequence bounce_tween_;
};

}  // namespace lobby
