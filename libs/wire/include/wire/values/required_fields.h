#pragma once
// Strict reads of a server record whose fields must all be there: a missing byte key or a
// value of the wrong kind throws std::runtime_error naming the record and the key, so that a
// handler applying a reply field by field stops at the first fault. Frame loop (tables are not
// synchronised).
//
// Integers are accepted at any width and converted to 32 bits (core::utils::ConvertToInt32);
// texts are read as strings, null as the empty text and any other value by its text form.

#include <cstdint>
#include <string>

#include "ostrin/hashtable.h"
#include "ostrin/value.h"

namespace core::utils {

const ostrin::Value& RequiredField(const ostrin::OstrinHashtable& table, std::uint8_t key,
                                   const char* record);
std::int32_t RequiredInt(const ostrin::OstrinHashtable& table, std::uint8_t key,
                         const char* record);
std::string RequiredText(const ostrin::OstrinHashtable& table, std::uint8_t key,
                         const char* record);
const ostrin::ValueArray& RequiredArray(const ostrin::OstrinHashtable& table, std::uint8_t key,
                                        const char* record);
// The value itself as a table or an array, for the elements of an array.
const ostrin::OstrinHashtable& AsRequiredTable(const ostrin::Value& value, const char* record);
const ostrin::ValueArray& AsRequiredArray(const ostrin::Value& value, const char* record);

}  // namespace core::utils
