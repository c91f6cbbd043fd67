#pragma once
// Avatar frames: a shared, awaitable cache of the frame sprites drawn around a player's
// avatar (8 s time limit per request), the frame view's interface and FramePresenter, which
// keeps a frame view in step with a player's reactive frame name. Frame loop only.
//
// The sprites of our own frames are built in: the built-in source answers them at once by
// name; any other name never loads, so its request ends as none when the limit ends.
//
// A newer frame name always wins: BindFrame() shows the result of the latest name only, so an
// older name's slow load that ends after a newer one's never replaces it (or a hidden frame).

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/models/avatar_frame.h"
#include "core/presenters/disposable_presenter.h"
#include "engine/cancellation.h"
#include "engine/container.h"
#include "engine/disposable.h"
#include "engine/frame_loop.h"
#include "engine/initializable.h"
#include "engine/task.h"
#include "kit/avatar_frames/avatar_frame_view.h"
#include "kit/emoji/remote_asset_cache.h"

namespace core::avatar_frames {

using AvatarFrameSource = remote_assets::IRemoteAssetSource<AvatarFrameSprite>;

// Our frames, by name: answered at once.
class BuiltInAvatarFrames final : public AvatarFrameSource {
 public:
  static const std::vector<AvatarFrameSprite>& All();
  void Load(const std::string& address,
            std::function<void(std::shared_ptr<const AvatarFrameSprite>)> done) override;
};

class IAvatarFramesProvider {
 public:
  virtual ~IAvatarFramesProvider() = default;
  // The sprite, or null (an empty name at once, without touching the cache).
  virtual engine::Task<std::shared_ptr<const AvatarFrameSprite>> GetAssetAsync(
      std::string asset_name, engine::CancellationToken token) = 0;
  virtual void ReleaseAssetById(const std::string& asset_name) = 0;
  virtual void ReleaseAssets() = 0;
};

class AvatarFramesProvider final : public IAvatarFramesProvider {
 public:
  static constexpr int kMillisecondsThresholdToLoad = 8000;
  static constexpr std::string_view kPreviewFormat = "{0}";

  using Interfaces = std::tuple<IAvatarFramesProvider>;
  using Inject = engine::Inject<engine::FrameLoop, AvatarFrameSource>;
  AvatarFramesProvider(std::shared_ptr<engine::FrameLoop> loop,
                       std::shared_ptr<AvatarFrameSource> source);

  engine::Task<std::shared_ptr<const AvatarFrameSprite>> GetAssetAsync(
      std::string asset_name, engine::CancellationToken token) override;
  void ReleaseAssetById(const std::string& asset_name) override { cache_.Release(asset_name); }
  void ReleaseAssets() override { cache_.ReleaseAll(); }
  bool IsCached(const std::string& asset_name) const { return cache_.Contains(asset_name); }
  std::size_t CachedCount() const { return cache_.Size(); }

 private:
  std::shared_ptr<engine::FrameLoop> loop_;
  remote_assets::RemoteAssetCache<AvatarFrameSprite> cache_;
};

class FramePresenter final : public DisposablePresenter, public engine::IInitializable {
 public:
  using Inject = engine::Inject<IAvatarFrameReactive, IAvatarFrameView, IAvatarFramesProvider,
                                engine::SignalBus>;
  FramePresenter(std::shared_ptr<IAvatarFrameReactive> frame_reactive,
                 std::shared_ptr<IAvatarFrameView> view,
                 std::shared_ptr<IAvatarFramesProvider> provider,
                 std::shared_ptr<engine::SignalBus> bus);
  void Initialize() override;
  void Dispose() override;

  // Shows on `frame_view` the sprite of each name of `frame_data` (the current one at once),
  // the latest name winning; nothing reaches the view once `token` is cancelled or the
  // returned subscription is disposed. The view and the provider must outlive both.
  static engine::Disposable BindFrame(IAvatarFrameView& frame_view,
                                      const IAvatarFrameReactive& frame_data,
                                      IAvatarFramesProvider& provider,
                                      engine::CancellationToken token);

 private:
  std::shared_ptr<IAvatarFrameReactive> frame_reactive_;
  std::shared_ptr<IAvatarFrameView> view_;
  std::shared_ptr<IAvatarFramesProvider> provider_;
  engine::CancellationSource cancellation_;
};

// Project-wide (or in a root scene): the provider over our built-in frames.
struct AvatarFrameRootInstaller {
  static void InstallBindings(engine::Container& container);
};

// In a scene whose root view binds IAvatarFrameView and that offers an IAvatarFrameReactive:
// the presenter.
struct AvatarFrameDefaultInstaller {
  static void InstallBindings(engine::Container& container);
};

}  // namespace core::avatar_frames
