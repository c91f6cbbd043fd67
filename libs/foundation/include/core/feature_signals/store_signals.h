#pragma once
// The shared signals of buying, declared by the core installer: any screen (a shop card or
// banner, the VIP popup's continue) asks the store's purchase flow to buy a product, and the
// flow reports while a purchase runs; the system message's VIP-cancellation answer. Frame loop
// only.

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
