/*
 * Moves scroll content to an item, tweened or at once, with item i resting at -step * i. The
 * handle move_ holds the running tween and is killed before another jump starts. While locked,
 * OnScrollMove does not snap.
 */
#include "kit/scroll/scroll_leaper.h"

#include <algorithm>
#include <cmath>

namespace kit::scroll {

ScrollLeaper::ScrollLeaper(engine::TweenManager& tweens, IScrollContent& content,
                           ScrollLeaperSettings settings)
    : tweens_(tweens), content_(content), settings_(std::move(settings)) {}

ScrollLeaper::~ScrollLeaper() {
  move_.Kill();
}

void ScrollLeaper::ScrollTo(int index) {
  auto_move_ = true;
  move_.Kill();
  move_ = tweens_.To([this] { return content_.ContentX(); },
                     [this](double x) { content_.SetContentX(x); }, -settings_.step * index,
                     settings_.movement_duration);
  move_.SetEase(settings_.easing).OnComplete([this, index] {
    if (on_change_) on_change_(index);
  });
}

void ScrollLeaper::SetInstantPosition(int index) {
  move_.Kill();
  content_.SetContentX(-settings_.step * index);
  if (on_change_) on_change_(index);
}

void ScrollLeaper::LockAutoScrolling() {
  // Lets OnScrollMove snap again after unlocking, since ScrollTo leaves this flag set.
  auto_move_ = false;
  move_.Kill();
  locked_ = true;
}

void ScrollLeaper::UnlockAutoScrolling() {
  locked_ = false;
  // Faster content is left to OnScrollMove, which snaps once it slows below the threshold.
  if (std::abs(content_.VelocityX()) < 1) ScrollTo(current_);
}

void ScrollLeaper::OnScrollMove() {
  if (locked_) return;
  if (std::abs(content_.VelocityX()) < settings_.velocity_threshold && !auto_move_) {
    content_.StopMovement();
    ScrollTo(current_);
  }
}

int CentringPadding(double parent_width, double row_width, double left_padding,
                    double right_padding, int min_bound) {
  // Parent 500 and row 320 with paddings of 10 each give (500 - 300) / 2 = 100; a row that is too
  // wide falls back to min_bound.
  const double p = (parent_width - (row_width - left_padding - right_padding)) / 2;
  return static_cast<int>(std::max(p, static_cast<double>(min_bound)));
}

}  // namespace kit::scroll
