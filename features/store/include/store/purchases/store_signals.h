#pragma once
// Signals of the platform store and its purchase flow, declared by the store installer and
// fired on the application's bus (the completion signal is in store/api, for other features).
// Frame loop only.

#include <optional>
#include <string>

#include "store/api/purchase_completed_signal.h"
#include "store/purchases/platform_store.h"

namespace store {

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
