/*
 * Looks up shop items and rebuilds the coin and ticket lists from settings. RebuildProducts clears
 * both lists, sets the category flags, adds the new items and raises IsInitialized last, which
 * observers can take as the sign that the lists are complete. Bundles are searched here but not
 * rebuilt.
 */
#include "store/shop/shop_model.h"

namespace store {

// Returns a new vector of shared pointers, so the caller can walk it while the shop's own lists
// change. The order is coins, tickets, bundles.
std::vector<ProductPtr> GetAllItems(IShop& shop) {
  std::vector<ProductPtr> items(shop.Coins().Items());
  items.insert(items.end(), shop.Tickets().Items().begin(), shop.Tickets().Items().end());
  for (const BundlePtr& bundle : shop.Bundles().Items()) items.push_back(bundle);
  return items;
}

// The first match wins: an id found in both coins and bundles gives the coin pack. No match gives
// null.
ProductPtr FindItem(IShop& shop, const std::string& product_id) {
  for (const ProductPtr& item : GetAllItems(shop)) {
    if (item->product_id == product_id) return item;
  }
  return nullptr;
}

namespace {

template <class T>
ProductPtr MakeItem(const core::ShopProductData& data, const LocalizedPriceOf& price_of) {
  auto item = std::make_shared<T>();
  item->product_id = data.product_id;
  item->name = data.name;
  item->preview = data.preview;
  item->previous_amount = data.previous_amount;
  item->current_amount = data.current_amount;
  item->extra = data.extra;
  item->promo = static_cast<PromoType>(data.promo);
  item->prices = std::make_shared<const std::map<std::string, double>>(data.prices);
  // An empty price function is allowed and leaves the price text empty.
  item->localized_price = price_of ? price_of(data.product_id) : std::string();
  return item;
}

}  // namespace

void RebuildProducts(IShop& shop, const core::ShopSettingsData& settings,
                     const LocalizedPriceOf& price_of) {
  // Stands in for an absent product list, so such settings empty both categories instead of
  // failing.
  const std::vector<core::ShopProductData> none;
  const auto& products = settings.store_products ? *settings.store_products : none;
  // Lowered first and raised at the end, so a second rebuild also produces a change to true.
  shop.IsInitialized().Set(false);
  shop.Coins().Clear();
  shop.Tickets().Clear();
  bool any_coins = false;
  bool any_tickets = false;
  for (const auto& product : products) {
    // With types Coins, Coins and no Tickets, the flags become true and false before the first
    // card is added.
    any_coins = any_coins || product.product_type == static_cast<int>(ProductType::Coins);
    any_tickets = any_tickets || product.product_type == static_cast<int>(ProductType::Tickets);
  }
  shop.IsCoinsCategoryActive().Set(any_coins);
  shop.IsTicketsCategoryActive().Set(any_tickets);
  for (const auto& product : products) {
    if (product.product_type == static_cast<int>(ProductType::Tickets)) {
      shop.Tickets().Add(MakeItem<TicketsProduct>(product, price_of));
    } else if (product.product_type == static_cast<int>(ProductType::Coins)) {
      // A product of another type is skipped and affects neither list nor flag.
      shop.Coins().Add(MakeItem<CoinsProduct>(product, price_of));
    }
  }
  shop.IsInitialized().Set(true);
}

}  // namespace store
