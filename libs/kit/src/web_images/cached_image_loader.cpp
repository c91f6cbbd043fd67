/*
 * Puts an in-memory texture cache in front of another image loader. A hit answers within Enqueue
 * itself; a miss goes to the fallback, and its texture is stored on the way back. The cache drops
 * the least recently used entry when full.
 */
#include "kit/web_images/cached_image_loader.h"

#include <utility>

namespace kit {

TexturePtr TextureCache::Find(const std::string& hash) {
  auto it = index_.find(hash);
  if (it == index_.end()) return nullptr;
  // Splicing moves the node without invalidating iterators, so those in index_ stay usable.
  order_.splice(order_.begin(), order_, it->second);
  return it->second->second;
}

void TextureCache::Add(const std::string& hash, TexturePtr texture) {
  if (capacity_ == 0 || !texture) return;
  if (auto it = index_.find(hash); it != index_.end()) {
    it->second->second = std::move(texture);
    order_.splice(order_.begin(), order_, it->second);
    return;
  }
  order_.emplace_front(hash, std::move(texture));
  index_[hash] = order_.begin();
  while (index_.size() > capacity_) {
    // The index entry goes first because its key is read from the list node. With capacity 2,
    // adding A and B, finding A and adding C drops B.
    index_.erase(order_.back().first);
    order_.pop_back();
  }
}

RuntimeCachedImageLoader::RuntimeCachedImageLoader(std::shared_ptr<ICachedImageLoader> fallback,
                                                   std::shared_ptr<TextureCache> cache)
    : fallback_(std::move(fallback)), cache_(std::move(cache)) {}

void RuntimeCachedImageLoader::Enqueue(const std::string& url, TextureCallback on_loaded,
                                       const std::string& hash) {
  if (TexturePtr held = cache_->Find(hash)) {
    if (on_loaded) on_loaded(std::move(held));
    return;
  }
  std::weak_ptr<TextureCache> cache = cache_;
  TextureCallback wrapped = [cache, hash, on_loaded = std::move(on_loaded)](TexturePtr texture) {
    // A null texture is passed on but not stored, so the next request tries again.
    if (auto shared = cache.lock(); shared && texture && !shared->Contains(hash)) {
      shared->Add(hash, texture);
    }
    if (on_loaded) on_loaded(std::move(texture));
  };
  fallback_->Enqueue(url, std::move(wrapped), hash);
}

}  // namespace kit
