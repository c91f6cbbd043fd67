#pragma once
// TabMotion: a tab's switch between its inactive and active looks. Frame loop.
//
// Activating moves the tab's icon to its active position, scales it up and fades its dot in,
// all three over the switch duration in one sequence; deactivating runs the reverse. The icon's
// picture swaps at the start. A switch first kills the running one and jumps to the look it
// leaves, so a switch mid-animation plays whole from the opposite look. A new motion shows the
// inactive look at once.

#include "engine/tween/easing.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_values.h"

namespace kit {

struct TabMotionSettings {
  engine::Seconds switch_duration{0.2};
  double scale_active = 1.22;
  engine::Vec2 position_active{0, 0};
  engine::Vec2 position_inactive{0, 0};
  engine::Easing move_curve = engine::Ease::OutQuad;
  engine::Easing scale_curve = engine::Ease::OutBack;
  engine::Easing fade_curve = engine::Ease::Linear;
};

// The parts of a tab the motion moves.
class ITabLook {
 public:
  virtual ~ITabLook() = default;
  virtual engine::Vec2 IconPosition() const = 0;
  virtual void SetIconPosition(engine::Vec2 position) = 0;
  virtual double IconScale() const = 0;
  virtual void SetIconScale(double scale) = 0;
  virtual double DotAlpha() const = 0;
  virtual void SetDotAlpha(double alpha) = 0;
  virtual void SetIconActive(bool active) = 0;
};

class TabMotion {
 public:
  // Both outlive the motion.
  TabMotion(engine::TweenManager& tweens, ITabLook& look, TabMotionSettings settings = {});
  ~TabMotion();
  TabMotion(const TabMotion&) = delete;
  TabMotion& operator=(const TabMotion&) = delete;

  // Nothing when unchanged; else plays the switch.
  void SetActive(bool active);
  bool Active() const { return active_; }
  bool IsPlaying() const { return running_.IsValid() && running_.IsActive(); }
  // The look of a state, at once.
  void ShowAs(bool active);

 private:
  void Play(bool activate);

  engine::TweenManager& tweens_;
  ITabLook& look_;
  TabMotionSettings settings_;
  engine::Sequence running_;
  bool active_ = false;
};

}  // namespace kit
