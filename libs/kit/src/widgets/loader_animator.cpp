/*
 * Turns a loader by one endless tween from 0 to -360, which is made paused. Starting rewinds it to
 * 0, while stopping leaves it at its current angle; the chest loader switches its fade and loader
 * parts together with it.
 */
#include "kit/widgets/loader_animator.h"

#include <utility>

namespace kit {

LoaderAnimator::LoaderAnimator(engine::TweenManager& tweens, std::function<void(double)> set_angle,
                               LoaderLook look)
    : tween_(tweens.FromTo(std::move(set_angle), 0.0, -360.0, look.loop_duration)) {
  tween_.SetEase(std::move(look.curve)).SetLoops(-1, engine::LoopType::Restart);
  tween_.Pause();
}

LoaderAnimator::~LoaderAnimator() {
  tween_.Kill();
}

void LoaderAnimator::StartAnimation() {
  tween_.Restart();
  tween_.Play();
}

void LoaderAnimator::StopAnimation() {
  tween_.Pause();
}

void ChestLoaderView::SetLoaderActive(bool active) {
  parts_.SetFadeShown(active);
  parts_.SetLoaderShown(active);
  if (active) {
    animator_.StartAnimation();
  } else {
    animator_.StopAnimation();
  }
}

}  // namespace kit
