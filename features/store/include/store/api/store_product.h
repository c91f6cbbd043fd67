#pragma once
// A product of the platform store as its controller reports it, and as a completed purchase
// carries it. Frame loop only.

#include <string>

namespace store {

struct StoreProduct {
  std::string id;
  bool available_to_purchase = false;
  std::string localized_price;
  // The purchase's receipt text (a JSON object {"Store", "Payload", "TransactionID"}); empty
  // for a product not bought.
  std::string receipt;
};

}  // namespace store
