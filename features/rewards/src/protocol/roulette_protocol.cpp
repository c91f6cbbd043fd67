/*
 * Turns the wheel's reply tables into plain structures, looking values up under byte keys and
 * checking their kind. A null table, or one whose required values are missing or of the wrong
 * kind, gives nullopt, so a caller tests one result and gets no half-read data. The readers hold
 * no state and do not depend on one another.
 */
#include "rewards/protocol/roulette_protocol.h"

#include <cstdint>

#include "wire/messaging/hashtable_keys.h"

namespace rewards::wheel::protocol {
namespace {

using core::HashtableKeys;

// Absent: nothing read, fine. Present and of another kind: the whole reply is refused.
template <class T>
bool ReadOptional(const ostrin::OstrinHashtable& table, const ostrin::Value& key,
                  std::optional<T>& out) {
  const ostrin::Value* value = table.Find(key);
  if (value == nullptr) return true;
  if constexpr (std::is_same_v<T, bool>) {
    out = value->AsBool();
  } else {
    out = value->TryGetIntegral<std::int32_t>();
  }
  return out.has_value();
}

}  // namespace

std::optional<RouletteInfo> ReadRouletteInfo(const ostrin::OstrinHashtable* reply) {
  if (reply == nullptr) return std::nullopt;
  const ostrin::Value* seconds = reply->Find(HashtableKeys::Byte0);
  const ostrin::Value* advanced = reply->Find(HashtableKeys::Byte1);
  if (seconds == nullptr || advanced == nullptr) return std::nullopt;
  const auto seconds_value = seconds->TryGetIntegral<std::int32_t>();
  const auto advanced_value = advanced->AsBool();
  if (!seconds_value || !advanced_value) return std::nullopt;
  return RouletteInfo{*seconds_value, *advanced_value};
}

std::optional<SpinInfo> ReadSpinInfo(const ostrin::OstrinHashtable* reply) {
  if (reply == nullptr) return std::nullopt;
  const ostrin::Value* succeeded = reply->Find(HashtableKeys::Byte0);
  // AsBool gives an optional, so comparing it with true refuses both a plain false and a value
  // that is not a boolean.
  if (succeeded == nullptr || succeeded->AsBool() != true) return std::nullopt;
  SpinInfo info;
  // A missing index stays empty in the result, which lets the caller keep the one it already has;
  // a mistyped one drops the whole reply, including the fields read before it.
  if (!ReadOptional(*reply, HashtableKeys::Byte1, info.free_spin_index) ||
      !ReadOptional(*reply, HashtableKeys::Byte2, info.respin_for_ad_available) ||
      !ReadOptional(*reply, HashtableKeys::Byte3, info.ad_spin_index) ||
      !ReadOptional(*reply, HashtableKeys::Byte4, info.bought_spin_index)) {
    return std::nullopt;
  }
  return info;
}

std::optional<bool> ReadCollectReply(const ostrin::OstrinHashtable* reply) {
  if (reply == nullptr) return std::nullopt;
  const ostrin::Value* credited = reply->Find(HashtableKeys::Byte0);
  // False is a readable refusal, while nullopt means that no answer could be read.
  return credited == nullptr ? std::nullopt : credited->AsBool();
}

std::optional<int> ReadPlayerLevel(const ostrin::OstrinHashtable* info) {
  if (info == nullptr) return std::nullopt;
  const ostrin::Value* levels = info->Find(HashtableKeys::Byte3);
  if (levels == nullptr) return std::nullopt;
  const ostrin::IntArray* array = levels->AsIntArray();
  // front() on an empty array is undefined, so emptiness is tested first.
  if (array == nullptr || array->empty()) return std::nullopt;
  return array->front();
}

}  // namespace rewards::wheel::protocol
