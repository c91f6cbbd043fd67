#pragma once
// A countdown of whole seconds that starts itself when given a positive time and says once
// when the time is up. Frame loop; usable right after construction.
//
// Writing TimeLeft stores max(value, 0) (subscribers see it first), then runs while the value
// is positive. TimeIsUp fires once each time a running timer stops: when the countdown reaches
// 0, or when 0 or less is written while it runs. Writing 0 into an idle timer does nothing.

#include "core/timers/countdown.h"
#include "engine/frame_loop.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/reactive_property.h"
#include "engine/reactive/subject.h"
#include "engine/reactive/unit.h"

namespace core {

class AutoStartingTimer final : public ICountdownClient {
 public:
  // The loop must outlive the timer.
  explicit AutoStartingTimer(engine::FrameLoop& loop);

  int TimeLeft() const override { return time_left_.Get(); }
  void SetTimeLeft(int value) override;
  engine::ReactiveProperty<bool>& IsRunning() override { return is_running_; }

  const engine::IReadOnlyReactiveProperty<int>& TimeLeftReactive() const { return time_left_; }
  engine::Observable<engine::Unit> TimeIsUp() const { return time_is_up_.AsObservable(); }

 private:
  engine::Subject<engine::Unit> time_is_up_;
  engine::ReactiveProperty<int> time_left_{0};
  engine::ReactiveProperty<bool> is_running_{false};
  bool enabled_ = false;
  Countdown countdown_;  // last: it watches is_running_
};

}  // namespace core
