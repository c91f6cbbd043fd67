/*
 * Moves a switch's knob and its on mark to 0 or 1, either at once or in one sequence. Show stops
 * the earlier run first, so a new one starts from wherever the look is now.
 */
#include "kit/widgets/switch_motion.h"

#include <utility>

namespace kit {

SwitchMotion::SwitchMotion(engine::TweenManager& tweens, ISwitchLook& look,
                           engine::Seconds duration)
    : tweens_(tweens), look_(look), duration_(duration) {}

SwitchMotion::~SwitchMotion() {
  Kill();
}

void SwitchMotion::Kill() {
  if (running_.IsValid()) std::exchange(running_, {}).Kill();
}

void SwitchMotion::Show(bool on, bool animate) {
  Kill();
  look_.SetKnobActive(on);
  const double end = on ? 1.0 : 0.0;
  if (!animate) {
    look_.SetKnobPosition(end);
    look_.SetOnAlpha(end);
    return;
  }
  ISwitchLook* look = &look_;
  auto knob = tweens_.To([look] { return look->KnobPosition(); },
                         [look](double p) { look->SetKnobPosition(p); }, end, duration_);
  // Linear here because the sequence's OutSine already shapes the time of both tweens.
  knob.SetEase(engine::Ease::Linear);
  auto marks = tweens_.To([look] { return look->OnAlpha(); },
                          [look](double a) { look->SetOnAlpha(a); }, end, duration_);
  marks.SetEase(engine::Ease::Linear);
  running_ = tweens_.CreateSequence();
  running_.Insert(engine::Seconds(0), knob).Insert(engine::Seconds(0), marks);
  // The callback holds this, which is one reason the destructor has to kill the sequence.
  running_.SetEase(engine::Ease::OutSine).OnComplete([this] { running_ = {}; });
}

}  // namespace kit
