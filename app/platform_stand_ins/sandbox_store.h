#pragma once
// The desktop stand-in for the platform store: a sandbox that sells the catalogue's products
// at the prices it is given, asks through a confirm dialog whether to buy, cancel or fail, and
// hands the purchase over with a receipt in the shape the web-service stand-in checks
// ({"Store": "gp", "Payload": {"orderId", "productId", "purchaseToken", "signature"},
// "TransactionID": orderId}, the signature the MD5 of "sandbox:" + orderId + ":" + productId +
// ":" + purchaseToken). A bought purchase stays pending (in its file, when it has one) until
// the listener answers "complete", and is delivered again at every initialisation until then.
// Main thread (the frame loop's).

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "store/purchases/platform_store.h"

namespace engine {
class Preferences;
}

namespace app::stand_ins {

enum class SandboxChoice { Buy, Cancel, Fail };

// Asks whether to buy `product_id` at `price`; `done` is called once, later or at once.
using SandboxConfirm = std::function<void(const std::string& product_id, const std::string& price,
                                          std::function<void(SandboxChoice)> done)>;

// The confirm dialog in the kit's look, over the application's window.
SandboxConfirm DialogSandboxConfirm();

// The receipt text of one sandbox purchase.
std::string SandboxReceipt(const std::string& order_id, const std::string& product_id,
                           const std::string& token);

class SandboxStore final : public store::IPlatformStore,
                           public store::IStoreController,
                           public std::enable_shared_from_this<SandboxStore> {
 public:
  // `price_of` gives the localised price text of a product id ("" when the sandbox should use
  // its default). An empty `pending_file` keeps pending purchases in memory only.
  SandboxStore(std::filesystem::path pending_file, SandboxConfirm confirm,
               std::function<std::string(const std::string&)> price_of);
  ~SandboxStore() override;

  void Initialize(std::vector<store::StoreProductDefinition> products,
                  std::weak_ptr<store::IStoreListener> listener) override;
  std::optional<store::StoreProduct> Product(const std::string& id) const override;
  void InitiatePurchase(const std::string& id) override;

  // The purchases bought and not yet consumed: order id -> product id.
  std::map<std::string, std::string> Pending() const;

 private:
  struct Purchase {
    std::string order_id;
    std::string product_id;
    std::string token;
  };
  void Deliver(const Purchase& purchase);
  void Load();
  void Write();

  std::unique_ptr<engine::Preferences> file_;
  SandboxConfirm confirm_;
  std::function<std::string(const std::string&)> price_of_;
  std::weak_ptr<store::IStoreListener> listener_;
  std::map<std::string, store::StoreProduct> products_;
  std::vector<Purchase> pending_;
  bool asking_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace app::stand_ins
