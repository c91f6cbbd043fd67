#pragma once
// The VIP offers read from the cached shop reply (147): key 0 holds the shop settings as JSON
// text, whose "vip_products" list is read afresh on every call. A reply whose key 0 is not
// text or not JSON, or whose list cannot be read, gives an empty list and one log line per
// call. Frame loop only.

#include <memory>

#include "engine/container.h"
#include "store/vip/vip_products_source.h"
#include "wire/messaging/response_cache.h"

namespace store::protocol {

class ShopReplyVipProducts final : public IVipProductsSource {
 public:
  using Inject = engine::Inject<core::IResponseCache>;
  explicit ShopReplyVipProducts(std::shared_ptr<core::IResponseCache> cache)
      : cache_(std::move(cache)) {}
  std::optional<std::vector<core::VipProductData>> VipProducts() override;

 private:
  std::shared_ptr<core::IResponseCache> cache_;
};

}  // namespace store::protocol
