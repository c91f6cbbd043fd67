#pragma once
// Reading the quick-game part of the server's Settings reply: byte key 1 holds the JSON text
// of the quick-game settings. Frame loop only.

#include <optional>
#include <string>

#include "ostrin/hashtable.h"

namespace matchmaking::protocol {

// The text under byte key 1; nothing when the table is missing or the key holds no string.
std::optional<std::string> QuickGameSettingsText(const ostrin::OstrinHashtable* settings_reply);

}  // namespace matchmaking::protocol
