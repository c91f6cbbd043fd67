#pragma once
// The expand and collapse of a message card: the card's minimum height and its arrow's
// vertical scale, tweened over the frame loop. Frame loop only.
//
// Collapsed, the card is DefaultHeight high and the arrow points down (scale 1). Expanding
// grows it to the revealed content's height at that moment + DefaultHeight + AdditionalSpace
// and flips the arrow (scale -1); both over AnimationDuration, quadratic ease-out. Every change
// first stops the running animations where they are, so a switch during an animation turns
// back from the current height.

#include "engine/frame_loop.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"

namespace kit::mail {

// Designer values, in the card's own units.
struct MessageItemSettings {
  double default_height = 230;
  double additional_space = 120;
  engine::Seconds animation_duration{0.2};
};

// What the animation moves on the card.
class IExpandableCard {
 public:
  virtual ~IExpandableCard() = default;
  // The height of the text the expansion reveals, now.
  virtual double ContentHeight() const = 0;
  virtual double MinimumHeight() const = 0;
  virtual void SetMinimumHeight(double height) = 0;
  virtual double ArrowScaleY() const = 0;
  virtual void SetArrowScaleY(double scale) = 0;
};

class MessageItemAnimation {
 public:
  // Both outlive the animation. The card starts collapsed; its height is not touched until
  // the first change.
  MessageItemAnimation(engine::TweenManager& tweens, IExpandableCard& card,
                       MessageItemSettings settings = {});
  ~MessageItemAnimation();
  MessageItemAnimation(const MessageItemAnimation&) = delete;
  MessageItemAnimation& operator=(const MessageItemAnimation&) = delete;

  // Collapses when expanded, else expands; the state turns at once.
  void Switch();
  void Expand();
  void Collapse();
  void KillTweens();
  bool Expanded() const { return expanded_; }
  const MessageItemSettings& Settings() const { return settings_; }

 private:
  void AnimateTo(double height, double arrow_scale);

  engine::TweenManager& tweens_;
  IExpandableCard& card_;
  MessageItemSettings settings_;
  engine::Tween expand_collapse_tween_;
  engine::Tween arrow_tween_;
  bool expanded_ = false;
};

}  // namespace kit::mail
