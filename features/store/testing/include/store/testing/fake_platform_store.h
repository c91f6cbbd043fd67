#pragma once
// A platform store the test drives by hand: it records the products registered and the
// purchases started, and reports outcomes to the listener when told. Frame loop only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "store/purchases/platform_store.h"

namespace store::testing {

class FakePlatformStore final : public IPlatformStore,
                                public IStoreController,
                                public std::enable_shared_from_this<FakePlatformStore> {
 public:
  std::vector<std::vector<StoreProductDefinition>> initializations;
  std::vector<std::string> started;
  std::map<std::string, StoreProduct> products;
  bool succeed_initialization = true;

  void Initialize(std::vector<StoreProductDefinition> definitions,
                  std::weak_ptr<IStoreListener> listener) override {
    initializations.push_back(definitions);
    listener_ = listener;
    for (const auto& d : definitions) {
      if (!products.count(d.id)) products[d.id] = {d.id, true, "$" + d.id, ""};
    }
    auto l = listener_.lock();
    if (!l) return;
    if (succeed_initialization) {
      l->OnInitialized(shared_from_this());
    } else {
      l->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
    }
  }
  std::optional<StoreProduct> Product(const std::string& id) const override {
    auto it = products.find(id);
    if (it == products.end()) return std::nullopt;
    return it->second;
  }
  void InitiatePurchase(const std::string& id) override { started.push_back(id); }

  // The store delivers a purchase of `id` with this receipt text.
  PurchaseProcessingResult Deliver(const std::string& id, const std::string& receipt) {
    StoreProduct product = products[id];
    product.receipt = receipt;
    return listener_.lock()->ProcessPurchase(product);
  }
  void Fail(const std::string& id, PurchaseFailureReason reason) {
    listener_.lock()->OnPurchaseFailed(products[id], reason);
  }

  // A receipt text in the shape the purchase flow reads.
  static std::string ReceiptFor(const std::string& transaction) {
    return R"({"Store":"gp","Payload":"{\"orderId\":\")" + transaction +
           R"(\"}","TransactionID":")" + transaction + R"("})";
  }

 private:
  std::weak_ptr<IStoreListener> listener_;
};

}  // namespace store::testing
