/*
 * Converts the shop's product, VIP product and settings records to and from JSON. Each writer
 * builds a fresh object, replacing whatever the target held, and each reader passes the same keys
 * to json_fields::Read. A renamed key must therefore change in both functions of its pair, or
 * saved data no longer reads back into that field.
 */
#include "core/records/shop_settings.h"

#include <nlohmann/json.hpp>

#include "core/records/json_fields.h"

namespace core {

void to_json(nlohmann::json& j, const ShopProductData& data) {
  j = nlohmann::json{{"product_id", data.product_id},
                     {"name", data.name},
                     {"preview", data.preview},
                     {"previous_amount", data.previous_amount},
                     {"current_amount", data.current_amount},
                     {"extra", data.extra},
                     {"promo", data.promo},
                     {"product_type", data.product_type},
                     {"prices", data.prices}};
}

// Fills the record in place and in this order, so if reading "prices" throws, the eight earlier
// fields keep their new values. Callers that need all or nothing should read into a temporary.
void from_json(const nlohmann::json& j, ShopProductData& data) {
  json_fields::Read(j, "product_id", data.product_id);
  json_fields::Read(j, "name", data.name);
  json_fields::Read(j, "preview", data.preview);
  json_fields::Read(j, "previous_amount", data.previous_amount);
  json_fields::Read(j, "current_amount", data.current_amount);
  json_fields::Read(j, "extra", data.extra);
  json_fields::Read(j, "promo", data.promo);
  json_fields::Read(j, "product_type", data.product_type);
  json_fields::Read(j, "prices", data.prices);
}

void to_json(nlohmann::json& j, const VipProductData& data) {
  j = nlohmann::json{{"product_id", data.product_id},
                     {"duration_type", data.duration_type},
                     {"extra", data.extra},
                     {"prices", data.prices},
                     {"free_trial", data.free_trial}};
}

void from_json(const nlohmann::json& j, VipProductData& data) {
  json_fields::Read(j, "product_id", data.product_id);
  json_fields::Read(j, "duration_type", data.duration_type);
  json_fields::Read(j, "extra", data.extra);
  json_fields::Read(j, "prices", data.prices);
  json_fields::Read(j, "free_trial", data.free_trial);
}

void to_json(nlohmann::json& j, const ShopSettingsData& data) {
  j = nlohmann::json{{"store_products", data.store_products},
                     {"vip_products", data.vip_products},
                     {"offers", data.offers},
                     {"extra", data.extra}};
}

// The two product lists and the offers are handed to Read whole, so the conversion of their
// elements happens inside that call.
void from_json(const nlohmann::json& j, ShopSettingsData& data) {
  json_fields::Read(j, "store_products", data.store_products);
  json_fields::Read(j, "vip_products", data.vip_products);
  json_fields::Read(j, "offers", data.offers);
  json_fields::Read(j, "extra", data.extra);
}

}  // namespace core
