#pragma once
// The previews of a card face: a picture by asset address (PreviewDefaultView) or an animated
// emoji through the emoji provider (PreviewEmojiView). A preview's pending load ends when the
// preview is destroyed, and after a time limit when its asset never arrives, so nothing that
// waits on it hangs. Frame loop only.

#include <memory>
#include <string>

#include "engine/cancellation.h"
#include "engine/frame_loop.h"
#include "engine/task.h"
#include "kit/assets/remote_asset_loader.h"
#include "kit/cards/pack_cards_settings.h"
#include "kit/emoji/emojis.h"

namespace core::cards {

// The drawn part of a preview, made by the views on a face.
class ICardPreviewView {
 public:
  virtual ~ICardPreviewView() = default;
  // Position, size and scale (ScaleModifier on x and y) of the preview's picture.
  virtual void Place(const CardPreviewLayout& layout) = 0;
  // The loaded picture; null shows the sprite loader's default picture.
  virtual void ShowPicture(kit::TexturePtr picture) = 0;
  // Makes the emoji inside the preview, placed by the layout.
  virtual void ShowEmoji(std::shared_ptr<const emoji::EmojiMould> mould,
                         const CardPreviewLayout& layout) = 0;
  // Plays the shown emoji's animation once; throws when no emoji is shown.
  virtual void PlayEmojiOnce() = 0;
};

struct PreviewSettings {
  // How long a preview waits for its asset before it gives up (not ready).
  engine::Seconds load_time_limit{30.0};
};

class PreviewAbstract {
 public:
  PreviewAbstract(engine::FrameLoop& loop, std::unique_ptr<ICardPreviewView> view,
                  PreviewSettings settings);
  // Ends the pending load.
  virtual ~PreviewAbstract();
  PreviewAbstract(const PreviewAbstract&) = delete;
  PreviewAbstract& operator=(const PreviewAbstract&) = delete;

  bool PreviewReady() const { return ready_; }
  void SetPreviewReady(bool ready) { ready_ = ready; }
  bool Initialized() const { return initialized_; }
  ICardPreviewView& View() const { return *view_; }

  // Loads and shows the asset. Ends normally (ready or not) once the asset is shown, failed
  // or the time limit ran out; cancelled by `token` or by the preview's destruction.
  virtual engine::Task<void> SetAssetName(std::string asset_name,
                                          engine::CancellationToken token) = 0;

 protected:
  // Waits each frame until `condition` holds, within the time limit. False when the time ran
  // out; raises TaskCancelled when `token` or the preview's end cancels it.
  engine::Task<bool> WaitWithinLimit(std::function<bool()> condition,
                                     engine::CancellationToken token);
  engine::CancellationToken OwnToken() const { return own_.Token(); }

  engine::FrameLoop& loop_;
  std::unique_ptr<ICardPreviewView> view_;
  PreviewSettings settings_;
  CardPreviewLayout layout_;
  bool initialized_ = false;

 private:
  bool ready_ = false;
  engine::CancellationSource own_;
};

class PreviewDefaultView final : public PreviewAbstract {
 public:
  PreviewDefaultView(engine::FrameLoop& loop, std::unique_ptr<ICardPreviewView> view,
                     std::unique_ptr<kit::RemoteSpriteProvider> loader,
                     PreviewSettings settings = {});
  void InitializeWith(const CardPreviewLayout& layout);
  engine::Task<void> SetAssetName(std::string asset_name, engine::CancellationToken token) override;
  kit::RemoteSpriteProvider& Loader() const { return *loader_; }

 private:
  std::unique_ptr<kit::RemoteSpriteProvider> loader_;
  bool picture_shown_ = false;  // the loaded or the default picture
};

class PreviewEmojiView final : public PreviewAbstract {
 public:
  PreviewEmojiView(engine::FrameLoop& loop, std::unique_ptr<ICardPreviewView> view,
                   PreviewSettings settings = {});
  void InitializeWith(std::shared_ptr<emoji::IEmojisProvider> provider,
                      const CardPreviewLayout& layout);
  engine::Task<void> SetAssetName(std::string asset_name, engine::CancellationToken token) override;

 private:
  std::shared_ptr<emoji::IEmojisProvider> provider_;
};

}  // namespace core::cards
