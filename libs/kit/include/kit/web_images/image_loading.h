#pragma once
// The avatar loading of the process, composed: two chains that share one memory cache, each
// with its own web link and so its own table of pending downloads. Frame loop.

#include <memory>

#include "engine/disk_storage.h"
#include "engine/http_client.h"
#include "kit/web_images/avatar_loader.h"
#include "kit/web_images/web_image_loader.h"

namespace kit {

struct ImageLoading {
  std::shared_ptr<TextureCache> textures;
  std::shared_ptr<WebImageLoader> persistent_web;
  std::shared_ptr<WebImageLoader> runtime_web;
  std::shared_ptr<IAvatarLoader> avatars;
  // Set by whoever must keep the HTTP client alive as long as the chains (the installer).
  std::shared_ptr<engine::HttpClient> http;
};

// The HTTP client outlives what this returns.
ImageLoading MakeImageLoading(engine::HttpClient& http,
                              std::shared_ptr<const engine::DiskStorage> storage,
                              std::shared_ptr<const IImageCodec> codec,
                              std::shared_ptr<const BuiltInAvatars> defaults,
                              WebImageConfig config = {}, std::size_t memory_capacity = 256);

}  // namespace kit
