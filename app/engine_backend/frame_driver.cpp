/*
 * Runs the engine's tick from a single-shot timer that is armed again after each frame. A tick
 * sets two times: slot_, the next point on the timeline, and next_deadline_, which may lie later
 * while the loop rests. Input events and the loop's wake handler pull next_deadline_ back towards
 * slot_. A marker event posted after the tick and the dispatcher's aboutToBlock signal together
 * tell when the frame's work is over. These times count from clock_, which Start restarts.
 */
#include "engine_backend/frame_driver.h"

#include <QAbstractEventDispatcher>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <limits>

#include "engine/log.h"

namespace app {

using std::chrono::nanoseconds;

namespace {

// Posted after each tick at the lowest priority: it arrives once the events the tick posted
// (the repaints) were handled.
const QEvent::Type kTickEventsHandled = static_cast<QEvent::Type>(QEvent::registerEventType());

bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
      return true;
    default:
      return false;
  }
}

}  // namespace

nanoseconds NextFrameDue(nanoseconds slot, nanoseconds now, engine::Seconds idle_for,
                         std::chrono::milliseconds max_idle) {
  if (idle_for <= engine::Seconds(0)) return slot;
  // The rest is capped before the cast, as a very long one would not fit in nanoseconds. With now
  // at 5 ms, a slot at 16 and a cap of 100, a rest of 40 gives 45, a rest of 3 gives 16, and a
  // rest of 2 s gives 105.
  const nanoseconds rest = idle_for >= max_idle ? nanoseconds(max_idle)
                                                : std::chrono::duration_cast<nanoseconds>(idle_for);
  return std::max(slot, now + rest);
}

nanoseconds WokenFrameDue(nanoseconds due, nanoseconds slot, nanoseconds now) {
  // With due at 100 and the slot at 20, waking at 12 gives 20 and waking at 35 gives 35. The outer
  // min means that a wake can never postpone a frame.
  return std::min(due, std::max(slot, now));
}

nanoseconds FramePeriodFor(int vsync_count, int target_frame_rate, double refresh_rate,
                           nanoseconds fallback) {
  constexpr double kNanosPerSecond = 1e9;
  double rate = 0.0;
  // A 60 Hz display with a count of 2 gives 30 frames a second, a period of 33,333,333 ns. If the
  // refresh rate is unknown (0), the target rate is tried next.
  if (vsync_count > 0 && refresh_rate > 0.0) {
    rate = refresh_rate / vsync_count;
  } else if (target_frame_rate > 0) {
    rate = target_frame_rate;
  }
  if (rate <= 0.0) return fallback;
  return nanoseconds(static_cast<long long>(kNanosPerSecond / rate));
}

FrameDriver::FrameDriver(engine::FrameLoop& loop, FrameDriverConfig config, QObject* parent)
    : QObject(parent), loop_(loop), config_(config), default_period_(config.period) {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, [this] { RunFrame(); });
  // The loop goes idle once the tick's events and paint are done: that ends the frame's work.
  if (auto* dispatcher = QAbstractEventDispatcher::instance(); dispatcher != nullptr) {
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { EndFrameWork(); });
  }
}

FrameDriver::~FrameDriver() {
  // Stop also clears the loop's wake handler, which captures this.
  Stop();
}

bool FrameDriver::event(QEvent* event) {
  if (event->type() != kTickEventsHandled) return QObject::event(event);
  posted_handled_ = true;
  return true;
}

bool FrameDriver::eventFilter(QObject* watched, QEvent* event) {
  if (IsInput(event->type())) Wake();
  return QObject::eventFilter(watched, event);
}

void FrameDriver::SetVSyncCount(int count) {
  vsync_count_ = std::max(0, count);
  ApplyRate();
}

void FrameDriver::SetTargetFrameRate(int frames_per_second) {
  target_frame_rate_ = frames_per_second;
  ApplyRate();
}

void FrameDriver::ApplyRate() {
  // The pending timer is left alone; the new period first counts when the next tick computes its
  // slot.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double refresh = screen != nullptr ? screen->refreshRate() : 0.0;
  config_.period = FramePeriodFor(vsync_count_, target_frame_rate_, refresh, default_period_);
  engine::Log::Channel(engine::log_channels::kApp)
      .Info("Frame rate: {:.1f} per second (vertical sync count {})",
            1e9 / static_cast<double>(config_.period.count()), vsync_count_);
}

void FrameDriver::Start() {
  if (running_) return;
  running_ = true;
  clock_.start();
  // The clock has restarted from zero, so records stamped on the old timeline would not fit the
  // new one.
  frame_times_ = engine::FrameTimeStats(frame_times_.Window());  // a new timeline
  last_frame_ = nanoseconds(0);
  next_deadline_ = config_.period;
  slot_ = next_deadline_;
  loop_.SetWakeHandler([this] { Wake(); });
  if (auto* app = QCoreApplication::instance(); app != nullptr) app->installEventFilter(this);
  ScheduleNext();
}

void FrameDriver::Stop() {
  if (!running_) return;
  running_ = false;
  work_started_ = nanoseconds(-1);
  timer_.stop();
  loop_.SetWakeHandler({});
  if (auto* app = QCoreApplication::instance(); app != nullptr) app->removeEventFilter(this);
}

void FrameDriver::Wake() {
  if (!running_) return;
  const nanoseconds due = WokenFrameDue(next_deadline_, slot_, nanoseconds(clock_.nsecsElapsed()));
  // Nothing to bring forward, so a burst of input events does not restart the timer each time.
  if (due == next_deadline_) return;
  next_deadline_ = due;
  ScheduleNext();
}

void FrameDriver::RunFrame() {
  if (!running_) return;
  const nanoseconds now(clock_.nsecsElapsed());
  EndFrameWork(true);  // the previous frame's work, if the loop never went idle since
  work_started_ = now;
  posted_handled_ = false;
  // last_frame_ moves to now even when the delta is capped, so the time cut off is dropped and not
  // carried into later frames.
  const nanoseconds delta = std::min<nanoseconds>(now - last_frame_, config_.max_delta);
  last_frame_ = now;
  try {
    loop_.Tick(engine::Seconds(delta));
  } catch (...) {
    engine::LogCurrentException(engine::log_channels::kApp, "frame");
  }
  QCoreApplication::postEvent(this, new QEvent(kTickEventsHandled),
                              std::numeric_limits<int>::min());
  // The next frame keeps to the timeline; frames missed while late are skipped. A loop that
  // can rest waits longer.
  slot_ = next_deadline_ + config_.period;
  const nanoseconds after(clock_.nsecsElapsed());
  // With a 16 ms period and a deadline at 100, the slot is 116; if the tick ends at 130, it
  // becomes 146.
  if (slot_ < after) slot_ = after + config_.period;
  next_deadline_ = NextFrameDue(slot_, after, loop_.IdleFor(), config_.max_idle);
  ScheduleNext();
}

void FrameDriver::EndFrameWork(bool now_or_never) {
  if (work_started_ < nanoseconds(0)) return;
  // The loop may go idle before the marker event arrives; the repaints could still be waiting
  // then, so the measurement stays open.
  if (!posted_handled_ && !now_or_never) return;
  const nanoseconds now(clock_.nsecsElapsed());
  frame_times_.Record(now, now - work_started_);
  work_started_ = nanoseconds(-1);
}

void FrameDriver::ScheduleNext() {
  if (!running_) return;
  const nanoseconds wait = next_deadline_ - nanoseconds(clock_.nsecsElapsed());
  // The cast cuts 16.67 ms down to 16, so a frame may run slightly early, but slots are computed
  // from deadlines and the error does not add up. A deadline already passed gives 0.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(wait).count();
  timer_.start(static_cast<int>(std::max<long long>(0, ms)));
}

}  // namespace app
