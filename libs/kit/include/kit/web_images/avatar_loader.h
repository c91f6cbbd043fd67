#pragma once
// Avatars by URL: into an avatar image or a callback, with a built-in avatar as the fallback.
// Frame loop.
//
// Two chains: the persistent one writes what it downloads to disk (memory -> read-write disk
// -> web), the other only reads the disk (memory -> read-only disk -> web). An empty URL gives
// the fallback at once without a request; a failed load gives the fallback too. An avatar
// image shows what its newest request brought: a late answer of an older request is dropped,
// and so is an answer for an image that is gone.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "kit/web_images/cached_image_loader.h"

namespace kit {

enum class BuiltInAvatar { kRound = 0, kSquare = 1 };

// The two avatars shipped with the client. A null texture asks the view for its own drawing.
class BuiltInAvatars {
 public:
  BuiltInAvatars(TexturePtr round = nullptr, TexturePtr square = nullptr)
      : round_(std::move(round)), square_(std::move(square)) {}
  // Throws std::logic_error for a value other than kRound and kSquare.
  TexturePtr GetAvatar(BuiltInAvatar type) const;

 private:
  TexturePtr round_;
  TexturePtr square_;
};

// What an avatar view shows; the view owns it and listens for changes.
class AvatarImage {
 public:
  AvatarImage();
  AvatarImage(const AvatarImage&) = delete;
  AvatarImage& operator=(const AvatarImage&) = delete;

  // Runs with every new sprite (null: the view's own drawing).
  void OnChanged(std::function<void(const TexturePtr&)> listener);
  const TexturePtr& Sprite() const;
  // Shows `sprite` now; answers of earlier requests no longer reach this image.
  void SetSprite(TexturePtr sprite);

 private:
  friend class AvatarLoader;
  struct State {
    std::uint64_t request = 0;
    TexturePtr sprite;
    std::function<void(const TexturePtr&)> listener;
    void Show(TexturePtr value);
  };
  std::shared_ptr<State> state_;
};

class IAvatarLoader {
 public:
  virtual ~IAvatarLoader() = default;
  // Frame loop. The image must stay alive only as long as it wants the answer.
  virtual void Load(const std::string& url, AvatarImage& target, bool save_persistently,
                    BuiltInAvatar fallback) = 0;
  virtual void Load(const std::string& url, std::function<void(TexturePtr)> on_loaded,
                    bool save_persistently, BuiltInAvatar fallback) = 0;
};

class AvatarLoader {
 public:
  AvatarLoader(std::shared_ptr<ICachedImageLoader> chain,
               std::shared_ptr<const BuiltInAvatars> defaults);
  void Load(const std::string& url, AvatarImage& target, BuiltInAvatar fallback);
  void Load(const std::string& url, std::function<void(TexturePtr)> on_loaded,
            BuiltInAvatar fallback);

 private:
  std::shared_ptr<ICachedImageLoader> chain_;
  std::shared_ptr<const BuiltInAvatars> defaults_;
};

class AvatarLoaderDispatcher final : public IAvatarLoader {
 public:
  AvatarLoaderDispatcher(std::shared_ptr<AvatarLoader> runtime,
                         std::shared_ptr<AvatarLoader> persistent);
  void Load(const std::string& url, AvatarImage& target, bool save_persistently,
            BuiltInAvatar fallback) override;
  void Load(const std::string& url, std::function<void(TexturePtr)> on_loaded,
            bool save_persistently, BuiltInAvatar fallback) override;

 private:
  std::shared_ptr<AvatarLoader> runtime_;
  std::shared_ptr<AvatarLoader> persistent_;
};

}  // namespace kit
