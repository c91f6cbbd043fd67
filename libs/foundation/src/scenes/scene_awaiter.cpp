#include "core/scenes/scene_awaiter.h"

#include "core/signals/scene_signals.h"

namespace core {
namespace {

template <class TSignal>
engine::Task<void> FirstOfScene(engine::Task<TSignal> first) {
  co_await std::move(first);
}

}  // namespace

engine::Task<void> SceneAwaiter::WaitForActivateScene(std::string scene,
                                                      engine::CancellationToken token) {
  // The subscription is made here, before the caller goes on: a report that follows at once
  // is not missed.
  return FirstOfScene(signal_bus_->First<SceneActivatedSignal>(
      [scene = std::move(scene)](const SceneActivatedSignal& s) { return s.SceneName() == scene; },
      std::move(token)));
}

engine::Task<void> SceneAwaiter::WaitForDeactivateScene(std::string scene,
                                                        engine::CancellationToken token) {
  return FirstOfScene(signal_bus_->First<SceneDeactivatedSignal>(
      [scene = std::move(scene)](const SceneDeactivatedSignal& s) {
        return s.SceneName() == scene;
      },
      std::move(token)));
}

}  // namespace core
