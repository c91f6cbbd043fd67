#pragma once
// The cooldown of the sign-in code request: whole seconds left and whether it runs. One
// instance for the application, so a cooldown survives closing and reopening the settings
// popup (not a restart). Frame loop only.

#include <memory>
#include <tuple>

#include "core/timers/auto_starting_timer.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/reactive/reactive_property.h"

namespace core::auth {

class IExternalAuthModel {
 public:
  virtual ~IExternalAuthModel() = default;
  virtual int TimeToReset() const = 0;
  // A positive time starts the one-second countdown; it stops at 0.
  virtual void SetTimeToReset(int seconds) = 0;
  virtual bool IsTimerRunning() const = 0;
};

class IExternalAuthModelReactive {
 public:
  virtual ~IExternalAuthModelReactive() = default;
  virtual const engine::IReadOnlyReactiveProperty<int>& TimeToResetValue() const = 0;
  virtual const engine::IReadOnlyReactiveProperty<bool>& IsTimerRunningValue() const = 0;
};

class ExternalAuthModel final : public IExternalAuthModel, public IExternalAuthModelReactive {
 public:
  using Interfaces = std::tuple<IExternalAuthModel, IExternalAuthModelReactive>;
  using Inject = engine::Inject<engine::FrameLoop>;
  // The loop must outlive the model.
  explicit ExternalAuthModel(std::shared_ptr<engine::FrameLoop> loop);

  int TimeToReset() const override { return timer_.TimeLeft(); }
  void SetTimeToReset(int seconds) override { timer_.SetTimeLeft(seconds); }
  bool IsTimerRunning() const override { return timer_.IsRunning().Get(); }

  const engine::IReadOnlyReactiveProperty<int>& TimeToResetValue() const override {
    return timer_.TimeLeftReactive();
  }
  const engine::IReadOnlyReactiveProperty<bool>& IsTimerRunningValue() const override {
    return timer_.IsRunning();
  }

 private:
  std::shared_ptr<engine::FrameLoop> loop_;
  // Mutable: the timer hands out its running flag only as a writable property.
  mutable AutoStartingTimer timer_;
};

}  // namespace core::auth
