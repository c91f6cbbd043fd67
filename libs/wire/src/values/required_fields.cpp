/*
 * Reads fields that a record cannot do without and throws std::runtime_error when one is missing
 * or of the wrong type. The typed readers go through RequiredField, so absence is reported before
 * a type mismatch. Returned references point into the table or value passed in and are valid only
 * as long as it is.
 */
#include "wire/values/required_fields.h"

#include <stdexcept>

#include "wire/messaging/hashtable_keys.h"
#include "wire/values/ostrin_converter.h"
#include "wire/values/safe_extract.h"

namespace core::utils {
namespace {

// With record "Item" and key 3 the message reads "Item: key 3 is missing"; std::to_string prints
// the byte as a number, not as a character.
[[noreturn]] void Fail(const char* record, std::uint8_t key, const char* what) {
  throw std::runtime_error(std::string(record) + ": key " + std::to_string(key) + " " + what);
}

}  // namespace

const ostrin::Value& RequiredField(const ostrin::OstrinHashtable& table, std::uint8_t key,
                                   const char* record) {
  const ostrin::Value* value = table.Find(core::HashtableKeys::Key(key));
  if (value == nullptr) Fail(record, key, "is missing");
  // Only absence fails here; a key that holds null passes, and the caller decides what null means.
  return *value;
}

std::int32_t RequiredInt(const ostrin::OstrinHashtable& table, std::uint8_t key,
                         const char* record) {
  const auto number = ConvertToInt32(RequiredField(table, key, record));
  if (!number) Fail(record, key, "is not an integer");
  return *number;
}

std::string RequiredText(const ostrin::OstrinHashtable& table, std::uint8_t key,
                         const char* record) {
  const ostrin::Value& value = RequiredField(table, key, record);
  // Null counts as empty text. Other types that are not strings are converted, so the integer 5
  // gives "5" and only a missing key throws.
  if (value.IsNull()) return {};
  if (const auto* text = value.AsString()) return *text;
  return core::OstrinConverter::ToText(value);
}

const ostrin::ValueArray& RequiredArray(const ostrin::OstrinHashtable& table, std::uint8_t key,
                                        const char* record) {
  const ostrin::ValueArray* array = RequiredField(table, key, record).AsArray();
  if (array == nullptr) Fail(record, key, "is not an array");
  return *array;
}

// For values without a key of their own, such as array elements, so the message names just the
// record.
const ostrin::OstrinHashtable& AsRequiredTable(const ostrin::Value& value, const char* record) {
  const ostrin::OstrinHashtable* table = value.AsTable();
  if (table == nullptr) throw std::runtime_error(std::string(record) + " is not a table");
  return *table;
}

const ostrin::ValueArray& AsRequiredArray(const ostrin::Value& value, const char* record) {
  const ostrin::ValueArray* array = value.AsArray();
  if (array == nullptr) throw std::runtime_error(std::string(record) + " is not an array");
  return *array;
}

}  // namespace core::utils
