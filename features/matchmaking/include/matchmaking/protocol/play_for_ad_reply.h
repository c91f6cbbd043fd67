#pragma once
// The reply to custom operation 65 (PlayForAd): {0: seconds until an advert may be watched
// again (int), 1: not ready (bool), 2: an advert game is available (bool)}. Frame loop only.

#include <optional>

#include "ostrin/hashtable.h"

namespace matchmaking::protocol {

struct PlayForAdState {
  int cooldown_seconds = 0;
  bool not_ready = false;
  bool available = false;
};

// All three fields, or nothing when the table is missing or any field is absent or of another
// kind (integers of any width that fits an int are accepted).
std::optional<PlayForAdState> ReadPlayForAdReply(const ostrin::OstrinHashtable* reply);

}  // namespace matchmaking::protocol
