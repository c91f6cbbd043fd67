#pragma once
// Pictures by URL through a chain of loaders: a shared memory cache, then a folder on disk,
// then the web. Each link answers from what it holds or passes the request on. Frame loop.
//
// `hash` is the key of the URL in every cache: the lower-case hexadecimal MD5 of the URL. A
// null texture means nothing could be had (the caller shows its fallback).

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "kit/web_images/texture.h"

namespace kit {

using TextureCallback = std::function<void(TexturePtr)>;

class ICachedImageLoader {
 public:
  virtual ~ICachedImageLoader() = default;
  // Frame loop. `on_loaded` runs once: at once for what is held in memory or on disk, later
  // for a download.
  virtual void Enqueue(const std::string& url, TextureCallback on_loaded,
                       const std::string& hash) = 0;
};

// The decoded textures of the process, shared by every memory link. Bounded: the least
// recently used entry leaves first once `capacity` is reached.
class TextureCache {
 public:
  explicit TextureCache(std::size_t capacity = 256) : capacity_(capacity) {}

  TexturePtr Find(const std::string& hash);  // marks it recently used
  bool Contains(const std::string& hash) const { return index_.contains(hash); }
  void Add(const std::string& hash, TexturePtr texture);
  std::size_t Size() const { return index_.size(); }

 private:
  using Order = std::list<std::pair<std::string, TexturePtr>>;
  std::size_t capacity_;
  Order order_;  // most recently used first
  std::unordered_map<std::string, Order::iterator> index_;
};

// The memory link: a hit answers inside Enqueue; a miss passes on and keeps the first texture
// that comes back (a texture another request added meanwhile is not replaced).
class RuntimeCachedImageLoader final : public ICachedImageLoader {
 public:
  RuntimeCachedImageLoader(std::shared_ptr<ICachedImageLoader> fallback,
                           std::shared_ptr<TextureCache> cache);
  void Enqueue(const std::string& url, TextureCallback on_loaded, const std::string& hash) override;

 private:
  std::shared_ptr<ICachedImageLoader> fallback_;
  std::shared_ptr<TextureCache> cache_;
};

}  // namespace kit
