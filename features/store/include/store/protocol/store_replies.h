#pragma once
// The two replies the store reads beside the bundles: the shop settings (custom operation
// 147; byte key 0 the settings as JSON text) and the relay token of the player-info reply
// (byte key 19). Any thread (no state).

#include <optional>
#include <string>

#include "ostrin/hashtable.h"

namespace store::protocol {

// The settings text; none when key 0 is missing or not a text.
std::optional<std::string> ShopSettingsText(const ostrin::OstrinHashtable* reply);
// Whether key 19 holds a value whose text is not empty.
bool HasAlternativePaymentToken(const ostrin::OstrinHashtable* reply);

}  // namespace store::protocol
