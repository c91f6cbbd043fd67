#pragma once
// The store's settings reply: the coin, ticket and VIP products and the offer identifiers.
// Plain data.
//
// JSON names are the wire's own: "store_products", "vip_products", "offers", "extra"; per
// product "product_id", "name", "preview", "previous_amount", "current_amount", "extra",
// "promo", "product_type", "prices"; per VIP product "product_id", "duration_type", "extra",
// "prices" and, optionally, "free_trial" (the week offer starts with free days). Prices map a
// currency code ("usd", "rub") to an amount.

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace core {

struct ShopProductData {
  std::string product_id;  // the platform store's product id
  std::string name;
  std::string preview;  // picture of the product
  int previous_amount = 0;
  int current_amount = 0;
  int extra = 0;
  int promo = 0;
  int product_type = 0;  // the store's product type: 0 coins, 1 tickets
  std::map<std::string, double> prices;

  friend bool operator==(const ShopProductData&, const ShopProductData&) = default;
};

struct VipProductData {
  std::string product_id;
  int duration_type = 0;  // the store's VIP duration: 0 week, 1 month, 2 year
  int extra = 0;
  std::map<std::string, double> prices;
  bool free_trial = false;

  friend bool operator==(const VipProductData&, const VipProductData&) = default;
};

struct ShopSettingsData {
  std::vector<ShopProductData> store_products;
  std::vector<VipProductData> vip_products;
  std::vector<std::string> offers;
  std::vector<std::string> extra;

  friend bool operator==(const ShopSettingsData&, const ShopSettingsData&) = default;
};

void to_json(nlohmann::json& j, const ShopProductData& data);
void from_json(const nlohmann::json& j, ShopProductData& data);
void to_json(nlohmann::json& j, const VipProductData& data);
void from_json(const nlohmann::json& j, VipProductData& data);
void to_json(nlohmann::json& j, const ShopSettingsData& data);
void from_json(const nlohmann::json& j, ShopSettingsData& data);

}  // namespace core
