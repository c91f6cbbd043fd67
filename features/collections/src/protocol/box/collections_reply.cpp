/*
 * Turns loosely typed reply tables into records, reporting bad data through empty results or error
 * texts instead of exceptions. Small field readers return nothing for a missing key or a wrong
 * type, and the record readers combine them and decide which fields are required. The list readers
 * stop at the first faulty element and keep those before it, so callers must check the error or
 * completeness mark as well as the contents.
 */
#include "collections/protocol/box/collections_reply.h"

#include "ostrin/value.h"
#include "wire/messaging/hashtable_keys.h"

namespace collections::protocol {
namespace {

const ostrin::Value* Find(const ostrin::OstrinHashtable* table, std::uint8_t key) {
  // Accepting a null table lets callers pass the result of AsTable unchecked: for an element that
  // is no table, every field simply reads as missing.
  return table ? table->Find(core::HashtableKeys::Key(key)) : nullptr;
}

std::optional<std::int32_t> Int(const ostrin::OstrinHashtable* table, std::uint8_t key) {
  const ostrin::Value* value = Find(table, key);
  return value ? value->TryGetIntegral<std::int32_t>() : std::nullopt;
}

std::optional<bool> Bool(const ostrin::OstrinHashtable* table, std::uint8_t key) {
  const ostrin::Value* value = Find(table, key);
  return value ? value->AsBool() : std::nullopt;
}

std::optional<std::string> Text(const ostrin::OstrinHashtable* table, std::uint8_t key) {
  const ostrin::Value* value = Find(table, key);
  const auto* text = value ? value->AsString() : nullptr;
  if (text == nullptr) return std::nullopt;
  return std::string(*text);
}

std::optional<float> Number(const ostrin::OstrinHashtable* table, std::uint8_t key) {
  const ostrin::Value* value = Find(table, key);
  if (value == nullptr) return std::nullopt;
  // Numbers may arrive as float, double or integer, and are tried in that order. An integer 3
  // becomes 3.0f; doubles and large integers can lose precision.
  if (auto f = value->AsFloat()) return *f;
  if (auto d = value->AsDouble()) return static_cast<float>(*d);
  if (value->IsInteger()) {
    if (auto i = value->TryGetIntegral<std::int64_t>()) return static_cast<float>(*i);
  }
  return std::nullopt;
}

// Reward records {0 type, 1 name, 2 value}, appended until a faulty one; false then.
bool ReadRewards(const ostrin::ValueArray& array, std::vector<core::Reward>* rewards) {
  for (const ostrin::Value& element : array) {
    const ostrin::OstrinHashtable* record = element.AsTable();
    const auto type = Int(record, 0);
    const auto name = Text(record, 1);
    const auto value = Int(record, 2);
    // Rewards read before the faulty one stay in the output vector, so the caller has to decide
    // whether to keep them.
    if (!type || !name || !value) return false;
    rewards->emplace_back(static_cast<core::RewardType>(*type), *name, *value);
  }
  return true;
}

std::optional<BoneRecord> ReadBone(const ostrin::Value& element) {
  const ostrin::OstrinHashtable* record = element.AsTable();
  const auto stars = Int(record, 0);
  const auto background = Int(record, 1);
  const auto collected = Bool(record, 2);
  const auto id = Int(record, 3);
  // All four fields are required. A zero or false value counts as present, because the test is on
  // the optional and not on its content.
  if (!stars || !background || !collected || !id) return std::nullopt;
  return BoneRecord{*stars, *background, *collected, *id};
}

// Returns a complete set or nothing, and writes to error only on failure.
std::optional<BoneSetRecord> ReadSet(const ostrin::Value& element, std::string* error) {
  const ostrin::OstrinHashtable* record = element.AsTable();
  if (record == nullptr) {
    *error = "a bone set is not a table";
    return std::nullopt;
  }
  BoneSetRecord set;
  const ostrin::Value* bones = Find(record, 0);
  const ostrin::ValueArray* bone_array = bones ? bones->AsArray() : nullptr;
  const auto preview = Text(record, 1);
  const auto graphics = Text(record, 2);
  const auto completion = Int(record, 3);
  const auto name = Text(record, 5);
  // Read before the bones and rewards so that their error texts can name the set, as in "bone set
  // 7 has a faulty bone".
  const auto id = Int(record, 6);
  const auto claimed = Bool(record, 7);
  const auto pile = Text(record, 8);
  if (!bone_array || !preview || !graphics || !completion || !name || !id || !claimed || !pile) {
    *error = "a bone set misses a field";
    return std::nullopt;
  }
  for (const ostrin::Value& bone_value : *bone_array) {
    auto bone = ReadBone(bone_value);
    if (!bone) {
      *error = "bone set " + std::to_string(*id) + " has a faulty bone";
      return std::nullopt;
    }
    set.bones.push_back(*bone);
  }
  // Key 4 is the optional field: if it is absent or not an array, the set has no rewards. A faulty
  // record inside the array still rejects the whole set.
  if (const ostrin::Value* rewards = Find(record, 4)) {
    if (const auto* array = rewards->AsArray(); array && !ReadRewards(*array, &set.rewards)) {
      *error = "bone set " + std::to_string(*id) + " has a faulty reward";
      return std::nullopt;
    }
  }
  set.preview = *preview;
  set.bone_graphics = *graphics;
  set.completion = *completion;
  set.name_term = *name;
  set.id = *id;
  set.claimed = *claimed;
  set.pile_sprite = *pile;
  return set;
}

std::optional<LegacyItemRecord> ReadLegacyItem(const ostrin::Value& element) {
  const ostrin::OstrinHashtable* record = element.AsTable();
  const auto id = Int(record, 0);
  const auto name = Text(record, 1);
  const auto total = Int(record, 3);
  const auto current = Int(record, 4);
  const auto selected = Bool(record, 5);
  const auto recent = Bool(record, 6);
  // Keys 7 and 8 must exist, but their values are not read.
  if (!id || !name || !total || !current || !selected || !recent || !Find(record, 7) ||
      !Find(record, 8)) {
    return std::nullopt;
  }
  LegacyItemRecord item{*id, *name, std::nullopt, *total, *current, *selected, *recent};
  // A category outside 0 to 3 does not reject the item. A value of 5, for instance, leaves the
  // category empty, as a missing key does.
  if (const auto category = Int(record, 2); category && *category >= 0 && *category <= 3) {
    item.category = *category;
  }
  return item;
}

}  // namespace

// Fills the record field by field and returns at the first fault, so a box with an error still
// holds what was read before it.
BoxRecord ReadBox(const ostrin::OstrinHashtable* reply) {
  BoxRecord box;
  const ostrin::Value* key0 = Find(reply, 0);
  if (key0 == nullptr) {
    box.error = "key 0 is missing";
    return box;
  }
  const ostrin::OstrinHashtable* table = key0->AsTable();
  if (table == nullptr) {
    // A key 0 that holds something other than a table is a valid answer of another kind, so no
    // error is set.
    box.kind = BoxRecord::Kind::Other;
    return box;
  }
  box.kind = BoxRecord::Kind::Box;
  box.address = Text(table, 0);
  if (!box.address) {
    box.error = "the box's address is missing";
    return box;
  }
  box.completion = Number(table, 1);
  if (!box.completion) {
    box.error = "the box's completion is missing";
    return box;
  }
  const ostrin::Value* rewards = Find(table, 2);
  const ostrin::ValueArray* array = rewards ? rewards->AsArray() : nullptr;
  if (array == nullptr) {
    box.error = "the box's rewards are not an array";
    return box;
  }
  // Creates the vector before reading, so an empty reward array gives an empty list, distinct from
  // rewards that were not reached.
  box.rewards.emplace();
  if (!ReadRewards(*array, &*box.rewards)) {
    box.error = "the box has a faulty reward";
    return box;
  }
  box.seconds_left = Int(table, 3);
  if (!box.seconds_left) box.error = "the box's time left is missing";
  return box;
}

BoneSetList ReadBoneSets(const ostrin::OstrinHashtable* reply) {
  BoneSetList list;
  const ostrin::Value* key1 = Find(reply, 1);
  const ostrin::ValueArray* array = key1 ? key1->AsArray() : nullptr;
  if (array == nullptr) {
    list.error = "key 1 is missing or not an array";
    return list;
  }
  for (const ostrin::Value& element : *array) {
    // ReadSet writes the reason straight into the list's error, so a broken set ends the loop with
    // the earlier sets and the message both kept.
    auto set = ReadSet(element, &list.error);
    if (!set) break;
    list.sets.push_back(std::move(*set));
  }
  return list;
}

LegacyItemList ReadLegacyItems(const ostrin::OstrinHashtable* reply) {
  LegacyItemList list;
  const ostrin::Value* key0 = Find(reply, 0);
  const ostrin::ValueArray* array = key0 ? key0->AsArray() : nullptr;
  if (array == nullptr) return list;
  // Separates an empty array from a reply without one: both give no items, but is_array differs.
  list.is_array = true;
  for (const ostrin::Value& element : *array) {
    auto item = ReadLegacyItem(element);
    if (!item) {
      list.complete = false;
      break;
    }
    list.items.push_back(std::move(*item));
  }
  return list;
}

std::optional<ClaimReply> ReadClaimReply(const ostrin::OstrinHashtable* reply) {
  const auto accepted = Bool(reply, 0);
  if (!accepted) return std::nullopt;
  // Key 1 is optional and is passed on as an empty value when it is missing or no integer.
  return ClaimReply{*accepted, Int(reply, 1)};
}

std::optional<EnableReply> ReadEnableReply(const ostrin::OstrinHashtable* reply) {
  // The flag at key 0 means an error, so true stands for a refused request.
  const auto error = Bool(reply, 0);
  const auto id = Int(reply, 1);
  if (!error || !id) return std::nullopt;
  return EnableReply{*error, *id};
}

}  // namespace collections::protocol
