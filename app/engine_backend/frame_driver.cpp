#include "engine_backend/frame_driver.h"

#include <algorithm>

#include "engine/log.h"

namespace app {

using std::chrono::nanoseconds;

FrameDriver::FrameDriver(engine::FrameLoop& loop, FrameDriverConfig config, QObject* parent)
    : QObject(parent), loop_(loop), config_(config) {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, [this] { RunFrame(); });
}

void FrameDriver::Start() {
  if (running_) return;
  running_ = true;
  clock_.start();
  last_frame_ = nanoseconds(0);
  next_deadline_ = config_.period;
  ScheduleNext();
}

void FrameDriver::Stop() {
  running_ = false;
  timer_.stop();
}

void FrameDriver::RunFrame() {
  if (!running_) return;
  const nanoseconds now(clock_.nsecsElapsed());
  const nanoseconds delta = std::min<nanoseconds>(now - last_frame_, config_.max_delta);
  last_frame_ = now;
  try {
    loop_.Tick(engine::Seconds(delta));
  } catch (...) {
    engine::LogCurrentException(engine::log_channels::kApp, "frame");
  }
  // The next frame keeps to the 60 Hz timeline; frames missed while late are skipped.
  next_deadline_ += config_.period;
  const nanoseconds after(clock_.nsecsElapsed());
  if (next_deadline_ < after) next_deadline_ = after + config_.period;
  ScheduleNext();
}

void FrameDriver::ScheduleNext() {
  if (!running_) return;
  const nanoseconds wait = next_deadline_ - nanoseconds(clock_.nsecsElapsed());
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(wait).count();
  timer_.start(static_cast<int>(std::max<long long>(0, ms)));
}

}  // namespace app
