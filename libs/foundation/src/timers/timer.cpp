/*
 * Calls on_tick_ at a fixed interval while is_active_ is true; nothing happens until Initialize
 * subscribes to it.
 */
#include "core/timers/timer.h"

#include <utility>

#include "engine/reactive/frame_timers.h"

namespace core {

Timer::Timer(engine::FrameLoop& loop, std::function<void()> on_tick,
             engine::Observable<bool> is_active, engine::Seconds interval,
             engine::TimeKind time_kind)
    : loop_(loop),
      on_tick_(std::move(on_tick)),
      is_active_(std::move(is_active)),
      interval_(interval),
      time_kind_(time_kind) {}

Timer::~Timer() {
  // The switch goes first, so no change of is_active_ can start a new interval after Stop.
  switch_.Dispose();
  Stop();
}

void Timer::Initialize() {
  switch_ = is_active_.Subscribe([this](const bool& active) {
    if (active) {
      Start();
    } else {
      Stop();
    }
  });
}

void Timer::Start() {
  // A repeated true restarts the interval from the beginning.
  Stop();
  timer_ = engine::Interval(loop_, interval_, time_kind_).Subscribe([this](const std::int64_t&) {
    if (on_tick_) on_tick_();
  });
}

void Timer::Stop() {
  timer_.Dispose();
}

}  // namespace core
