#pragma once
// ProgressBar: a fill whose width follows the progress over its track, animated or at once.
// Frame loop.
//
// Width = max(minimal fill width, (track width - spacing) x progress). With auto-enable the
// fill is shown exactly when the progress reaches the least progress to show. A new
// SetProgress stops a running fill first; a stopped fill never runs its completion.

#include <functional>

#include "engine/tween/easing.h"
#include "engine/tween/tween_manager.h"

namespace kit {

// The fill as the view shows it.
class IProgressFill {
 public:
  virtual ~IProgressFill() = default;
  virtual void SetFillWidth(double width) = 0;
  virtual double FillWidth() const = 0;
  virtual void SetFillShown(bool shown) = 0;
};

struct ProgressBarLook {
  double spacing = 0;
  double minimal_fill_width = 0;
  double min_progress_to_show = 0;
  engine::Seconds filling_speed{1.0};  // the fill's duration
  engine::Easing filling_ease = engine::Ease::OutCubic;
  bool auto_enable = true;
};

class ProgressBar {
 public:
  // The fill and the tween manager outlive the bar.
  ProgressBar(engine::TweenManager& tweens, IProgressFill& fill, double track_width,
              ProgressBarLook look = {});
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  double DeltaWidth(double progress) const;
  void SetProgress(double progress, std::function<void()> on_complete = {}, bool animate = true,
                   bool reset_previous = false);
  void KillAnimation() { tween_.Kill(); }
  void ResetProgress();
  void SetWidth(double track_width);
  double CurrentProgress() const { return current_progress_; }

 private:
  void CheckEnabled(double progress);

  engine::TweenManager& tweens_;
  IProgressFill& fill_;
  double track_width_;
  ProgressBarLook look_;
  double current_progress_ = 0;
  engine::Tween tween_;
};

// Two groups cross-faded by one value: the first shows at 1, the second at 0; each takes
// touches only at its own end.
class IFadeGroup {
 public:
  virtual ~IFadeGroup() = default;
  virtual void SetOpacity(double opacity) = 0;
  virtual void SetTakesTouches(bool takes) = 0;
};

void SetGradualValue(IFadeGroup& first, IFadeGroup& second, float contribution);

// The scale that shrinks objects on screens narrower than the reference ratio (width / height
// of `reference`), never enlarging them.
double NarrowScreenScale(double width, double height, double reference_width = 1080,
                         double reference_height = 1920);

}  // namespace kit
