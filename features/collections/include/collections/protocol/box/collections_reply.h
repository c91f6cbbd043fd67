#pragma once
// The collection data reply (operation 49) as its readers take it: key 0 the season's box,
// key 1 the bone sets, and the older list's reading of key 0; and the claim reply (54). Frame
// loop (tables are not synchronised).
//
// Integers are accepted at any width that fits; the box's completion at any number kind. A
// faulty field ends a reading: what was read before it is kept and `error` says what failed,
// so the caller applies what it has and then reports the error.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/records/reward.h"
#include "ostrin/hashtable.h"

namespace collections::protocol {

// Key 0 as the box reads it, fields in wire order; a field is empty once a reading failed.
struct BoxRecord {
  enum class Kind { Missing, Box, Other };
  Kind kind = Kind::Missing;
  std::optional<std::string> address;                // 0
  std::optional<float> completion;                   // 1
  std::optional<std::vector<core::Reward>> rewards;  // 2 (the records read so far)
  std::optional<std::int32_t> seconds_left;          // 3
  std::string error;
};
BoxRecord ReadBox(const ostrin::OstrinHashtable* reply);

struct BoneRecord {
  std::int32_t stars = 0;
  std::int32_t background = 0;
  bool collected = false;
  std::int32_t id = 0;
};

struct BoneSetRecord {
  std::vector<BoneRecord> bones;      // 0
  std::string preview;                // 1
  std::string bone_graphics;          // 2
  std::int32_t completion = 0;        // 3
  std::vector<core::Reward> rewards;  // 4, when it is an array
  std::string name_term;              // 5
  std::int32_t id = 0;                // 6
  bool claimed = false;               // 7
  std::string pile_sprite;            // 8
};

struct BoneSetList {
  std::vector<BoneSetRecord> sets;  // the records before a faulty one
  std::string error;
};
BoneSetList ReadBoneSets(const ostrin::OstrinHashtable* reply);

// One record of the older list; `category` is key 2 when it names one (0 to 3), else nothing.
struct LegacyItemRecord {
  std::int32_t id = 0;
  std::string name;
  std::optional<std::int32_t> category;
  std::int32_t total = 0;
  std::int32_t current = 0;
  bool selected = false;
  bool recent = false;
};

struct LegacyItemList {
  bool is_array = false;  // key 0 held an array
  std::vector<LegacyItemRecord> items;
  bool complete = true;  // no faulty record
};
LegacyItemList ReadLegacyItems(const ostrin::OstrinHashtable* reply);

struct ClaimReply {
  bool accepted = false;
  std::optional<std::int32_t> set_id;
};
// Nothing when key 0 is not a boolean.
std::optional<ClaimReply> ReadClaimReply(const ostrin::OstrinHashtable* reply);

// Reply 50 as the older list takes it: key 0 the error flag, key 1 the id now in use.
struct EnableReply {
  bool error = false;
  std::int32_t id = 0;
};
std::optional<EnableReply> ReadEnableReply(const ostrin::OstrinHashtable* reply);

}  // namespace collections::protocol
