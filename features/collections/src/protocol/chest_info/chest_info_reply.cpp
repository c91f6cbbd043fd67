#include "collections/protocol/chest_info/chest_info_reply.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/records/json_fields.h"
#include "wire/messaging/hashtable_keys.h"

namespace collections {
namespace {

using nlohmann::json;

std::string Lower(std::string text) {
  std::ranges::transform(text, text.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The members a record may have, as the readers below spell them.
constexpr const char* kNames[] = {
    "preview", "rewards", "guaranteed_items", "probability_items", "RewardType",
    "Name",    "Value",   "Probability"};

// The same JSON with every known member name in its own spelling, whatever its case was.
json Canonical(const json& value) {
  if (value.is_array()) {
    json out = json::array();
    for (const auto& element : value) out.push_back(Canonical(element));
    return out;
  }
  if (!value.is_object()) return value;
  json out = json::object();
  for (const auto& [key, member] : value.items()) {
    std::string name = key;
    for (const char* known : kNames) {
      if (Lower(key) == Lower(known)) name = known;
    }
    // The first of two spellings of one member wins.
    if (!out.contains(name)) out[name] = Canonical(member);
  }
  return out;
}

}  // namespace

// Found by the JSON readers through the records' namespace.
void from_json(const json& j, ChestProbabilityItem& item) {
  core::json_fields::Read(j, "Name", item.name);
  core::json_fields::Read(j, "Probability", item.probability);
}

void from_json(const json& j, ChestInfoRecord& record) {
  if (!j.is_object()) throw std::invalid_argument("a chest info record is no object");
  core::json_fields::Read(j, "preview", record.preview);
  core::json_fields::Read(j, "rewards", record.rewards);
  core::json_fields::Read(j, "guaranteed_items", record.guaranteed_items);
  core::json_fields::Read(j, "probability_items", record.probability_items);
}

std::optional<std::vector<ChestInfoRecord>> ReadChestInfo(const ostrin::OstrinHashtable* reply) {
  const ostrin::Value* value = reply ? reply->Find(core::HashtableKeys::Byte2) : nullptr;
  const ostrin::Text* text = value ? value->AsString() : nullptr;
  if (text == nullptr) return std::nullopt;
  const json parsed = json::parse(*text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_array()) return std::nullopt;
  try {
    std::vector<ChestInfoRecord> records;
    for (const auto& element : Canonical(parsed)) records.push_back(element.get<ChestInfoRecord>());
    return records;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace collections
