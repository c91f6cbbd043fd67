#pragma once
// Snaps a horizontal scroll to whole items: once a fling has slowed down (or the finger is
// lifted from a still view) the content eases to the current item's place, at most one move at
// a time. The current item comes from an index source (as a rule an IndexCatcher). Frame loop.

#include <functional>

#include "engine/tween/tween_manager.h"
#include "kit/scroll/scroll_content.h"

namespace kit::scroll {

struct ScrollLeaperSettings {
  double step = 100;  // the width of one item
  engine::Seconds movement_duration{0.3};
  double velocity_threshold = 160;
  engine::Easing easing = engine::Ease::OutCubic;
};

class ScrollLeaper {
 public:
  ScrollLeaper(engine::TweenManager& tweens, IScrollContent& content,
               ScrollLeaperSettings settings);
  ~ScrollLeaper();
  ScrollLeaper(const ScrollLeaper&) = delete;
  ScrollLeaper& operator=(const ScrollLeaper&) = delete;

  // Reported when a snap (or an instant placement) has reached item i.
  void SetOnIndexChange(std::function<void(int)> event) { on_change_ = std::move(event); }

  void SetCurrentIndex(int index) { current_ = index; }
  int CurrentIndex() const { return current_; }
  void ScrollTo(int index);
  void SetInstantPosition(int index);
  // Bound to the drag's start and end.
  void LockAutoScrolling();
  void UnlockAutoScrolling();
  // Bound to the scroll view's value change.
  void OnScrollMove();

  bool IsLocked() const { return locked_; }
  bool IsMoving() const { return move_.IsActive(); }

 private:
  engine::TweenManager& tweens_;
  IScrollContent& content_;
  ScrollLeaperSettings settings_;
  std::function<void(int)> on_change_;
  engine::Tween move_;
  int current_ = 0;
  bool locked_ = false;
  bool auto_move_ = false;
};

// The left and right padding that centres a laid-out row in its parent: the row's width less
// its current paddings, centred, never below `min_bound`, truncated.
int CentringPadding(double parent_width, double row_width, double left_padding,
                    double right_padding, int min_bound);

}  // namespace kit::scroll
