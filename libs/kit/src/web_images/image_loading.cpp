/*
 * Builds two image chains, each with a memory cache over a disk cache over a web loader, and puts
 * an avatar loader on top of each. The persistent chain writes what it downloads to disk, while
 * the runtime chain only reads there. Both chains share one TextureCache.
 */
#include "kit/web_images/image_loading.h"

#include <utility>

#include "kit/web_images/persistent_image_cache.h"

namespace kit {

ImageLoading MakeImageLoading(engine::HttpClient& http,
                              std::shared_ptr<const engine::DiskStorage> storage,
                              std::shared_ptr<const IImageCodec> codec,
                              std::shared_ptr<const BuiltInAvatars> defaults, WebImageConfig config,
                              std::size_t memory_capacity) {
  ImageLoading made;
  made.textures = std::make_shared<TextureCache>(memory_capacity);
  // Each chain has its own web loader, so requests for one hash are joined within a chain but not
  // across the two. Both keep a reference to http, which must outlive them.
  made.persistent_web = std::make_shared<WebImageLoader>(http, codec, config);
  made.runtime_web = std::make_shared<WebImageLoader>(http, codec, config);
  auto persistent_chain = std::make_shared<RuntimeCachedImageLoader>(
      std::make_shared<ReadWritePersistentlyCachedLoader>(made.persistent_web, storage, codec),
      made.textures);
  auto runtime_chain = std::make_shared<RuntimeCachedImageLoader>(
      std::make_shared<ReadOnlyPersistentlyCachedLoader>(made.runtime_web, storage, codec),
      made.textures);
  made.avatars = std::make_shared<AvatarLoaderDispatcher>(
      std::make_shared<AvatarLoader>(runtime_chain, defaults),
      std::make_shared<AvatarLoader>(persistent_chain, defaults));
  return made;
}

}  // namespace kit
