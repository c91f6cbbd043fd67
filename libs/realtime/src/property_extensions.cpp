/*
 * Copies, merges and cleans property tables, and converts object arrays to integers. The merges
 * ignore a null source or the target itself and carry null values over, which
 * StripKeysWithNullValues can then turn into deletions.
 */
#include "ostrin/property_extensions.h"

namespace ostrin {

OstrinHashtable StripToStringKeys(const OstrinHashtable* table) {
  OstrinHashtable result;
  if (!table) return result;
  for (const auto& [key, value] : *table) {
    if (key.Kind() == ValueKind::String) result.Add(key, value);
  }
  return result;
}

void Merge(OstrinHashtable& target, const OstrinHashtable* add) {
  if (!add || add == &target) return;
  for (const auto& [key, value] : *add) target.Set(key, value);
}

void MergeStringKeys(OstrinHashtable& target, const OstrinHashtable* add) {
  if (!add || add == &target) return;
  for (const auto& [key, value] : *add) {
    if (key.Kind() == ValueKind::String) target.Set(key, value);
  }
}

void StripKeysWithNullValues(OstrinHashtable& table) {
  // Keys are collected first, so the table is not changed while it is being iterated.
  std::vector<Value> keys;
  for (const auto& [key, value] : table) {
    if (value.IsNull()) keys.push_back(key);
  }
  for (const auto& key : keys) table.Remove(key);
}

// One element that is not an int voids the whole result; an empty array gives an empty vector.
std::optional<std::vector<std::int32_t>> ObjToInt(const ObjectArray& source) {
  std::vector<std::int32_t> result;
  result.reserve(source.size());
  for (const auto& element : source) {
    const auto value = element.TryGetInt();
    if (!value) return std::nullopt;
    result.push_back(*value);
  }
  return result;
}

}  // namespace ostrin
