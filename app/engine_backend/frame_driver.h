#pragma once
// FrameDriver: drives the engine's frame loop from a Qt timer, 60 times a second unless the
// application settings ask for another rate, with the real time elapsed between frames.
//
// Main thread. Frames are scheduled against a fixed timeline of the chosen rate, so timer jitter
// does not drift the rate; a frame that comes late is not repeated to catch up. A frame's delta is
// the measured time since the previous frame, at most max_delta (after a stall, a suspend or a
// debugger break, game time then moves on by max_delta rather than jumping). Whatever a frame
// throws is logged as a reportable error and the next frame runs.
//
// While the frame loop can rest (FrameLoop::IdleFor: no tween plays, no frame wait is pending,
// the nearest timed wait is later), the next frame waits for that, at most max_idle, and never
// comes before its slot on the timeline. The loop's Wake() and every input event bring a resting
// frame forward to its slot. Game time stays right: the delta is the real time elapsed.
//
// Each frame's work is timed from the tick until the event loop next goes idle after the events
// posted by the tick (the repaints among them) were handled, so the paint counts with it;
// FrameTimes() keeps the last seconds of it.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <chrono>

#include "core/settings/frame_rate_settings.h"
#include "engine/frame_loop.h"
#include "engine/host/frame_time_stats.h"

namespace app {

struct FrameDriverConfig {
  std::chrono::nanoseconds period{1'000'000'000 / 60};
  std::chrono::milliseconds max_delta{333};
  // The longest gap between frames while the loop rests: the network is polled on frames, so
  // this bounds how late a reply is handled. Below max_delta, so game time keeps up.
  std::chrono::milliseconds max_idle{100};
};

// When the next frame is due after a tick that ended at `now`: its timeline slot while the loop
// needs frames, else once the loop's rest `idle_for` is over (at most max_idle), not before the
// slot.
std::chrono::nanoseconds NextFrameDue(std::chrono::nanoseconds slot, std::chrono::nanoseconds now,
                                      engine::Seconds idle_for, std::chrono::milliseconds max_idle);
// A frame due at `due` once the loop woke at `now`: no later than its slot, or now once the slot
// has passed.
std::chrono::nanoseconds WokenFrameDue(std::chrono::nanoseconds due, std::chrono::nanoseconds slot,
                                       std::chrono::nanoseconds now);

// The frame rate the settings ask for: with vertical sync on (a count of n), the display's
// refresh rate divided by n; off, the target frame rate (positive), else the configured one.
std::chrono::nanoseconds FramePeriodFor(int vsync_count, int target_frame_rate, double refresh_rate,
                                        std::chrono::nanoseconds fallback);

class FrameDriver final : public QObject, public core::IFrameRateSettings {
 public:
  explicit FrameDriver(engine::FrameLoop& loop, FrameDriverConfig config = {},
                       QObject* parent = nullptr);
  ~FrameDriver() override;

  // The application settings' frame pacing; takes effect from the next frame.
  void SetVSyncCount(int count) override;
  void SetTargetFrameRate(int frames_per_second) override;
  std::chrono::nanoseconds Period() const { return config_.period; }

  void Start();
  void Stop();
  bool IsRunning() const { return running_; }
  engine::FrameTimeStats& FrameTimes() { return frame_times_; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RunFrame();
  void ScheduleNext();
  void ApplyRate();
  void Wake();
  // Records the frame's work once the tick's posted events were handled (or `now_or_never`).
  void EndFrameWork(bool now_or_never = false);

  engine::FrameLoop& loop_;
  FrameDriverConfig config_;
  QTimer timer_;
  QElapsedTimer clock_;
  std::chrono::nanoseconds last_frame_{0};
  std::chrono::nanoseconds next_deadline_{0};
  std::chrono::nanoseconds slot_{0};  // the timeline's next frame
  std::chrono::nanoseconds default_period_;
  std::chrono::nanoseconds work_started_{-1};  // negative: no frame's work in progress
  engine::FrameTimeStats frame_times_;
  int vsync_count_ = 0;
  int target_frame_rate_ = 0;
  bool running_ = false;
  bool posted_handled_ = false;  // the tick's posted events (its paint) were handled
};

}  // namespace app
