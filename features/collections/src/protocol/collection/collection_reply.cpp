/*
 * Reads the collection configuration text and the list of item progress from a reply, throwing a
 * runtime error at the first thing that does not fit. Callers therefore get a complete result or
 * an exception, never a partial list. The helpers fetch a required key, convert it and name the
 * key in the message.
 */
#include "collections/protocol/collection/collection_reply.h"

#include <stdexcept>

#include "ostrin/value.h"
#include "wire/messaging/hashtable_keys.h"
#include "wire/values/safe_extract.h"

namespace collections::protocol {
namespace {

const ostrin::Value& Required(const ostrin::OstrinHashtable& table, std::uint8_t key) {
  const ostrin::Value* value = table.Find(core::HashtableKeys::Key(key));
  if (value == nullptr) throw std::runtime_error("key " + std::to_string(key) + " is missing");
  return *value;
}

int IntAt(const ostrin::OstrinHashtable& table, std::uint8_t key) {
  const ostrin::Value& value = Required(table, key);
  // A null value passes Required, since the key exists, so it is rejected here before conversion.
  auto number = value.IsNull() ? std::nullopt : core::utils::ConvertToInt32(value);
  if (!number) throw std::runtime_error("key " + std::to_string(key) + " is not a number");
  return *number;
}

bool FlagAt(const ostrin::OstrinHashtable& table, std::uint8_t key) {
  const ostrin::Value& value = Required(table, key);
  // Accepts a real boolean or an integer, where 0 is false and 2 is true. Other types throw, while
  // an integer that does not convert counts as false.
  if (auto flag = value.AsBool()) return *flag;
  if (!value.IsInteger()) throw std::runtime_error("key " + std::to_string(key) + " is no flag");
  return core::utils::ConvertToInt32(value).value_or(0) != 0;
}

CollectionItemInfo ToCollectionUpdateInfo(const ostrin::Value& element) {
  const ostrin::OstrinHashtable* table = element.AsTable();
  if (table == nullptr) throw std::runtime_error("an entry is not a table");
  CollectionItemInfo info;
  info.id = IntAt(*table, 0);
  info.progress = IntAt(*table, 1);
  info.is_selected = FlagAt(*table, 2);
  info.is_recent = FlagAt(*table, 3);
  return info;
}

}  // namespace

std::string ReadCollectionConfigText(const ostrin::OstrinHashtable* reply) {
  if (reply == nullptr) throw std::runtime_error("the reply has no payload");
  const ostrin::Value& text = Required(*reply, 0);
  const auto* string = text.AsString();
  if (string == nullptr) throw std::runtime_error("key 0 is not a text");
  // Makes a copy, so the text stays valid after the reply is gone.
  return std::string(string->View());
}

std::vector<CollectionItemInfo> ReadCollectionItemsInfo(const ostrin::OstrinHashtable* reply) {
  if (reply == nullptr) throw std::runtime_error("the reply has no payload");
  const ostrin::ValueArray* array = Required(*reply, 0).AsArray();
  if (array == nullptr) throw std::runtime_error("key 0 is not an array");
  std::vector<CollectionItemInfo> entries;
  entries.reserve(array->size());
  // One bad entry throws out of the loop and discards those already read. An empty array gives an
  // empty vector.
  for (const ostrin::Value& element : *array) entries.push_back(ToCollectionUpdateInfo(element));
  return entries;
}

}  // namespace collections::protocol
