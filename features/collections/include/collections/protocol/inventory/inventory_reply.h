#pragma once
// The inventory's wire records: the item list of the inventory reply (operation 52), the
// accepted flag of the open replies (53, 60) and the one-id payload of the item requests.
// Frame loop (tables are not synchronised).
//
// An item record is a byte-keyed table whose keys 0 to 8 must all be present, each with exactly
// its wire type: ints are 32-bit signed (another width is a type error), flags are booleans,
// key 3 is a text or nil. The list stops at the first faulty record: the records before it are
// returned with `complete` false, and the caller keeps none of them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ostrin/hashtable.h"

namespace collections::protocol {

struct ItemRecord {
  std::int32_t id = 0;                 // 0
  std::int32_t category = 0;           // 1
  std::int32_t consumption = 0;        // 2
  std::optional<std::string> preview;  // 3
  bool is_selected = false;            // 4
  bool is_recent = false;              // 5
  std::int32_t count = 0;              // 6
  bool is_active = false;              // 7
  std::int32_t cost = 0;               // 8
};

struct ItemList {
  std::vector<ItemRecord> items;
  bool complete = true;
};

// Key 1 of the reply as an array of tables, read record by record; nothing when key 1 is
// missing or not an array of tables (`error` then says why).
std::optional<ItemList> ReadItemList(const ostrin::OstrinHashtable* reply, std::string* error);

// Key 0 of an open reply: true only for a boolean true.
bool ReadOpenAccepted(const ostrin::OstrinHashtable* reply);

// {0: id as a 32-bit int}: the payload of equip (50), buy (59) and the open requests (53, 60).
ostrin::OstrinHashtable ItemIdPayload(std::int32_t id);

}  // namespace collections::protocol
