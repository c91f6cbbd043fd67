#pragma once
// The web link: downloads a picture over the engine's HTTP client and decodes it. Frame loop.
//
// Requests for a hash that is downloading join that download: one request on the network, the
// callbacks called in request order with the same texture. Only http and https URLs are
// fetched; a network error, an HTTP error status, an empty or oversized body, a body that does
// not decode and the time limit all end in "Could not load image: <url>" on the log and a null
// texture. A failure is not remembered: a later request downloads again. A callback that
// throws is logged and the others still run.

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/http_client.h"
#include "kit/web_images/cached_image_loader.h"

namespace kit {

struct WebImageConfig {
  std::chrono::milliseconds timeout{15'000};
  std::size_t max_bytes = 4 * 1024 * 1024;
};

class WebImageLoader final : public ICachedImageLoader {
 public:
  // The HTTP client outlives the loader.
  WebImageLoader(engine::HttpClient& http, std::shared_ptr<const IImageCodec> codec,
                 WebImageConfig config = {});
  ~WebImageLoader() override;
  void Enqueue(const std::string& url, TextureCallback on_loaded, const std::string& hash) override;

  std::size_t PendingCount() const { return pending_.size(); }

 private:
  void Finish(const std::string& url, const std::string& hash, const engine::HttpResponse& reply);
  void HandOut(const std::string& hash, const TexturePtr& texture);

  engine::HttpClient& http_;
  std::shared_ptr<const IImageCodec> codec_;
  WebImageConfig config_;
  std::unordered_map<std::string, std::vector<TextureCallback>> pending_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kit
