/*
 * Plays a bounce on a target: a pause, then a vertical move together with a vertical stretch, once
 * or endlessly. One tween handle is held at a time, and creating an animation first stops the
 * previous one and restores the resting pose.
 */
#include "lobby/components/bounce_animator.h"

#include <utility>

namespace lobby {

BounceAnimatorViewComponent::BounceAnimatorViewComponent(
    engine::TweenManager& tweens, std::unique_ptr<views::IBounceTarget> target,
    BounceSettings settings)
    : tweens_(tweens), target_(std::move(target)), settings_(std::move(settings)) {}

BounceAnimatorViewComponent::~BounceAnimatorViewComponent() {
  // The tween's callbacks hold a raw pointer to the target, so the tween must be gone before
  // target_ is destroyed.
  if (bounce_tween_.IsValid()) bounce_tween_.Kill();
}

void BounceAnimatorViewComponent::Start() {
  CreateAnimation(true);
}

void BounceAnimatorViewComponent::CreateAnimation(bool play) {
  StopAnimation();
  const auto& s = settings_;
  views::IBounceTarget* target = target_.get();
  engine::Sequence sequence = tweens_.CreateSequence();
  sequence.Pause();
  sequence.AppendInterval(engine::Seconds(s.animation_timeout));
  // The offset is relative: from 10 with an offset of 25 the target moves to 35. The scale below
  // instead ends at scale_offset_y itself.
  sequence.Append(tweens_
                      .FromTo([target](double y) { target->SetLocalY(y); }, s.initial_y,
                              s.initial_y + s.elevation_offset_y, engine::Seconds(s.jump_duration))
                      .SetEase(s.jumping_curve));
  // Join runs alongside the move appended just before, so both start after the interval.
  sequence.Join(tweens_
                    .FromTo([target](double scale) { target->SetScaleY(scale); }, 1.0,
                            s.scale_offset_y, engine::Seconds(s.jump_duration))
                    .SetEase(s.scale_curve));
  sequence.SetLoops(s.loop ? -1 : 1, engine::LoopType::Restart);
  bounce_tween_ = sequence;
  if (play) bounce_tween_.Play();
}

void BounceAnimatorViewComponent::StopAnimation() {
  if (!bounce_tween_.IsValid()) return;
  // The member is emptied before the kill, so code called back from the kill already sees no
  // animation.
  std::exchange(bounce_tween_, {}).Kill(true);
  target_->SetScaleY(1.0);
  target_->SetLocalY(settings_.initial_y);
}

}  // namespace lobby
