#pragma once
// The disk link: "cache/<hash>" under the data folder holds the PNG encoding of a downloaded
// picture. Frame loop.
//
// A file that decodes answers inside Enqueue. Otherwise the request passes on; the read-write
// link then writes what comes back (atomically), also over a file that did not decode, so a
// damaged file is mended by the next download. The read-only link never writes. A hash that is
// not 32 lower-case hexadecimal digits never reaches the disk: the request passes on.

#include <memory>
#include <string>

#include "engine/disk_storage.h"
#include "kit/web_images/cached_image_loader.h"

namespace kit {

class PersistentlyCachedLoader : public ICachedImageLoader {
 public:
  PersistentlyCachedLoader(std::shared_ptr<ICachedImageLoader> fallback,
                           std::shared_ptr<const engine::DiskStorage> storage,
                           std::shared_ptr<const IImageCodec> codec, bool read_only);
  void Enqueue(const std::string& url, TextureCallback on_loaded, const std::string& hash) override;

  // "cache/<hash>", or "" when the hash is not a plain MD5 text.
  static std::string CachePath(const std::string& hash);

 private:
  std::shared_ptr<ICachedImageLoader> fallback_;
  std::shared_ptr<const engine::DiskStorage> storage_;
  std::shared_ptr<const IImageCodec> codec_;
  bool read_only_;
};

class ReadOnlyPersistentlyCachedLoader final : public PersistentlyCachedLoader {
 public:
  ReadOnlyPersistentlyCachedLoader(std::shared_ptr<ICachedImageLoader> fallback,
                                   std::shared_ptr<const engine::DiskStorage> storage,
                                   std::shared_ptr<const IImageCodec> codec)
      : PersistentlyCachedLoader(std::move(fallback), std::move(storage), std::move(codec), true) {}
};

class ReadWritePersistentlyCachedLoader final : public PersistentlyCachedLoader {
 public:
  ReadWritePersistentlyCachedLoader(std::shared_ptr<ICachedImageLoader> fallback,
                                    std::shared_ptr<const engine::DiskStorage> storage,
                                    std::shared_ptr<const IImageCodec> codec)
      : PersistentlyCachedLoader(std::move(fallback), std::move(storage), std::move(codec), false) {
  }
};

}  // namespace kit
