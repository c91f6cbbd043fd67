#pragma once
// SwitchMotion: an on/off switch's slide. Frame loop.
//
// Showing a state swaps the knob's picture at once, then in one sequence (ease out-sine, the
// slide duration) moves the knob to that state's end (1 on, 0 off) and fades the on marks to 1
// (on) or 0 (off), the off marks to the opposite. A new state kills the running slide where it
// is and slides on from there; the motion forgets the slide once it completes.

#include "engine/tween/sequence.h"
#include "engine/tween/tween_manager.h"

namespace kit {

// The parts of a switch the motion moves.
class ISwitchLook {
 public:
  virtual ~ISwitchLook() = default;
  // The knob between its off (0) and on (1) positions.
  virtual double KnobPosition() const = 0;
  virtual void SetKnobPosition(double position) = 0;
  // The on marks' alpha; the off marks show 1 - alpha.
  virtual double OnAlpha() const = 0;
  virtual void SetOnAlpha(double alpha) = 0;
  virtual void SetKnobActive(bool on) = 0;
};

class SwitchMotion {
 public:
  // Both outlive the motion.
  SwitchMotion(engine::TweenManager& tweens, ISwitchLook& look,
               engine::Seconds duration = engine::Seconds(0.2));
  ~SwitchMotion();
  SwitchMotion(const SwitchMotion&) = delete;
  SwitchMotion& operator=(const SwitchMotion&) = delete;

  // Slides to the state, or with `animate` false puts it there at once.
  void Show(bool on, bool animate = true);
  bool IsPlaying() const { return running_.IsValid(); }

 private:
  void Kill();

  engine::TweenManager& tweens_;
  ISwitchLook& look_;
  engine::Seconds duration_;
  engine::Sequence running_;
};

}  // namespace kit
