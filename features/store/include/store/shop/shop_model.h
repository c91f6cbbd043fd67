#pragma once
// The shop's catalogue: the products the shop screen draws (coin and ticket packs, offer
// bundles) and the flags that say which categories to show. One Shop per shop-scene container.
// Frame loop only.

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/records/shop_settings.h"
#include "core/timers/auto_starting_timer.h"
#include "engine/frame_loop.h"
#include "engine/reactive/reactive_collection.h"
#include "engine/reactive/reactive_property.h"

namespace store {

enum class ProductType { Coins = 0, Tickets = 1, Chest = 2, Bundle = 3 };
enum class PromoType { None = 0, MostPopular = 1, BestDeal = 2 };

class AbstractProduct {
 public:
  virtual ~AbstractProduct() = default;
  virtual ProductType Type() const = 0;

  std::string product_id;
  std::string name;  // for a bundle: the banner's asset address
  std::string preview;
  int previous_amount = 0;
  int current_amount = 0;
  int extra = 0;  // bonus in percent
  PromoType promo = PromoType::None;
  // The server's price table by lower-case currency code.
  std::shared_ptr<const std::map<std::string, double>> prices;
  // A purchase of this product is under way: the card's and banner's button follow it.
  engine::ReactiveProperty<bool> is_purchasing{false};
  // The platform store's localised price text.
  std::string localized_price;
};

class CoinsProduct final : public AbstractProduct {
 public:
  ProductType Type() const override { return ProductType::Coins; }
};
class TicketsProduct final : public AbstractProduct {
 public:
  ProductType Type() const override { return ProductType::Tickets; }
};
class ChestProduct final : public AbstractProduct {
 public:
  ProductType Type() const override { return ProductType::Chest; }
};

// An offer banner's product. `config` is the banner's parameter table as JSON (string keys
// only; see the bundles reader); its countdown runs once a second from the offer's duration.
class BundleProduct final : public AbstractProduct {
 public:
  BundleProduct(engine::FrameLoop& loop, nlohmann::ordered_json config)
      : config(std::move(config)), timer_(loop) {}
  ProductType Type() const override { return ProductType::Bundle; }

  void SetSecondsLeft(int seconds) { timer_.SetTimeLeft(seconds); }
  const engine::IReadOnlyReactiveProperty<int>& TimeLeft() const {
    return timer_.TimeLeftReactive();
  }

  const nlohmann::ordered_json config;

 private:
  core::AutoStartingTimer timer_;
};

using ProductPtr = std::shared_ptr<AbstractProduct>;
using BundlePtr = std::shared_ptr<BundleProduct>;

class IShop {
 public:
  virtual ~IShop() = default;
  virtual engine::ReactiveCollection<ProductPtr>& Coins() = 0;
  virtual engine::ReactiveCollection<ProductPtr>& Tickets() = 0;
  virtual engine::ReactiveCollection<ProductPtr>& Chests() = 0;
  virtual engine::ReactiveCollection<BundlePtr>& Bundles() = 0;
  virtual engine::ReactiveProperty<bool>& IsCoinsCategoryActive() = 0;
  virtual engine::ReactiveProperty<bool>& IsTicketsCategoryActive() = 0;
  virtual engine::ReactiveProperty<bool>& IsChestsCategoryActive() = 0;
  virtual engine::ReactiveProperty<bool>& IsBundlesCategoryActive() = 0;
  // The coin and ticket lists have been rebuilt.
  virtual engine::ReactiveProperty<bool>& IsInitialized() = 0;
};

class Shop final : public IShop {
 public:
  engine::ReactiveCollection<ProductPtr>& Coins() override { return coins_; }
  engine::ReactiveCollection<ProductPtr>& Tickets() override { return tickets_; }
  engine::ReactiveCollection<ProductPtr>& Chests() override { return chests_; }
  engine::ReactiveCollection<BundlePtr>& Bundles() override { return bundles_; }
  engine::ReactiveProperty<bool>& IsCoinsCategoryActive() override { return coins_active_; }
  engine::ReactiveProperty<bool>& IsTicketsCategoryActive() override { return tickets_active_; }
  engine::ReactiveProperty<bool>& IsChestsCategoryActive() override { return chests_active_; }
  engine::ReactiveProperty<bool>& IsBundlesCategoryActive() override { return bundles_active_; }
  engine::ReactiveProperty<bool>& IsInitialized() override { return initialized_; }

 private:
  engine::ReactiveCollection<ProductPtr> coins_;
  engine::ReactiveCollection<ProductPtr> tickets_;
  engine::ReactiveCollection<ProductPtr> chests_;
  engine::ReactiveCollection<BundlePtr> bundles_;
  engine::ReactiveProperty<bool> coins_active_{false};
  engine::ReactiveProperty<bool> tickets_active_{false};
  engine::ReactiveProperty<bool> chests_active_{false};
  engine::ReactiveProperty<bool> bundles_active_{false};
  engine::ReactiveProperty<bool> initialized_{false};
};

// Every item of the shop in look-up order: coins, then tickets, then bundles (no chests).
std::vector<ProductPtr> GetAllItems(IShop& shop);
// The first item of GetAllItems whose product id is `product_id`, or null.
ProductPtr FindItem(IShop& shop, const std::string& product_id);

// The price text a card shows for a product: the platform store's localised text, or empty
// when the store has none for it (not initialised, or the product unknown there).
using LocalizedPriceOf = std::function<std::string(const std::string& product_id)>;

// Rebuilds the coin and ticket lists from the settings' "store_products" (an absent list as
// an empty one): IsInitialized off, both lists cleared, the categories set, the items added in
// list order (types other than coins and tickets skipped), IsInitialized on.
void RebuildProducts(IShop& shop, const core::ShopSettingsData& settings,
                     const LocalizedPriceOf& price_of);

}  // namespace store
