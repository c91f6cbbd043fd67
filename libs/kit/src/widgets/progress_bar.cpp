/*
 * Sets a bar's fill width from a progress value, at once or by tween, and holds two helpers, one
 * for fading between two groups and one for scaling to narrow screens. The last progress is kept
 * so that SetWidth can work out the fill again for a new track.
 */
#include "kit/widgets/progress_bar.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace kit {

ProgressBar::ProgressBar(engine::TweenManager& tweens, IProgressFill& fill, double track_width,
                         ProgressBarLook look)
    : tweens_(tweens), fill_(fill), track_width_(track_width), look_(std::move(look)) {}

ProgressBar::~ProgressBar() {
  tween_.Kill();
}

double ProgressBar::DeltaWidth(double progress) const {
  // With a track of 200, spacing of 10 and a minimum of 20, progress 0.5 gives 95, while 0.05
  // gives 9.5 and is raised to 20.
  return std::max(look_.minimal_fill_width, (track_width_ - look_.spacing) * progress);
}

void ProgressBar::CheckEnabled(double progress) {
  if (look_.auto_enable) fill_.SetFillShown(progress >= look_.min_progress_to_show);
}

void ProgressBar::SetProgress(double progress, std::function<void()> on_complete, bool animate,
                              bool reset_previous) {
  KillAnimation();
  CheckEnabled(progress);
  current_progress_ = progress;
  if (!animate) {
    fill_.SetFillWidth(DeltaWidth(progress));
    if (on_complete) on_complete();
    return;
  }
  // The tween starts from the width the fill has now, so narrowing it first makes the bar grow
  // from its minimum instead of from the previous progress.
  if (reset_previous) fill_.SetFillWidth(look_.minimal_fill_width);
  IProgressFill& fill = fill_;
  tween_ =
      tweens_.To([&fill] { return fill.FillWidth(); }, [&fill](double w) { fill.SetFillWidth(w); },
                 DeltaWidth(progress), look_.filling_speed);
  tween_.SetEase(look_.filling_ease);
  if (on_complete) tween_.OnComplete(std::move(on_complete));
}

void ProgressBar::ResetProgress() {
  KillAnimation();
  current_progress_ = 0;
  fill_.SetFillWidth(DeltaWidth(0));
}

void ProgressBar::SetWidth(double track_width) {
  track_width_ = track_width;
  fill_.SetFillWidth(DeltaWidth(current_progress_));
}

namespace {

bool Approximately(float a, float b) {
  // The tolerance is relative: near 1 a gap below about 1e-6 counts as equal, while against 0 only
  // a value under 8 denormal steps does.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                     std::numeric_limits<float>::denorm_min() * 8.0f);
}

}  // namespace

void SetGradualValue(IFadeGroup& first, IFadeGroup& second, float contribution) {
  first.SetOpacity(contribution);
  second.SetOpacity(1.0 - contribution);
  // Partway through a fade, at 0.5 for example, neither group takes touches.
  first.SetTakesTouches(Approximately(contribution, 1.0f));
  second.SetTakesTouches(Approximately(contribution, 0.0f));
}

double NarrowScreenScale(double width, double height, double reference_width,
                         double reference_height) {
  if (height <= 0 || reference_height <= 0 || reference_width <= 0) return 1.0;
  const double ref_ratio = reference_width / reference_height;
  // A 1080x2400 screen against a 1080x1920 reference gives 0.45 / 0.5625 = 0.8, while a wider
  // screen is held at 1.
  return std::clamp((width / height) / ref_ratio, 0.0, 1.0);
}

}  // namespace kit
