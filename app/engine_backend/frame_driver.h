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
// Each frame's work is timed from the tick until the event loop next goes idle, so the events
// and the paint the tick caused count with it; FrameTimes() keeps the last seconds of it.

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
};

// The frame rate the settings ask for: with vertical sync on (a count of n), the display's
// refresh rate divided by n; off, the target frame rate (positive), else the configured one.
std::chrono::nanoseconds FramePeriodFor(int vsync_count, int target_frame_rate, double refresh_rate,
                                        std::chrono::nanoseconds fallback);

class FrameDriver final : public QObject, public core::IFrameRateSettings {
 public:
  explicit FrameDriver(engine::FrameLoop& loop, FrameDriverConfig config = {},
                       QObject* parent = nullptr);

  // The application settings' frame pacing; takes effect from the next frame.
  void SetVSyncCount(int count) override;
  void SetTargetFrameRate(int frames_per_second) override;
  std::chrono::nanoseconds Period() const { return config_.period; }

  void Start();
  void Stop();
  bool IsRunning() const { return running_; }
  engine::FrameTimeStats& FrameTimes() { return frame_times_; }

 private:
  void RunFrame();
  void ScheduleNext();
  void ApplyRate();
  void EndFrameWork();

  engine::FrameLoop& loop_;
  FrameDriverConfig config_;
  QTimer timer_;
  QElapsedTimer clock_;
  std::chrono::nanoseconds last_frame_{0};
  std::chrono::nanoseconds next_deadline_{0};
  std::chrono::nanoseconds default_period_;
  std::chrono::nanoseconds work_started_{-1};  // negative: no frame's work in progress
  engine::FrameTimeStats frame_times_;
  int vsync_count_ = 0;
  int target_frame_rate_ = 0;
  bool running_ = false;
};

}  // namespace app
