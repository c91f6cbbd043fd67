#pragma once
// Waiting for a scene to finish showing or hiding. Frame loop only.
//
// Each wait completes at the first SceneActivatedSignal (or SceneDeactivatedSignal) of that
// scene fired after the call; the token cancels it. A scene that never reports leaves the
// wait pending: callers that wait on a scene they do not own give it a token with a time-out.

#include <memory>
#include <string>

#include "engine/cancellation.h"
#include "engine/container.h"
#include "engine/signal_bus.h"
#include "engine/task.h"

namespace core {

class ISceneAwaiter {
 public:
  virtual ~ISceneAwaiter() = default;
  virtual engine::Task<void> WaitForActivateScene(std::string scene,
                                                  engine::CancellationToken token) = 0;
  virtual engine::Task<void> WaitForDeactivateScene(std::string scene,
                                                    engine::CancellationToken token) = 0;
};

class SceneAwaiter final : public ISceneAwaiter {
 public:
  using Inject = engine::Inject<engine::SignalBus>;
  explicit SceneAwaiter(std::shared_ptr<engine::SignalBus> signal_bus)
      : signal_bus_(std::move(signal_bus)) {}

  engine::Task<void> WaitForActivateScene(std::string scene,
                                          engine::CancellationToken token) override;
  engine::Task<void> WaitForDeactivateScene(std::string scene,
                                            engine::CancellationToken token) override;

 private:
  std::shared_ptr<engine::SignalBus> signal_bus_;
};

}  // namespace core
