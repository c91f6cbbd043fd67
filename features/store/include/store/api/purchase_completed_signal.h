#pragma once
// Fired on the application's bus when a purchase went through (declared by the store
// installer); other features listen to it to remember what was bought. Frame loop only.

#include <optional>
#include <string>

#include "store/api/store_product.h"

namespace store {

// `product` for the platform store (with its receipt), none for the payment relay; `id` is
// the product id either way.
struct PurchaseCompletedSignal {
  std::optional<StoreProduct> product;
  std::string id;
};

}  // namespace store
