#pragma once
// Waits, after each game-data reply, for the box art and every prize sprite of the three boxes
// to load, and then fires ShellGameAssetsReadySignal so that the offer shows the scene. Each
// reply starts a wait of its own, checked once per frame for at most 10 s; one that runs out
// fires nothing and leaves the offer preparing. Frame loop only.

#include <memory>
#include <vector>

#include "collections/views/shell_game/mini_game_view.h"
#include "core/commands/command.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/signal_bus.h"
#include "engine/task.h"

namespace collections {

class ResourceLoadingWatcher final : public core::IRunnable {
 public:
  using Inject = engine::Inject<engine::SignalBus, engine::FrameLoop>;
  ResourceLoadingWatcher(std::shared_ptr<engine::SignalBus> bus,
                         std::shared_ptr<engine::FrameLoop> loop)
      : bus_(std::move(bus)), loop_(std::move(loop)) {}
  ~ResourceLoadingWatcher() override;

  // The box art's load, set by the presenter; without one the assets are never ready.
  void SetBoxArtLoad(std::shared_ptr<const IAssetLoad> box) { box_ = std::move(box); }
  // The prize cells' sprite loaders, set by the presenter; none set counts as loaded.
  void SetBoxContentLoaders(std::vector<std::shared_ptr<const IAssetLoad>> loaders) {
    loaders_ = std::move(loaders);
  }
  bool AssetsAreReady() const;
  void NotifyOnAssetsReady();

  static constexpr double kTimeoutSeconds = 10.0;

 protected:
  // Starts a wait without awaiting it; a completion callback is not supported (throws).
  void DoRun(core::RunCallback on_run) override;

 private:
  engine::Task<void> WaitForAssetsThenNotify(engine::CancellationToken token);

  std::shared_ptr<engine::SignalBus> bus_;
  std::shared_ptr<const IAssetLoad> box_;
  std::shared_ptr<engine::FrameLoop> loop_;
  std::vector<std::shared_ptr<const IAssetLoad>> loaders_;
  engine::CancellationSource lifetime_;
};

}  // namespace collections
