#pragma once
// The bundles reply (custom operation 146): byte key 0 holds an array of banner tables, each
// {"offer_url": banner address, "params": {"product_id", "duration"?, ...}}, in display order.
// Any thread (no state).

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "ostrin/hashtable.h"

namespace store::protocol {

struct BundleRecord {
  std::string offer_url;
  std::string product_id;
  // The "params" table with its string-keyed entries, nested tables and arrays converted.
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  std::optional<int> duration;  // seconds left, when "params" holds "duration"
};

// Each element that cannot be read (a missing "offer_url" or "product_id", "params" not a
// table, "duration" not a 32-bit integer) is skipped and reported to `on_bad_element` with the
// reason; the others are kept in order. Nothing when key 0 is missing or not an array.
std::optional<std::vector<BundleRecord>> ReadBundles(
    const ostrin::OstrinHashtable* reply,
    const std::function<void(const std::string& reason)>& on_bad_element);

// A wire table as JSON: entries with string keys only; texts, numbers, booleans, tables and
// arrays converted; other values (byte arrays, times) left out.
nlohmann::ordered_json TableToJson(const ostrin::OstrinHashtable& table);

}  // namespace store::protocol
