/*
 * Reads the reply about playing for an ad into a PlayForAdState made of the cooldown seconds and
 * two flags, found under the first three byte keys.
 */
#include "matchmaking/protocol/play_for_ad_reply.h"

#include <cstdint>

#include "wire/messaging/hashtable_keys.h"

namespace matchmaking::protocol {

std::optional<PlayForAdState> ReadPlayForAdReply(const ostrin::OstrinHashtable* reply) {
  if (reply == nullptr) return std::nullopt;
  const ostrin::Value* cooldown = reply->Find(core::HashtableKeys::Byte0);
  const ostrin::Value* not_ready = reply->Find(core::HashtableKeys::Byte1);
  const ostrin::Value* available = reply->Find(core::HashtableKeys::Byte2);
  // The reply counts as a whole or not at all: one missing key, or below one value of the wrong
  // type, gives no state, so callers never get a half-filled one.
  if (cooldown == nullptr || not_ready == nullptr || available == nullptr) return std::nullopt;
  const auto seconds = cooldown->TryGetIntegral<std::int32_t>();
  const auto not_ready_flag = not_ready->AsBool();
  const auto available_flag = available->AsBool();
  if (!seconds || !not_ready_flag || !available_flag) return std::nullopt;
  return PlayForAdState{*seconds, *not_ready_flag, *available_flag};
}

}  // namespace matchmaking::protocol
