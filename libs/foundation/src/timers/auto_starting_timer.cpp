/*
 * Runs whenever it is given a positive time and stops at zero; negative values count as 0, and
 * enabled_ keeps repeated zeros from firing time_is_up_ again.
 */
#include "core/timers/auto_starting_timer.h"

#include <algorithm>

namespace core {

AutoStartingTimer::AutoStartingTimer(engine::FrameLoop& loop) : countdown_(loop, *this) {
  countdown_.Initialize();
}

void AutoStartingTimer::SetTimeLeft(int value) {
  time_left_.Set(std::max(value, 0));
  is_running_.Set(value > 0);
  if (!is_running_.Get() && enabled_) time_is_up_.OnNext(engine::Unit{});
  enabled_ = is_running_.Get();
}

}  // namespace core
