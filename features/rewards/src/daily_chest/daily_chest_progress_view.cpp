/*
 * Draws a chest's progress bar, caption and logo on a panel and animates them with tweens. The
 * style settings decide how the view treats a disabled chest, small fractions and a zero cooldown.
 * InterpolateProgress and SwipeChest each keep their tween in a field, so a new call stops the
 * previous one, and both return a task that ends with the tween.
 */
#include "rewards/daily_chest/daily_chest_progress_view.h"

#include <chrono>
#include <cmath>
#include <string>

#include "core/utils/timer_text.h"
#include "engine/tween/sequence.h"

namespace rewards::daily_chest {
namespace {

std::string Caption(int current, int max) {
  return std::to_string(current) + "/" + std::to_string(max);
}

// Awaits a tween; cancelling the token kills it, which ends the wait as cancelled.
engine::Task<void> Await(engine::TweenHandle tween, engine::CancellationToken token) {
  auto registration = token.Register([tween]() mutable { tween.Kill(); });
  auto done = tween.AwaitCompletion();
  co_await std::move(done);
}

}  // namespace

// The tween callbacks capture this object, so both must stop before it goes.
ChestProgressView::~ChestProgressView() {
  bar_.Kill();
  swipe_.Kill();
}

// A small but non-zero value is lifted to the style's minimum: with a minimum of 0.05, 1 of 100
// shows as 0.05. Zero stays empty, as does any value when max is not positive.
void ChestProgressView::SetBar(double value, int max) {
  double fraction = max > 0 ? value / static_cast<double>(max) : 0.0;
  if (fraction > 0.0 && fraction < style_.minimum_fraction) fraction = style_.minimum_fraction;
  panel_.SetBar(fraction);
}

void ChestProgressView::SetProgress(int current, int max) {
  if (style_.dim_disabled_chest) panel_.SetBarShown(true);
  SetBar(current, max);
  panel_.SetCaption(Caption(current, max));
}

// A score below the old one means a new count, so the bar starts from zero: 40 to 10 plays as 0 to
// 10. Equal scores return at once and leave the panel untouched.
engine::Task<void> ChestProgressView::InterpolateProgress(int from_score, int to_score,
                                                          int max_score,
                                                          engine::CancellationToken token) {
  if (from_score == to_score) co_return;
  const int start = to_score < from_score ? 0 : from_score;
  // The lobby jumps to the start at once; the popup's bar moves from where it is.
  if (style_.dim_disabled_chest) SetProgress(start, max_score);
  bar_.Kill();
  bar_ = tweens_.FromTo(
      [this, max_score](float value) {
        SetBar(value, max_score);
        panel_.SetCaption(Caption(static_cast<int>(value), max_score));
      },
      static_cast<float>(start), static_cast<float>(to_score), engine::Seconds(1.0));
  // Ends on the exact integers, whatever rounding the last float step had.
  bar_.OnComplete([this, to_score, max_score] { SetProgress(to_score, max_score); });
  co_await Await(bar_, std::move(token));
}

void ChestProgressView::SetCooldown(int seconds) {
  if (seconds <= 0 && !style_.cooldown_at_zero) return;
  panel_.SetBar(0.0);
  panel_.SetCaption(core::utils::TimerTextFormatter(std::chrono::seconds(seconds)));
}

void ChestProgressView::SetChestLogo(ChestType chest) {
  panel_.SetLogo(static_cast<int>(chest));
  panel_.SetLogoDimmed(false);
  panel_.SetLogoShown(true);
}

engine::Task<void> ChestProgressView::SwipeChest(ChestType target,
                                                 engine::CancellationToken token) {
  swipe_.Kill();
  views::IChestProgressPanel* panel = &panel_;
  auto scale = [panel](float s) { panel->SetLogoScale(s); };
  // Shrinks the logo to half size, swaps the picture at that point and grows it back, one second
  // in all.
  swipe_ = tweens_.CreateSequence();
  swipe_.Append(tweens_.FromTo(scale, 1.0f, 0.5f, engine::Seconds(0.5)))
      .AppendCallback([this, target] { SetChestLogo(target); })
      .Append(tweens_.FromTo(scale, 0.5f, 1.0f, engine::Seconds(0.5)));
  co_await Await(swipe_, std::move(token));
}

void ChestProgressView::DisableChest() {
  if (style_.dim_disabled_chest) {
    panel_.SetBarShown(false);
    panel_.SetLogoDimmed(true);
  } else {
    panel_.SetLogoShown(false);
  }
}

}  // namespace rewards::daily_chest
