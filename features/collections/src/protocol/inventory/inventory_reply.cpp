/*
 * Turns item replies keyed by small numbers into typed values, and builds the payload that carries
 * an item id. The list is read in two passes: the first checks the shape of the reply and can
 * reject it outright, the second converts records and stops at the first bad one. A caller
 * therefore has to tell three results apart: no list at all, a list cut short, and a complete
 * list.
 */
#include "collections/protocol/inventory/inventory_reply.h"

#include "ostrin/value.h"
#include "wire/messaging/hashtable_keys.h"

namespace collections::protocol {
namespace {

const ostrin::Value* Find(const ostrin::OstrinHashtable& table, std::uint8_t key) {
  return table.Find(core::HashtableKeys::Key(key));
}

// A missing key gives nullopt, the same result as a value that AsInt cannot deliver, so callers
// have one failure to test for.
std::optional<std::int32_t> Int(const ostrin::OstrinHashtable& table, std::uint8_t key) {
  const ostrin::Value* value = Find(table, key);
  return value ? value->AsInt() : std::nullopt;
}

std::optional<bool> Bool(const ostrin::OstrinHashtable& table, std::uint8_t key) {
  const ostrin::Value* value = Find(table, key);
  return value ? value->AsBool() : std::nullopt;
}

std::optional<ItemRecord> ReadRecord(const ostrin::OstrinHashtable& table) {
  ItemRecord record;
  const auto id = Int(table, 0);
  const auto category = Int(table, 1);
  const auto consumption = Int(table, 2);
  // Kept as a raw pointer because a null value is acceptable here, while a missing key is not.
  const ostrin::Value* preview = Find(table, 3);
  const auto selected = Bool(table, 4);
  const auto recent = Bool(table, 5);
  const auto count = Int(table, 6);
  const auto active = Bool(table, 7);
  const auto cost = Int(table, 8);
  if (!id || !category || !consumption || !preview || !selected || !recent || !count || !active ||
      !cost) {
    return std::nullopt;
  }
  // A string is copied into the record and a null leaves the preview at its default. A value of
  // another type rejects the record.
  if (const auto* text = preview->AsString()) {
    record.preview = std::string(*text);
  } else if (!preview->IsNull()) {
    return std::nullopt;
  }
  record.id = *id;
  record.category = *category;
  record.consumption = *consumption;
  record.is_selected = *selected;
  record.is_recent = *recent;
  record.count = *count;
  record.is_active = *active;
  record.cost = *cost;
  return record;
}

}  // namespace

std::optional<ItemList> ReadItemList(const ostrin::OstrinHashtable* reply, std::string* error) {
  const ostrin::Value* list = reply ? Find(*reply, 1) : nullptr;
  const ostrin::ValueArray* array = list ? list->AsArray() : nullptr;
  if (array == nullptr) {
    if (error) *error = "key 1 is missing or not an array";
    return std::nullopt;
  }
  // Checking the elements up front lets the second pass dereference AsTable() without a test, and
  // means that a wrong element type yields an error rather than a shortened list.
  for (const ostrin::Value& element : *array) {
    if (element.AsTable() == nullptr) {
      if (error) *error = "key 1 holds an element that is not a table";
      return std::nullopt;
    }
  }
  ItemList result;
  for (const ostrin::Value& element : *array) {
    auto record = ReadRecord(*element.AsTable());
    if (!record) {
      // Records good, good, bad, good give two items and complete == false; the fourth is not
      // looked at.
      result.complete = false;
      break;
    }
    result.items.push_back(std::move(*record));
  }
  return result;
}

// A null reply, a missing key 0 and a value that is not a boolean all count as a refusal.
bool ReadOpenAccepted(const ostrin::OstrinHashtable* reply) {
  const ostrin::Value* accepted = reply ? Find(*reply, 0) : nullptr;
  return accepted && accepted->AsBool().value_or(false);
}

ostrin::OstrinHashtable ItemIdPayload(std::int32_t id) {
  ostrin::OstrinHashtable payload;
  payload.Add(core::HashtableKeys::Key(0), ostrin::Value::Int(id));
  return payload;
}

}  // namespace collections::protocol
