#pragma once
// Owner: store (purchase flow). Held in the foundation until that code is built; moves there then.
// Signals of the store and its purchase flow. Frame loop only.

#include <string>

namespace core {

// A product or bundle button was pressed: the purchase flow buys product_id.
struct PressBuySignal {
  std::string product_id;
};

// Shows or hides the store's "purchasing" loader.
struct PurchasingLoaderSignal {
  bool is_purchasing = false;
};

struct ConfirmVipCancellationClickedSignal {};

}  // namespace core
