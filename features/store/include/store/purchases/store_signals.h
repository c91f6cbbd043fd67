#pragma once
// Signals of the platform store and its purchase flow, declared by the store installer and
// fired on the application's bus. Frame loop only.

#include <optional>
#include <string>

#include "store/purchases/platform_store.h"

namespace store {

// A purchase went through: `product` for the platform store (with its receipt), none for the
// payment relay; `id` is the product id either way.
struct PurchaseCompletedSignal {
  std::optional<StoreProduct> product;
  std::string id;
};

// A purchase failed: the relay's failure has no product and reason PurchasingUnavailable.
struct PurchaseFailedSignal {
  std::optional<StoreProduct> product;
  PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
  std::string id;
};

struct StoreInitializeCompletedSignal {};

struct StoreInitializeFailedSignal {
  InitializationFailureReason error = InitializationFailureReason::PurchasingUnavailable;
};

}  // namespace store
