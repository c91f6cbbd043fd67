/*
 * Puts a disk cache in front of another image loader. A request whose hash can name a file is
 * answered from disk before Enqueue returns. A miss or a file that does not decode goes to the
 * fallback, and unless the loader is read-only the new picture is written to disk before the
 * caller gets it.
 */
#include "kit/web_images/persistent_image_cache.h"

#include <span>
#include <utility>

#include "core/log/debug.h"

namespace kit {
namespace {

// Only 32 lowercase hex digits pass, so a hash with a slash, a dot or a capital never becomes part
// of a path. Such a request skips the disk for both reading and writing.
bool IsMd5Text(const std::string& hash) {
  if (hash.size() != 32) return false;
  for (char c : hash) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

PersistentlyCachedLoader::PersistentlyCachedLoader(
    std::shared_ptr<ICachedImageLoader> fallback,
    std::shared_ptr<const engine::DiskStorage> storage, std::shared_ptr<const IImageCodec> codec,
    bool read_only)
    : fallback_(std::move(fallback)),
      storage_(std::move(storage)),
      codec_(std::move(codec)),
      read_only_(read_only) {}

std::string PersistentlyCachedLoader::CachePath(const std::string& hash) {
  return IsMd5Text(hash) ? "cache/" + hash : std::string();
}

void PersistentlyCachedLoader::Enqueue(const std::string& url, TextureCallback on_loaded,
                                       const std::string& hash) {
  const std::string path = CachePath(hash);
  if (path.empty()) {
    fallback_->Enqueue(url, std::move(on_loaded), hash);
    return;
  }
  if (auto bytes = storage_->Read(path)) {
    const std::string_view view(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    if (auto texture = codec_->Decode(view)) {
      if (on_loaded) on_loaded(std::make_shared<const Texture>(std::move(*texture)));
      return;
    }
    core::Debug::LogWarning("Cached image does not decode, loading it again: " + path);
  }
  if (read_only_) {
    fallback_->Enqueue(url, std::move(on_loaded), hash);
    return;
  }
  // Captures the shared storage and codec rather than this, so the write does not depend on the
  // loader still being there when the reply comes. A null texture or an empty encoding writes
  // nothing.
  TextureCallback wrapped = [storage = storage_, codec = codec_, path,
                             on_loaded = std::move(on_loaded)](TexturePtr texture) {
    if (texture) {
      const std::string png = codec->EncodePng(*texture);
      if (!png.empty()) {
        storage->Write(path,
                       std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
      }
    }
    if (on_loaded) on_loaded(std::move(texture));
  };
  fallback_->Enqueue(url, std::move(wrapped), hash);
}

}  // namespace kit
