/*
 * Waits for the box art and the box contents to load, then announces on the bus that the shell
 * game can be shown. The presenter supplies the loads, and running the watcher starts one detached
 * wait that ends in the signal, a timeout or cancellation.
 */
#include "collections/shell_game/resource_loading_watcher.h"

#include <stdexcept>

#include "core/feature_signals/effect_signals.h"
#include "core/log/debug.h"
#include "engine/task_delays.h"

namespace collections {

ResourceLoadingWatcher::~ResourceLoadingWatcher() {
  // The pending wait calls back into this object, so it has to be cancelled before the object goes
  // away.
  lifetime_.Cancel();
}

bool ResourceLoadingWatcher::AssetsAreReady() const {
  // Box art that has not been handed over yet counts as not loaded. Null entries among the content
  // loaders are skipped, and an empty list leaves the decision to the box art.
  if (!box_ || !box_->IsLoaded()) return false;
  for (const auto& loader : loaders_) {
    if (loader && !loader->IsLoaded()) return false;
  }
  return true;
}

void ResourceLoadingWatcher::NotifyOnAssetsReady() {
  engine::FireAndForget(WaitForAssetsThenNotify(lifetime_.Token()), "Shell game assets wait");
}

void ResourceLoadingWatcher::DoRun(core::RunCallback on_run) {
  if (on_run) throw std::logic_error("ResourceLoadingWatcher: a run callback is not supported");
  NotifyOnAssetsReady();
}

engine::Task<void> ResourceLoadingWatcher::WaitForAssetsThenNotify(
    engine::CancellationToken token) {
  auto ready = engine::WaitUntil(
      *loop_, [this] { return AssetsAreReady(); }, token);
  try {
    co_await engine::WithTimeout(*loop_, std::move(ready), engine::Seconds(kTimeoutSeconds),
                                 engine::TimeKind::Unscaled);
  } catch (const engine::TaskTimedOut&) {
    core::Debug::LogWarning("Shell game: the assets did not load within 10 s");
    // After a timeout the ready signal is not fired, so the move to the scene that depends on it
    // does not start.
    co_return;
  }
  bus_->Fire(core::ShellGameAssetsReadySignal{});
}

}  // namespace collections
