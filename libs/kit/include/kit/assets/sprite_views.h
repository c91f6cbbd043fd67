#pragma once
// The three views of a remote sprite in a UI image, as logic over the image's parts. Frame
// loop.
//
// AdvancedSpriteLoader: the image hidden while its sprite loads; a spinner only when the
// sprite has not come within 5 frames, so cached sprites never flash one. A failed load (or
// a sprite that does not decode) falls back to DefaultAssetName; with no default the address
// clears and the spinner keeps turning. SpriteLoader: the older form, whose spinner is the
// image itself turning with the loader sprite in it. LoadedSpriteReplacer: the default sprite
// until the remote one arrives. Destroying a view ends its waits and its provider's load.

#include <memory>
#include <optional>
#include <string>

#include "engine/cancellation.h"
#include "engine/frame_loop.h"
#include "engine/task.h"
#include "kit/assets/remote_asset_loader.h"
#include "kit/widgets/loader_animator.h"

namespace kit {

// What a sprite view's provider is made from; all outlive nothing in particular (shared).
struct SpriteSource {
  std::shared_ptr<IRemoteAssetSystem> system;
  std::shared_ptr<const IImageCodec> codec;
  std::shared_ptr<const BuiltInAssets> built_in;

  std::unique_ptr<RemoteSpriteProvider> MakeProvider() const {
    return std::make_unique<RemoteSpriteProvider>(system, codec, built_in);
  }
};

// The UI image a sprite view fills. Main thread (the frame loop's).
class ISpriteImage {
 public:
  virtual ~ISpriteImage() = default;
  virtual void SetEnabled(bool enabled) = 0;
  virtual void SetSprite(TexturePtr sprite) = 0;
  // The image's own turn, in degrees (only SpriteLoader turns it).
  virtual void SetAngle(double) {}
};

// The spinner beside the image: shown or hidden; its turn is the LoaderAnimator's.
class ISpinnerObject {
 public:
  virtual ~ISpinnerObject() = default;
  virtual void SetActive(bool active) = 0;
};

class AdvancedSpriteLoader {
 public:
  // The loop, the image, the spinner and the animator outlive the loader. The provider is made
  // on the first address.
  AdvancedSpriteLoader(engine::FrameLoop& loop, SpriteSource source, ISpriteImage& target,
                       ISpinnerObject& spinner, LoaderAnimator& animator,
                       bool anim_on_start = true);
  ~AdvancedSpriteLoader();
  AdvancedSpriteLoader(const AdvancedSpriteLoader&) = delete;
  AdvancedSpriteLoader& operator=(const AdvancedSpriteLoader&) = delete;

  // The view's first run.
  void Start();
  void SetAssetName(std::optional<std::string> name);
  const std::optional<std::string>& DefaultAssetName() const { return default_name_; }
  void SetDefaultAssetName(std::optional<std::string> name) { default_name_ = std::move(name); }
  // The provider's; false while no address has ever been set.
  bool DidLoad() const { return provider_ && provider_->DidLoad(); }
  void Release();
  void HidePreview() { target_.SetEnabled(false); }

 private:
  engine::Task<void> DelayedSpinner();
  void OnLoaded(TexturePtr sprite);

  engine::FrameLoop& loop_;
  SpriteSource source_;
  ISpriteImage& target_;
  ISpinnerObject& spinner_;
  LoaderAnimator& animator_;
  bool anim_on_start_;
  std::unique_ptr<RemoteSpriteProvider> provider_;
  std::optional<std::string> default_name_;
  bool did_load_ = false;
  engine::CancellationSource destroyed_;
};

class SpriteLoader {
 public:
  // The loop, the tweens and the image outlive the loader. `loader_sprite` is shown turning
  // while the sprite is late.
  SpriteLoader(engine::FrameLoop& loop, engine::TweenManager& tweens, SpriteSource source,
               ISpriteImage& target, TexturePtr loader_sprite);
  ~SpriteLoader();
  SpriteLoader(const SpriteLoader&) = delete;
  SpriteLoader& operator=(const SpriteLoader&) = delete;

  void Start();
  void SetAssetName(std::optional<std::string> name);
  const std::optional<std::string>& DefaultAssetName() const { return default_name_; }
  void SetDefaultAssetName(std::optional<std::string> name) { default_name_ = std::move(name); }
  void HidePreview() { target_.SetEnabled(false); }
  bool IsTurning() const { return rotation_.IsPlaying(); }

 private:
  engine::Task<void> DelayedSpinner();
  void OnLoaded(TexturePtr sprite);

  engine::FrameLoop& loop_;
  ISpriteImage& target_;
  TexturePtr loader_sprite_;
  LoaderAnimator rotation_;
  std::unique_ptr<RemoteSpriteProvider> provider_;
  std::optional<std::string> default_name_;
  bool did_load_ = false;
  engine::CancellationSource destroyed_;
};

class LoadedSpriteReplacer {
 public:
  // The image outlives the replacer.
  LoadedSpriteReplacer(SpriteSource source, ISpriteImage& target, TexturePtr default_sprite);
  // The address already shown keeps its sprite; another shows the default until it arrives
  // (and keeps it when the load fails).
  void ReplaceWith(const std::string& address);

 private:
  ISpriteImage& target_;
  TexturePtr default_sprite_;
  std::unique_ptr<RemoteSpriteProvider> provider_;
};

}  // namespace kit
