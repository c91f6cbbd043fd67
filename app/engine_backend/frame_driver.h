#pragma once
// FrameDriver: drives the engine's frame loop from a Qt timer, about 60 times a second, with
// the real time elapsed between frames.
//
// Main thread. Frames are scheduled against a fixed 60 Hz timeline, so timer jitter does not
// drift the rate; a frame that comes late is not repeated to catch up. A frame's delta is the
// measured time since the previous frame, at most max_delta (after a stall, a suspend or a
// debugger break, game time then moves on by max_delta rather than jumping). Whatever a frame
// throws is logged as a reportable error and the next frame runs.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <chrono>

#include "engine/frame_loop.h"

namespace app {

struct FrameDriverConfig {
  std::chrono::nanoseconds period{1'000'000'000 / 60};
  std::chrono::milliseconds max_delta{333};
};

class FrameDriver final : public QObject {
 public:
  explicit FrameDriver(engine::FrameLoop& loop, FrameDriverConfig config = {},
                       QObject* parent = nullptr);

  void Start();
  void Stop();
  bool IsRunning() const { return running_; }

 private:
  void RunFrame();
  void ScheduleNext();

  engine::FrameLoop& loop_;
  FrameDriverConfig config_;
  QTimer timer_;
  QElapsedTimer clock_;
  std::chrono::nanoseconds last_frame_{0};
  std::chrono::nanoseconds next_deadline_{0};
  bool running_ = false;
};

}  // namespace app
