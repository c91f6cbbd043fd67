#pragma once
// The platform's purchasing service as the purchase flow uses it: products registered by id
// and kind, initialisation with a listener, the initialised controller (a product's
// availability, localised price and receipt) and starting a purchase. The desktop build has a
// sandbox store behind it. Frame loop only: the store calls its listener on the frame loop.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/api/store_product.h"

namespace store {

enum class StoreProductKind { Consumable = 0, Subscription = 1 };

struct StoreProductDefinition {
  std::string id;
  StoreProductKind kind = StoreProductKind::Consumable;
  friend bool operator==(const StoreProductDefinition&, const StoreProductDefinition&) = default;
};

// By number, as analytics names them.
enum class PurchaseFailureReason {
  PurchasingUnavailable = 0,
  ExistingPurchasePending = 1,
  ProductUnavailable = 2,
  SignatureInvalid = 3,
  UserCancelled = 4,
  PaymentDeclined = 5,
  DuplicateTransaction = 6,
  Unknown = 7,
};
const char* NameOf(PurchaseFailureReason reason);

enum class InitializationFailureReason {
  PurchasingUnavailable = 0,
  NoProductsAvailable = 1,
  AppNotKnown = 2,
};

class IStoreController {
 public:
  virtual ~IStoreController() = default;
  virtual std::optional<StoreProduct> Product(const std::string& id) const = 0;
  virtual void InitiatePurchase(const std::string& id) = 0;
};

// What the listener tells the store about a delivered purchase: Complete lets the store
// consume it; Pending keeps it, to be delivered again at the next initialisation.
enum class PurchaseProcessingResult { Complete = 0, Pending = 1 };

class IStoreListener {
 public:
  virtual ~IStoreListener() = default;
  virtual void OnInitialized(std::shared_ptr<IStoreController> controller) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const StoreProduct& product) = 0;
  virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
};

class IPlatformStore {
 public:
  virtual ~IPlatformStore() = default;
  // Registers the products and initialises; the listener hears the outcome (and, later, every
  // purchase). A later call starts over with the new list. The listener must outlive the store
  // or a later Initialize.
  virtual void Initialize(std::vector<StoreProductDefinition> products,
                          std::weak_ptr<IStoreListener> listener) = 0;
};

}  // namespace store
