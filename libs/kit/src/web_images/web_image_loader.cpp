/*
 * Downloads and decodes images over HTTP, with one request per hash at a time. Enqueue starts a
 * request or joins the waiting list of one already running. Finish turns the reply into a texture,
 * or null when the reply or the decoding fails, and HandOut gives that one result to the whole
 * list. Callers that share a hash also share the first caller's URL.
 */
#include "kit/web_images/web_image_loader.h"

#include <exception>
#include <utility>

#include "core/log/debug.h"
#include "engine/log_mask.h"

namespace kit {

WebImageLoader::WebImageLoader(engine::HttpClient& http, std::shared_ptr<const IImageCodec> codec,
                               WebImageConfig config)
    : http_(http), codec_(std::move(codec)), config_(config) {}

WebImageLoader::~WebImageLoader() {
  *alive_ = false;
}

void WebImageLoader::Enqueue(const std::string& url, TextureCallback on_loaded,
                             const std::string& hash) {
  if (auto it = pending_.find(hash); it != pending_.end()) {
    it->second.push_back(std::move(on_loaded));
    return;
  }
  pending_[hash].push_back(std::move(on_loaded));
  engine::HttpRequest request = engine::HttpRequest::Get(url);
  request.timeout = config_.timeout;
  // The weak flag lets a reply that comes after destruction be dropped before it touches this.
  std::weak_ptr<bool> alive = alive_;
  http_.Send(std::move(request), [this, alive, url, hash](engine::HttpResponse reply) {
    if (auto shared = alive.lock(); shared && *shared) Finish(url, hash, reply);
  });
}

void WebImageLoader::Finish(const std::string& url, const std::string& hash,
                            const engine::HttpResponse& reply) {
  TexturePtr texture;
  try {
    if (reply.Ok() && !reply.body.empty() && reply.body.size() <= config_.max_bytes) {
      if (auto decoded = codec_->Decode(reply.body)) {
        texture = std::make_shared<const Texture>(std::move(*decoded));
      }
    }
    if (!texture) {
      core::Debug::LogErrorForVesperReport("Could not load image: " + engine::MaskUrl(url));
    }
  } catch (const std::exception& e) {
    core::Debug::LogExceptionForVesperReport("Could not load image " + engine::MaskUrl(url), e);
    texture = nullptr;
  }
  HandOut(hash, texture);
}

void WebImageLoader::HandOut(const std::string& hash, const TexturePtr& texture) {
  auto it = pending_.find(hash);
  if (it == pending_.end()) return;
  // The list is moved out and erased first, so a callback that enqueues the same hash starts a new
  // request instead of growing the list being walked. A std::exception from one callback does not
  // stop the rest.
  std::vector<TextureCallback> waiting = std::move(it->second);
  pending_.erase(it);
  for (auto& callback : waiting) {
    if (!callback) continue;
    try {
      callback(texture);
    } catch (const std::exception& e) {
      core::Debug::LogExceptionForVesperReport(e);
    }
  }
}

}  // namespace kit
