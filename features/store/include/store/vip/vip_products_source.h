#pragma once
// Where the VIP popup reads its offers: the "vip_products" list of the shop settings.
// Frame loop only.

#include <optional>
#include <vector>

#include "core/records/shop_settings.h"

namespace store {

class IVipProductsSource {
 public:
  virtual ~IVipProductsSource() = default;
  // None without shop settings; an empty list when the settings carry none (or an unreadable
  // list, which is logged).
  virtual std::optional<std::vector<core::VipProductData>> VipProducts() = 0;
};

}  // namespace store
