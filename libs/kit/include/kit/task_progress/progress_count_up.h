#pragma once
// The task-progress popup's bar and "current/total" counter, moved by tweens of the frame loop:
// what a view of the popup drives its fill and its label with. Frame loop only.
//
// Animate() starts the counter at from/total at once and moves bar and counter to `to` over
// the designer's duration; a new Animate() or Set() replaces a running one (each kills its own
// tweens by id first). The bar's fraction is clamped to [0, 1] and 0 for a total of 0, so a
// counter beyond the total reads e.g. "6/5" over a full bar. Destroying it ends its tweens
// without another call of the outputs.

#include <functional>
#include <memory>
#include <string>

#include "core/startup/game_settings.h"
#include "engine/tween/tween_manager.h"

namespace core::task_progress {

// "{0}/{1}" of the counter.
std::string ProgressText(int current, int total);

class ProgressCountUp {
 public:
  struct Outputs {
    std::function<void(double)> bar;               // the fill's fraction
    std::function<void(const std::string&)> text;  // the counter's text
  };
  ProgressCountUp(engine::TweenManager& tweens,
                  std::shared_ptr<const TaskProgressSettings> settings, Outputs outputs);
  ProgressCountUp(const ProgressCountUp&) = delete;
  ProgressCountUp& operator=(const ProgressCountUp&) = delete;
  ~ProgressCountUp();

  void Set(int current, int total);
  void Animate(int from, int to, int total);
  double Bar() const { return bar_; }

 private:
  void Kill();
  void SetBar(double fraction);

  engine::TweenManager& tweens_;
  std::shared_ptr<const TaskProgressSettings> settings_;
  Outputs outputs_;
  double bar_ = 0.0;
  // The bar's and the counter's tweens, each under its own id.
  char bar_tag_ = 0, counter_tag_ = 0;
};

}  // namespace core::task_progress
