/*
 * Looks up two entries of a reply table, the settings text under key 0 and a payment token under
 * key 19; a null table is treated like one without the key.
 */
#include "store/protocol/store_replies.h"

#include "ostrin/value.h"
#include "wire/messaging/hashtable_keys.h"
#include "wire/values/ostrin_converter.h"

namespace store::protocol {

std::optional<std::string> ShopSettingsText(const ostrin::OstrinHashtable* reply) {
  const ostrin::Value* value = reply ? reply->Find(core::HashtableKeys::Key(0)) : nullptr;
  const auto* text = value ? value->AsString() : nullptr;
  if (text == nullptr) return std::nullopt;
  return std::string(*text);
}

bool HasAlternativePaymentToken(const ostrin::OstrinHashtable* reply) {
  const ostrin::Value* value = reply ? reply->Find(core::HashtableKeys::Key(19)) : nullptr;
  // An entry whose text form is empty counts as no token.
  return value != nullptr && !core::OstrinConverter::ToText(*value).empty();
}

}  // namespace store::protocol
