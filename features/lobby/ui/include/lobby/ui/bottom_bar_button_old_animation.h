#pragma once
// The older bottom-bar button: instead of a popping plate it changes size. Active it is
// taller and wider, on the active background with the icon in the active colour; inactive
// shorter and narrower. Frame loop only.
//
// The instant state stops the size animations and sets height, width, background and colour
// at once. The animated state does nothing when unchanged; else it stops both animations,
// tweens the height and the layout's minimum width over AnimationTime along Curve, and
// switches background and colour at once. No Qt: the widget is its target, and tests drive
// it on the virtual clock.

#include "engine/frame_loop.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"

namespace lobby::ui {

// Designer values, in the bar's canvas units (the names keep the design's spelling).
struct MainBottomBarViewSettings {
  engine::Seconds animation_time{0.2};
  double min_width = 240;
  double expanded_width = 290;
  double heigth_inactive = 160.7;
  double heigth_active = 176;
  engine::Easing curve = engine::Ease::OutQuad;
};

// What the animation moves on the button.
class IOldBottomBarButtonTarget {
 public:
  virtual ~IOldBottomBarButtonTarget() = default;
  virtual double Height() const = 0;
  virtual void SetHeight(double height) = 0;
  virtual double MinWidth() const = 0;
  virtual void SetMinWidth(double width) = 0;
  // The background sprite and the icon colour of the state.
  virtual void SetLook(bool active) = 0;
};

class BottomBarButtonOldAnimation {
 public:
  // Both outlive the animation. Nothing is set until the first state.
  BottomBarButtonOldAnimation(engine::TweenManager& tweens, IOldBottomBarButtonTarget& target,
                              MainBottomBarViewSettings settings = {});
  ~BottomBarButtonOldAnimation();
  BottomBarButtonOldAnimation(const BottomBarButtonOldAnimation&) = delete;
  BottomBarButtonOldAnimation& operator=(const BottomBarButtonOldAnimation&) = delete;

  void SetButtonState(bool active, bool animate);
  void InstantSetButtonState(bool active);
  void AnimateSetButtonState(bool active);
  bool IsActive() const { return active_; }
  const MainBottomBarViewSettings& Settings() const { return settings_; }

 private:
  void Kill();

  engine::TweenManager& tweens_;
  IOldBottomBarButtonTarget& target_;
  MainBottomBarViewSettings settings_;
  engine::Tween button_animation_;         // the height
  engine::Tween button_expand_animation_;  // the layout's minimum width
  bool active_ = false;
};

}  // namespace lobby::ui
