#pragma once
// Dictionary operations of the property caches. Tables are not synchronised: frame loop.

#include <cstdint>
#include <optional>
#include <vector>

#include "ostrin/hashtable.h"

namespace ostrin {

// A new table with the string-keyed entries of table (nil values kept); empty when missing.
OstrinHashtable StripToStringKeys(const OstrinHashtable* table);
// Writes every entry of add into target, replacing present keys; nothing when add is missing or
// is target itself.
void Merge(OstrinHashtable& target, const OstrinHashtable* add);
// The same for the string-keyed entries of add only.
void MergeStringKeys(OstrinHashtable& target, const OstrinHashtable* add);
// Removes every entry whose value is nil.
void StripKeysWithNullValues(OstrinHashtable& table);
// Each element as a 32-bit integer; nullopt when one is not an integer that fits.
std::optional<std::vector<std::int32_t>> ObjToInt(const ObjectArray& source);

}  // namespace ostrin
