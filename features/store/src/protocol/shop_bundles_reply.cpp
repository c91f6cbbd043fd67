/*
 * Turns the table of a shop reply into bundle records whose parameters are JSON. ReadBundles walks
 * the array under key 0 and hands each element to ReadBundle; TableToJson and ValueToJson call
 * each other to convert nested tables and arrays. A bad element costs only itself: it is skipped
 * and, if a callback was given, reported.
 */
#include "store/protocol/shop_bundles_reply.h"

#include "ostrin/value.h"
#include "wire/messaging/hashtable_keys.h"
#include "wire/values/safe_extract.h"

namespace store::protocol {
namespace {

// An empty optional means that the value has no JSON form here, and callers leave it out. That is
// different from a null value, which becomes a JSON null and is kept.
std::optional<nlohmann::ordered_json> ValueToJson(const ostrin::Value& value) {
  if (value.IsNull()) return nlohmann::ordered_json();
  if (const auto* text = value.AsString()) return nlohmann::ordered_json(std::string(*text));
  if (const auto flag = value.AsBool()) return nlohmann::ordered_json(*flag);
  // Integers are handled before the floating types, so a stored 5 is written as 5 and not as 5.0.
  if (value.IsInteger()) {
    if (const auto n = value.AsByte()) return nlohmann::ordered_json(*n);
    if (const auto n = value.AsSByte()) return nlohmann::ordered_json(*n);
    if (const auto n = value.AsShort()) return nlohmann::ordered_json(*n);
    if (const auto n = value.AsUShort()) return nlohmann::ordered_json(*n);
    if (const auto n = value.AsInt()) return nlohmann::ordered_json(*n);
    if (const auto n = value.AsUInt()) return nlohmann::ordered_json(*n);
    if (const auto n = value.AsLong()) return nlohmann::ordered_json(*n);
    if (const auto n = value.AsULong()) return nlohmann::ordered_json(*n);
  }
  if (const auto number = value.AsDouble()) return nlohmann::ordered_json(*number);
  if (const auto number = value.AsFloat()) return nlohmann::ordered_json(*number);
  if (const auto* table = value.AsTable()) return TableToJson(*table);
  if (const auto* array = value.AsArray()) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const ostrin::Value& element : *array) {
      // Skipping an element moves the later ones up: if the second of three cannot be converted,
      // the third ends at index 1.
      if (auto converted = ValueToJson(element)) list.push_back(std::move(*converted));
    }
    return list;
  }
  return std::nullopt;
}

const ostrin::Value* FindText(const ostrin::OstrinHashtable& table, const char* key) {
  return table.Find(ostrin::Value(ostrin::Text(key)));
}

// The reason pointer is written without a check, so it must not be null; it is set only on
// failure.
std::optional<BundleRecord> ReadBundle(const ostrin::Value& element, std::string* reason) {
  const ostrin::OstrinHashtable* table = element.AsTable();
  if (table == nullptr) {
    *reason = "the element is not a table";
    return std::nullopt;
  }
  const ostrin::Value* url = FindText(*table, "offer_url");
  const ostrin::Value* params_value = FindText(*table, "params");
  const ostrin::OstrinHashtable* params = params_value ? params_value->AsTable() : nullptr;
  if (url == nullptr || url->AsString() == nullptr) {
    *reason = "\"offer_url\" is missing";
    return std::nullopt;
  }
  if (params == nullptr) {
    *reason = "\"params\" is missing or not a table";
    return std::nullopt;
  }
  const ostrin::Value* product = FindText(*params, "product_id");
  if (product == nullptr || product->AsString() == nullptr) {
    *reason = "\"params\" has no \"product_id\"";
    return std::nullopt;
  }
  BundleRecord record;
  record.offer_url = std::string(*url->AsString());
  record.product_id = std::string(*product->AsString());
  // The whole table is copied, product_id and duration included, so parameters that this code does
  // not read still reach the record's user.
  record.params = TableToJson(*params);
  // A missing duration leaves the record's default, but one that does not convert, such as
  // 3000000000 against a limit of 2147483647, rejects the whole bundle.
  if (const ostrin::Value* duration = FindText(*params, "duration")) {
    const auto seconds = core::utils::ConvertToInt32(*duration);
    if (!seconds) {
      *reason = "\"duration\" is not a 32-bit integer";
      return std::nullopt;
    }
    record.duration = *seconds;
  }
  return record;
}

}  // namespace

nlohmann::ordered_json TableToJson(const ostrin::OstrinHashtable& table) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& [key, value] : table) {
    const auto* name = key.AsString();
    // JSON object keys are strings, so an entry with any other kind of key is dropped.
    if (name == nullptr) continue;
    if (auto converted = ValueToJson(value)) object[std::string(*name)] = std::move(*converted);
  }
  return object;
}

// An empty optional means that there was no array to read; an empty vector means that the array
// held no usable bundle.
std::optional<std::vector<BundleRecord>> ReadBundles(
    const ostrin::OstrinHashtable* reply,
    const std::function<void(const std::string& reason)>& on_bad_element) {
  const ostrin::Value* list = reply ? reply->Find(core::HashtableKeys::Key(0)) : nullptr;
  const ostrin::ValueArray* array = list ? list->AsArray() : nullptr;
  if (array == nullptr) return std::nullopt;
  std::vector<BundleRecord> bundles;
  for (std::size_t i = 0; i < array->size(); ++i) {
    std::string reason;
    if (auto record = ReadBundle((*array)[i], &reason)) {
      bundles.push_back(std::move(*record));
    } else if (on_bad_element) {
      // The number is the position in the reply, not in the result: if the first of two is bad,
      // "bundle 0" is reported and the second becomes bundles[0].
      on_bad_element("bundle " + std::to_string(i) + ": " + reason);
    }
  }
  return bundles;
}

}  // namespace store::protocol
