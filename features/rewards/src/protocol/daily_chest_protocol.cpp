/*
 * Decodes the daily chest replies into plain structs. A missing or wrongly typed field makes the
 * whole result empty, so a caller gets either complete chest information or none.
 */
#include "rewards/protocol/daily_chest_protocol.h"

#include <cstdint>

#include "ostrin/value.h"
#include "wire/messaging/hashtable_keys.h"

namespace rewards::daily_chest::protocol {
namespace {

using core::HashtableKeys;

// An absent key and a value that does not convert to a 32-bit integer both give an empty result;
// callers cannot tell them apart.
std::optional<int> IntAt(const ostrin::OstrinHashtable& table, const ostrin::Value& key) {
  const ostrin::Value* value = table.Find(key);
  if (value == nullptr) return std::nullopt;
  return value->TryGetIntegral<std::int32_t>();
}

std::optional<bool> BoolAt(const ostrin::OstrinHashtable& table, const ostrin::Value& key) {
  const ostrin::Value* value = table.Find(key);
  return value == nullptr ? std::nullopt : value->AsBool();
}

std::optional<ChestRewardData> ReadChest(const ostrin::Value& value) {
  const ostrin::OstrinHashtable* table = value.AsTable();
  if (table == nullptr) return std::nullopt;
  const auto claimed = BoolAt(*table, HashtableKeys::Byte0);
  const auto score = IntAt(*table, HashtableKeys::Byte1);
  const auto unlocked = BoolAt(*table, HashtableKeys::Byte2);
  if (!claimed || !score || !unlocked) return std::nullopt;
  // The reply's order is claimed, score, unlocked, but the struct takes score, unlocked, claimed.
  // Two of these are bools, so swapping them would still compile.
  return ChestRewardData{*score, *unlocked, *claimed};
}

}  // namespace

std::optional<DailyChestInfo> ReadDailyChestInfo(const ostrin::OstrinHashtable* reply) {
  if (reply == nullptr) return std::nullopt;
  const ostrin::Value* list = reply->Find(HashtableKeys::Byte0);
  const ostrin::ValueArray* array = list ? list->AsArray() : nullptr;
  if (array == nullptr) return std::nullopt;
  DailyChestInfo info;
  // One unreadable chest rejects the entire reply. An empty array is accepted and gives
  // information without chests.
  for (const ostrin::Value& element : *array) {
    auto chest = ReadChest(element);
    if (!chest) return std::nullopt;
    info.chests.push_back(*chest);
  }
  const auto cooldown = IntAt(*reply, HashtableKeys::Byte1);
  const auto score = IntAt(*reply, HashtableKeys::Byte2);
  const auto max = IntAt(*reply, HashtableKeys::Byte3);
  if (!cooldown || !score || !max) return std::nullopt;
  info.cooldown = *cooldown;
  info.current_score = *score;
  info.max_score = *max;
  return info;
}

// Three outcomes: true for accepted, false for refused, and empty when there is no reply or its
// key 0 is absent or not a bool.
std::optional<bool> ReadClaimAccepted(const ostrin::OstrinHashtable* reply) {
  if (reply == nullptr) return std::nullopt;
  return BoolAt(*reply, HashtableKeys::Byte0);
}

}  // namespace rewards::daily_chest::protocol
