/*
 * Picks the quick game settings text out of a settings reply, where it sits under the key Byte1.
 */
#include "matchmaking/protocol/settings_reply.h"

#include "wire/messaging/hashtable_keys.h"
#include "wire/values/safe_extract.h"

namespace matchmaking::protocol {

std::optional<std::string> QuickGameSettingsText(const ostrin::OstrinHashtable* settings_reply) {
  if (settings_reply == nullptr) return std::nullopt;
  const ostrin::Value* value = settings_reply->Find(core::HashtableKeys::Byte1);
  if (value == nullptr) return std::nullopt;
  // A value that is not a string is treated like a missing one, so callers have a single empty
  // case to handle.
  if (const ostrin::Text* text = value->AsString()) return *text;
  return std::nullopt;
}

}  // namespace matchmaking::protocol
