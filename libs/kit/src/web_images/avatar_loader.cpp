/*
 * Loads avatars by URL through a chain of image loaders and falls back to a built-in picture when
 * the URL is empty or no texture arrives. The result goes either to an AvatarImage, which tells
 * its listener, or to a plain callback. AvatarLoaderDispatcher only picks between the runtime and
 * the persistent loader.
 */
#include "kit/web_images/avatar_loader.h"

#include <stdexcept>
#include <utility>

#include "core/utils/md5.h"

namespace kit {

TexturePtr BuiltInAvatars::GetAvatar(BuiltInAvatar type) const {
  switch (type) {
    case BuiltInAvatar::kRound:
      return round_;
    case BuiltInAvatar::kSquare:
      return square_;
  }
  throw std::logic_error("not implemented: built-in avatar " +
                         std::to_string(static_cast<int>(type)));
}

AvatarImage::AvatarImage() : state_(std::make_shared<State>()) {}

void AvatarImage::OnChanged(std::function<void(const TexturePtr&)> listener) {
  // Replaces the former listener and does not report the sprite already held.
  state_->listener = std::move(listener);
}

const TexturePtr& AvatarImage::Sprite() const {
  return state_->sprite;
}

void AvatarImage::SetSprite(TexturePtr sprite) {
  // Counting up makes a load still under way stale, so its late result cannot replace this sprite.
  ++state_->request;
  state_->Show(std::move(sprite));
}

void AvatarImage::State::Show(TexturePtr value) {
  sprite = std::move(value);
  if (listener) listener(sprite);
}

AvatarLoader::AvatarLoader(std::shared_ptr<ICachedImageLoader> chain,
                           std::shared_ptr<const BuiltInAvatars> defaults)
    : chain_(std::move(chain)), defaults_(std::move(defaults)) {}

void AvatarLoader::Load(const std::string& url, AvatarImage& target, BuiltInAvatar fallback) {
  // Fetched before the request, so an unknown fallback type throws here and not in the loader's
  // callback.
  TexturePtr fallback_sprite = defaults_->GetAvatar(fallback);
  if (url.empty()) {
    target.SetSprite(std::move(fallback_sprite));
    return;
  }
  // Each load takes the next number. If the first URL gets 1 and the second 2, a late reply to the
  // first finds 2 and is dropped, whatever order they arrive in.
  const std::uint64_t request = ++target.state_->request;
  // The image may be destroyed during the load; a weak reference lets the callback notice that.
  std::weak_ptr<AvatarImage::State> weak = target.state_;
  chain_->Enqueue(
      url,
      [weak, request, fallback_sprite](TexturePtr texture) {
        auto state = weak.lock();
        if (!state || state->request != request) return;  // gone, or a newer request won
        state->Show(texture ? std::move(texture) : fallback_sprite);
      },
      core::utils::GetMd5Hash(url));
}

// Has no request numbers: a later call does not cancel an earlier one, and each result goes to its
// own callback.
void AvatarLoader::Load(const std::string& url, std::function<void(TexturePtr)> on_loaded,
                        BuiltInAvatar fallback) {
  TexturePtr fallback_sprite = defaults_->GetAvatar(fallback);
  if (url.empty()) {
    if (on_loaded) on_loaded(std::move(fallback_sprite));
    return;
  }
  chain_->Enqueue(
      url,
      [fallback_sprite, on_loaded = std::move(on_loaded)](TexturePtr texture) {
        if (on_loaded) on_loaded(texture ? std::move(texture) : fallback_sprite);
      },
      core::utils::GetMd5Hash(url));
}

AvatarLoaderDispatcher::AvatarLoaderDispatcher(std::shared_ptr<AvatarLoader> runtime,
                                               std::shared_ptr<AvatarLoader> persistent)
    : runtime_(std::move(runtime)), persistent_(std::move(persistent)) {}

void AvatarLoaderDispatcher::Load(const std::string& url, AvatarImage& target,
                                  bool save_persistently, BuiltInAvatar fallback) {
  (save_persistently ? persistent_ : runtime_)->Load(url, target, fallback);
}

void AvatarLoaderDispatcher::Load(const std::string& url, std::function<void(TexturePtr)> on_loaded,
                                  bool save_persistently, BuiltInAvatar fallback) {
  (save_persistently ? persistent_ : runtime_)->Load(url, std::move(on_loaded), fallback);
}

}  // namespace kit
