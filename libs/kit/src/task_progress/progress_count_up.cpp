/*
 * Drives a progress bar and its "current/total" text, either at once through Set or over time
 * through Animate. Both first stop the running tweens, so an older animation cannot overwrite
 * newer values. Either output may be empty and is then skipped.
 */
#include "kit/task_progress/progress_count_up.h"

#include <algorithm>

#include "kit/task_progress/task_progress_view.h"

namespace core::task_progress {

std::string ProgressText(int current, int total) {
  return std::to_string(current) + "/" + std::to_string(total);
}

ProgressCountUp::ProgressCountUp(engine::TweenManager& tweens,
                                 std::shared_ptr<const TaskProgressSettings> settings,
                                 Outputs outputs)
    : tweens_(tweens), settings_(std::move(settings)), outputs_(std::move(outputs)) {}

ProgressCountUp::~ProgressCountUp() {
  Kill();
}

void ProgressCountUp::Kill() {
  // Each tween has its own tag address as its id, so bar and counter are both found here.
  tweens_.Kill(engine::TweenId::ForObject(&bar_tag_));
  tweens_.Kill(engine::TweenId::ForObject(&counter_tag_));
}

void ProgressCountUp::SetBar(double fraction) {
  bar_ = std::clamp(fraction, 0.0, 1.0);
  if (outputs_.bar) outputs_.bar(bar_);
}

void ProgressCountUp::Set(int current, int total) {
  Kill();
  SetBar(ProgressFraction(current, total));
  if (outputs_.text) outputs_.text(ProgressText(current, total));
}

void ProgressCountUp::Animate(int from, int to, int total) {
  Kill();
  if (outputs_.text) outputs_.text(ProgressText(from, total));
  const engine::Seconds duration(settings_ ? settings_->progress_animation_duration : 0.0);
  // Places the bar at its start without waiting for the first tween step. For 3 to 5 of 10 the bar
  // runs from 0.3 to 0.5 and the text from "3/10" to "5/10".
  SetBar(ProgressFraction(from, total));
  tweens_
      .FromTo([this](double v) { SetBar(v); }, ProgressFraction(from, total),
              ProgressFraction(to, total), duration)
      .SetId(engine::TweenId::ForObject(&bar_tag_));
  tweens_
      .FromTo(
          [this, total](int v) {
            if (outputs_.text) outputs_.text(ProgressText(v, total));
          },
          from, to, duration)
      .SetId(engine::TweenId::ForObject(&counter_tag_));
}

}  // namespace core::task_progress
