/*
 * Animates a tab between its inactive and active looks, moving icon position, icon scale and dot
 * opacity together. SetActive calls Play only on a change, and the constructor puts the look in
 * its inactive state first. The tweens hold a raw pointer to the look, so it must stay alive until
 * the destructor has killed the sequence.
 */
#include "kit/widgets/tab_motion.h"

#include <utility>

namespace kit {

TabMotion::TabMotion(engine::TweenManager& tweens, ITabLook& look, TabMotionSettings settings)
    : tweens_(tweens), look_(look), settings_(std::move(settings)) {
  ShowAs(false);
}

TabMotion::~TabMotion() {
  if (running_.IsValid()) std::exchange(running_, {}).Kill();
}

void TabMotion::SetActive(bool active) {
  if (active == active_) return;
  active_ = active;
  Play(active);
}

void TabMotion::ShowAs(bool active) {
  look_.SetIconPosition(active ? settings_.position_active : settings_.position_inactive);
  look_.SetIconScale(active ? settings_.scale_active : 1.0);
  look_.SetDotAlpha(active ? 1.0 : 0.0);
  look_.SetIconActive(active);
}

void TabMotion::Play(bool activate) {
  if (running_.IsValid()) std::exchange(running_, {}).Kill();
  // Jumps to the opposite look first, so a run covers the full way even when it cuts an earlier
  // one short.
  ShowAs(!activate);
  ITabLook* look = &look_;
  const engine::Seconds d = settings_.switch_duration;
  auto move = tweens_.To([look] { return look->IconPosition(); },
                         [look](engine::Vec2 p) { look->SetIconPosition(p); },
                         activate ? settings_.position_active : settings_.position_inactive, d);
  move.SetEase(settings_.move_curve);
  auto scale =
      tweens_.To([look] { return look->IconScale(); }, [look](double s) { look->SetIconScale(s); },
                 activate ? settings_.scale_active : 1.0, d);
  scale.SetEase(settings_.scale_curve);
  auto fade = tweens_.To([look] { return look->DotAlpha(); },
                         [look](double a) { look->SetDotAlpha(a); }, activate ? 1.0 : 0.0, d);
  fade.SetEase(settings_.fade_curve);
  running_ = tweens_.CreateSequence();
  // Linear, so that the curve set on each tween is not bent a second time.
  running_.SetEase(engine::Ease::Linear);
  // ShowAs has just put the icon in its old state, and this flips it when the sequence starts.
  running_.InsertCallback(engine::Seconds(0), [look, activate] { look->SetIconActive(activate); });
  running_.Insert(engine::Seconds(0), move)
      .Insert(engine::Seconds(0), scale)
      .Insert(engine::Seconds(0), fade);
}

}  // namespace kit
