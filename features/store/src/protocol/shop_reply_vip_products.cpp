/*
 * Reads the VIP offers out of the cached shop reply, parsing its JSON text anew on each call.
 * Without a cached reply the result is an empty optional; missing or unreadable text gives an
 * empty list and a warning.
 */
#include "store/protocol/shop_reply_vip_products.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/log.h"
#include "wire/messaging/hashtable_keys.h"

namespace store::protocol {

std::optional<std::vector<core::VipProductData>> ShopReplyVipProducts::VipProducts() {
  const auto reply = cache_->GetEventResponse(core::ResponseKey::Shop());
  if (!reply || !reply->Value()) return std::nullopt;
  const auto log = engine::Log::Channel(engine::log_channels::kStore);
  const ostrin::Value* value = reply->Value()->Find(core::HashtableKeys::Byte0);
  const auto* text = value != nullptr ? value->AsString() : nullptr;
  if (text == nullptr) {
    log.Warn("The shop settings carry no JSON text: no VIP offers");
    return std::vector<core::VipProductData>{};
  }
  try {
    const auto settings = nlohmann::json::parse(std::string(*text));
    core::ShopSettingsData data;
    from_json(settings, data);
    // This field is itself optional: if from_json leaves it unset, the caller sees the same empty
    // optional as for a missing reply.
    return data.vip_products;
  } catch (const std::exception& error) {
    log.Warn("The shop settings' VIP offers are unreadable ({}): no VIP offers", error.what());
    return std::vector<core::VipProductData>{};
  }
}

}  // namespace store::protocol
