#pragma once
// A repeating callback switched on and off by a stream of booleans. Frame loop.
//
// Initialize() subscribes to the switch: true (re)starts a fresh interval whose first tick
// comes one period later, false stops it. The timer stops, and lets go of the switch, when it
// is destroyed. The frame loop must outlive the timer.

#include <functional>

#include "engine/disposable.h"
#include "engine/frame_loop.h"
#include "engine/reactive/observable.h"
#include "engine/time_kind.h"

namespace core {

class Timer {
 public:
  Timer(engine::FrameLoop& loop, std::function<void()> on_tick, engine::Observable<bool> is_active,
        engine::Seconds interval, engine::TimeKind time_kind = engine::TimeKind::Scaled);
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  ~Timer();

  void Initialize();
  void Start();
  void Stop();
  bool IsTicking() const { return timer_.IsActive(); }

 private:
  engine::FrameLoop& loop_;
  std::function<void()> on_tick_;
  engine::Observable<bool> is_active_;
  engine::Seconds interval_;
  engine::TimeKind time_kind_;
  engine::Disposable timer_;
  engine::Disposable switch_;
};

}  // namespace core
