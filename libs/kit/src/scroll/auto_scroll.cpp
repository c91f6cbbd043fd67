/*
 * Slides scroll content between its two ends in an endless loop. InitMovement builds one sequence,
 * a pause followed by a linear move, and its completion flips positive_ and calls InitMovement
 * again. Start, SetAutoScrollEnabled and OnPointerUp enter or restart that loop through the single
 * handle movement_.
 */
#include "kit/scroll/auto_scroll.h"

namespace kit::scroll {

AutoScroll::AutoScroll(engine::TweenManager& tweens, IScrollContent& content,
                       AutoScrollSettings settings)
    : tweens_(tweens), content_(content), settings_(settings) {}

AutoScroll::~AutoScroll() {
  // The sequence's callbacks capture this, so it must not outlive the object.
  movement_.Kill();
}

void AutoScroll::Start() {
  if (settings_.on_start && !enabled_) {
    InitMovement();
    enabled_ = true;
  }
}

void AutoScroll::SetAutoScrollEnabled(bool enabled) {
  if (enabled == enabled_) return;
  if (enabled) {
    InitMovement();
  } else {
    movement_.Kill();
  }
  enabled_ = enabled;
}

void AutoScroll::OnPointerUp() {
  if (enabled_) InitMovement();
}

double AutoScroll::DestinationX() const {
  return positive_ ? -(content_.ContentWidth() - content_.ViewportWidth()) : 0.0;
}

engine::Seconds AutoScroll::MovementTime() const {
  // Uses the distance still to go, which keeps the speed constant: content 1000, viewport 400 and
  // ContentX -150 leave 450, or three durations at a cell width of 150.
  const double distance =
      positive_ ? content_.ContentWidth() - content_.ViewportWidth() + content_.ContentX()
                : -content_.ContentX();
  if (settings_.cell_width <= 0) return engine::Seconds(0);
  return engine::Seconds(distance / settings_.cell_width * settings_.duration_per_cell.count());
}

void AutoScroll::InitMovement() {
  movement_.Kill();
  movement_ = tweens_.CreateSequence();
  movement_.AppendInterval(settings_.interval);
  if (content_.ContentWidth() > content_.ViewportWidth()) {
    // Measured now, from where the content stands; it does not move during the pause.
    movement_.Append(tweens_
                         .To([this] { return content_.ContentX(); },
                             [this](double x) { content_.SetContentX(x); }, DestinationX(),
                             MovementTime())
                         .SetEase(engine::Ease::Linear));
  }
  movement_.OnComplete([this] {
    positive_ = !positive_;
    InitMovement();
  });
}

}  // namespace kit::scroll
